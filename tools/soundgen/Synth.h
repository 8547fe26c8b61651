#pragma once

#include <cstdint>
#include <vector>

// Small, deterministic synthesis for the game's sounds: a mono float buffer that notes and
// noise bursts are added into.
namespace soundgen {

enum class Wave { Sine, Triangle, Soft, Saw };

struct Envelope {
    float attack = 0.005f;  // seconds to full level
    float decay = 0.1f;     // seconds for the level to fall to about a third afterwards
    float hold = 0.0f;      // seconds at full level between attack and decay
};

class Buffer {
public:
    Buffer(int rate, float seconds);

    int rate() const { return rate_; }
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

    // A note gliding exponentially from one frequency to another, with vibrato (depth in
    // semitones at the rate in Hz).
    void Tone(float start, float length, float fromHz, float toHz, float level, Wave wave,
              Envelope env, float vibratoHz = 0.0f, float vibratoDepth = 0.0f);
    // Noise through a low-pass whose cut-off glides from one frequency to another; a high-pass
    // at highPassHz takes the rumble out.
    void Noise(float start, float length, float level, float fromCutoff, float toCutoff,
               Envelope env, std::uint32_t seed, float highPassHz = 0.0f);
    // A frequency-modulated note (bright, metallic or screeching).
    void Fm(float start, float length, float fromHz, float toHz, float ratio, float index,
            float level, Envelope env, float vibratoHz = 0.0f, float vibratoDepth = 0.0f);

    // Scales to the given peak and fades the first and last milliseconds to avoid clicks.
    void Finish(float peak, float edgeSeconds = 0.004f);

private:
    int rate_;
    std::vector<float> samples_;
};

// Deterministic white noise in [-1, 1].
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float Next();

private:
    std::uint32_t state_;
};

// Equal-tempered frequency of a MIDI note number.
float NoteHz(int midi);

}  // namespace soundgen
