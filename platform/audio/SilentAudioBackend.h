#pragma once

#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

// Mixes nothing, but keeps every voice's play position on the audio clock, so sounds start,
// loop and end exactly as they would be heard.
class SilentAudioBackend final : public AudioBackend {
public:
    AudioOutput output() const override { return AudioOutput::Silent; }
    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, const AudioClip& clip, float offsetSeconds, const VoiceMix& mix) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    float Position(int voice) const override;
    void Seek(int voice, float seconds) override;
    void Mix(int voice, const VoiceMix& mix) override;
    void ReleaseClip(const AudioClip& clip) override;
    void Render(float seconds) override;

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        float length = 0.0f;
        double position = 0.0;
        float pitch = 1.0f;
        bool loop = false;
        bool playing = false;
        bool live = false;
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;

    std::vector<Voice> voices_;
    std::vector<int> free_;
};

}  // namespace platform
