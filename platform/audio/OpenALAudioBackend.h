#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

// Voices on OpenAL Soft: its default output device, mixed in real time by its own thread, or
// its loopback device, mixed into memory by Render, one frame's worth of sound at a time.
// Sources are relative to a listener at the origin and OpenAL's own distance model is off:
// the audio system hands over the final gain, pitch and direction.
class OpenALAudioBackend final : public AudioBackend {
public:
    static constexpr int kLoopbackSampleRate = 48000;

    // None, with the reason, when OpenAL cannot open it.
    static std::unique_ptr<OpenALAudioBackend> OpenDevice(std::string& error);
    static std::unique_ptr<OpenALAudioBackend> OpenLoopback(std::string& error);

    ~OpenALAudioBackend() override;
    OpenALAudioBackend(const OpenALAudioBackend&) = delete;
    OpenALAudioBackend& operator=(const OpenALAudioBackend&) = delete;

    AudioOutput output() const override {
        return loopback_ ? AudioOutput::Loopback : AudioOutput::Device;
    }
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
    void SetCapture(std::vector<float>* into) override { capture_ = into; }
    int outputSampleRate() const override { return sampleRate_; }

private:
    OpenALAudioBackend(void* device, void* context, bool loopback, int sampleRate,
                       bool floatOutput);
    unsigned SourceOf(int voice) const;
    unsigned BufferFor(const AudioClip& clip);

    struct Voice {
        unsigned source = 0;
        const AudioClip* clip = nullptr;
        bool live = false;
    };

    // OpenAL's device and context, opaque so its headers stay out of this one.
    void* device_;
    void* context_;
    bool loopback_;
    int sampleRate_;
    bool floatOutput_;
    double clock_ = 0.0;
    std::int64_t renderedFrames_ = 0;
    std::vector<float> floatScratch_;
    std::vector<std::int16_t> shortScratch_;
    std::vector<float>* capture_ = nullptr;
    std::vector<Voice> voices_;
    std::vector<int> free_;
    std::unordered_map<const AudioClip*, unsigned> buffers_;
};

}  // namespace platform
