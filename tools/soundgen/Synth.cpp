#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

constexpr float kTwoPi = 6.28318530718f;

float Shape(Wave wave, float phase) {
    const float s = std::sin(kTwoPi * phase);
    switch (wave) {
        case Wave::Sine:
            return s;
        case Wave::Triangle: {
            const float p = phase - std::floor(phase);
            return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        }
        case Wave::Soft:
            return std::tanh(2.5f * s) / std::tanh(2.5f);
        case Wave::Saw: {
            float sum = 0.0f;
            for (int h = 1; h <= 6; ++h) sum += std::sin(kTwoPi * phase * h) / h;
            return sum * 0.55f;
        }
    }
    return s;
}

float Level(const Envelope& env, float t) {
    if (t < env.attack) return env.attack > 0 ? t / env.attack : 1.0f;
    t -= env.attack;
    if (t < env.hold) return 1.0f;
    t -= env.hold;
    return env.decay > 0 ? std::exp(-t / env.decay) : 0.0f;
}

}  // namespace

float NoiseSource::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float NoteHz(int midi) {
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

Buffer::Buffer(int rate, float seconds)
    : rate_(rate), samples_(static_cast<std::size_t>(seconds * rate), 0.0f) {}

void Buffer::Tone(float start, float length, float fromHz, float toHz, float level, Wave wave,
                  Envelope env, float vibratoHz, float vibratoDepth) {
    const int first = static_cast<int>(start * rate_);
    const int count = static_cast<int>(length * rate_);
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const int at = first + i;
        if (at < 0 || at >= static_cast<int>(samples_.size())) continue;
        const float t = static_cast<float>(i) / rate_;
        const float glide = fromHz * std::pow(toHz / fromHz, t / length);
        const float vibrato =
            vibratoDepth > 0
                ? std::pow(2.0f, vibratoDepth * std::sin(kTwoPi * vibratoHz * t) / 12.0f)
                : 1.0f;
        phase += glide * vibrato / rate_;
        samples_[static_cast<std::size_t>(at)] +=
            level * Level(env, t) * Shape(wave, static_cast<float>(phase - std::floor(phase)));
    }
}

void Buffer::Noise(float start, float length, float level, float fromCutoff, float toCutoff,
                   Envelope env, std::uint32_t seed, float highPassHz) {
    NoiseSource noise(seed);
    const int first = static_cast<int>(start * rate_);
    const int count = static_cast<int>(length * rate_);
    float low = 0.0f;
    float slow = 0.0f;
    const float hp = highPassHz > 0 ? 1.0f - std::exp(-kTwoPi * highPassHz / rate_) : 0.0f;
    for (int i = 0; i < count; ++i) {
        const int at = first + i;
        const float t = static_cast<float>(i) / rate_;
        const float cutoff = fromCutoff * std::pow(toCutoff / fromCutoff, t / length);
        const float a = 1.0f - std::exp(-kTwoPi * cutoff / rate_);
        low += a * (noise.Next() - low);
        slow += hp * (low - slow);
        if (at < 0 || at >= static_cast<int>(samples_.size())) continue;
        samples_[static_cast<std::size_t>(at)] += level * Level(env, t) * (low - slow) * 2.0f;
    }
}

void Buffer::Fm(float start, float length, float fromHz, float toHz, float ratio, float index,
                float level, Envelope env, float vibratoHz, float vibratoDepth) {
    const int first = static_cast<int>(start * rate_);
    const int count = static_cast<int>(length * rate_);
    double carrier = 0.0;
    double modulator = 0.0;
    for (int i = 0; i < count; ++i) {
        const int at = first + i;
        if (at < 0 || at >= static_cast<int>(samples_.size())) continue;
        const float t = static_cast<float>(i) / rate_;
        const float vibrato =
            vibratoDepth > 0
                ? std::pow(2.0f, vibratoDepth * std::sin(kTwoPi * vibratoHz * t) / 12.0f)
                : 1.0f;
        const float hz = fromHz * std::pow(toHz / fromHz, t / length) * vibrato;
        modulator += hz * ratio / rate_;
        carrier += hz / rate_;
        const float env01 = Level(env, t);
        const float m = std::sin(kTwoPi * static_cast<float>(modulator - std::floor(modulator)));
        samples_[static_cast<std::size_t>(at)] +=
            level * env01 *
            std::sin(kTwoPi * static_cast<float>(carrier - std::floor(carrier)) +
                     index * env01 * m);
    }
}

void Buffer::Finish(float peak, float edgeSeconds) {
    float most = 0.0f;
    for (float s : samples_) most = std::max(most, std::fabs(s));
    const float scale = most > 0 ? peak / most : 0.0f;
    const std::size_t edge =
        std::min(samples_.size() / 2, static_cast<std::size_t>(edgeSeconds * rate_));
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        float g = scale;
        if (i < edge) g *= static_cast<float>(i) / edge;
        if (samples_.size() - i <= edge) g *= static_cast<float>(samples_.size() - i - 1) / edge;
        samples_[i] *= g;
    }
}

}  // namespace soundgen
