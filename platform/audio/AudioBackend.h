#pragma once

#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/math/Vector3.h"

namespace platform {

class AudioClip;

// How one voice sounds this frame, everything worked out by the audio system.
struct VoiceMix {
    float gain = 1.0f;   // linear: source volume, mixer chain, distance
    float pitch = 1.0f;  // playback rate, doppler included
    // Where the sound comes from in the listener's space (x right, y up, z ahead); unit length.
    Vector3 direction = Vector3::forward();
    bool loop = false;
};

// What plays the voices of the audio system: OpenAL Soft (device or loopback) or nothing.
// Voices are small integer handles. The back-end's clock is the audio clock: a voice plays
// from Play until its clip ends on that clock (never, while it loops) or it is stopped.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual AudioOutput output() const = 0;

    // -1 when no more voices can be made.
    virtual int CreateVoice() = 0;
    virtual void DestroyVoice(int voice) = 0;

    // Starts the clip from the offset (seconds into it).
    virtual void Play(int voice, const AudioClip& clip, float offsetSeconds,
                      const VoiceMix& mix) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Seconds into the clip; 0 when not playing.
    virtual float Position(int voice) const = 0;
    virtual void Seek(int voice, float seconds) = 0;
    virtual void Mix(int voice, const VoiceMix& mix) = 0;
    // The clip is about to go: voices playing it stop and its data is released.
    virtual void ReleaseClip(const AudioClip& clip) = 0;

    // Advances the audio clock by one frame.
    virtual void Render(float seconds) = 0;

    // The loopback device's output: interleaved stereo floats appended to the vector while it
    // is set. Other back-ends append nothing.
    virtual void SetCapture(std::vector<float>* into) { (void)into; }
    virtual int outputSampleRate() const { return 0; }
};

}  // namespace platform
