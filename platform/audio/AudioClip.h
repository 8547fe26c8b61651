#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

enum class AudioClipLoadType { DecompressOnLoad = 0, CompressedInMemory = 1, Streaming = 2 };

// Decoded sound: interleaved 16-bit samples, mono or stereo. Clips are assets: resources
// loaded by name (NAME.wav, NAME.ogg) or made at run time, owned by the world.
class AudioClip final : public Object {
public:
    static constexpr int kMaxChannels = 2;
    static constexpr int kMinFrequency = 1000;
    static constexpr int kMaxFrequency = 192000;

    // Made and handed to the world; none (with an error line) for a bad shape: 1 or 2
    // channels, a frequency in 1000..192000, whole frames.
    static AudioClip* Create(std::string name, std::vector<std::int16_t> samples, int channels,
                             int frequency);
    // Decodes a WAV or Ogg Vorbis file's bytes (chosen by their signature); none with an
    // error line naming the clip when they cannot be read.
    static AudioClip* Decode(std::string name, std::string_view bytes);

    ~AudioClip() override;

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames per channel.
    int samples() const { return static_cast<int>(data_.size()) / channels_; }
    // Seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    const std::vector<std::int16_t>& data() const { return data_; }
    // Every clip is decoded whole when it loads.
    AudioClipLoadType loadType() const { return AudioClipLoadType::DecompressOnLoad; }

private:
    AudioClip(std::vector<std::int16_t> samples, int channels, int frequency);

    std::vector<std::int16_t> data_;
    int channels_;
    int frequency_;
};

}  // namespace platform
