#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioOutput.h"

namespace platform {

class AudioClip;
class AudioListener;
class AudioSource;

// The engine's audio: one back-end, the voices of the sources that have played, the enabled
// listeners. The back-end opens when the first source plays; a device or loopback that
// OpenAL cannot open falls back to the silent back-end with a warning. Once per frame, after
// the end-of-frame routines, Step hands every playing voice its gain, pitch and direction
// and advances the audio clock by the frame's unscaled time.
class AudioSystem {
public:
    static AudioSystem& Instance();

    // Engine side. Closes what is open; the chosen output opens on first need. Auto is the
    // device with a window and the loopback device without one.
    void Configure(AudioOutput wanted, bool hasWindow);
    void Close();
    void Step(float unscaledSeconds);

    // The back-end, opened if need be.
    AudioBackend& backend();
    // Changes whenever the back-end is closed; voices of an older generation are gone.
    std::uint64_t generation() const { return generation_; }

    // The listener that hears: the first enabled one, or none.
    AudioListener* activeListener() const;

    // Loopback output (interleaved stereo floats) from now on, for measuring what is heard.
    // Opens the back-end; nothing is captured from the others.
    void StartCapture();
    std::vector<float> StopCapture();
    int outputSampleRate();

    // Sources, listeners and clips.
    int AcquireVoice(AudioSource* source);
    void ReleaseVoice(int voice, std::uint64_t generation);
    void ListenerEnabled(AudioListener* listener, bool enabled);
    void ForgetClip(const AudioClip& clip);
    // What the source sounds like now; frameSeconds > 0 also moves its doppler state on.
    VoiceMix MixFor(AudioSource& source, float frameSeconds) const;

private:
    AudioSystem() = default;

    AudioOutput wanted_ = AudioOutput::Loopback;
    std::unique_ptr<AudioBackend> backend_;
    std::uint64_t generation_ = 1;
    std::unordered_map<int, AudioSource*> voices_;
    std::vector<AudioListener*> listeners_;
    std::unique_ptr<std::vector<float>> capture_;
};

}  // namespace platform
