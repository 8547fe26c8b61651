/*
 * Decodes a whole Ogg Vorbis file in one call, then checks channel count and sample rate before
 * copying the samples out. When Read fails, out is untouched and error holds the reason.
 */
#include "platform/audio/OggVorbisReader.h"

#include <fmt/format.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace platform {

// Tests only the container's signature, so an Ogg file with another codec passes here and fails in
// Read.
bool OggVorbisReader::Recognises(std::string_view bytes) {
    return bytes.size() >= 4 && bytes.substr(0, 4) == "OggS";
}

bool OggVorbisReader::Read(std::string_view bytes, PcmData& out, std::string& error) {
    // The decoder takes the length as an int, which a larger size would not fit.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "the Ogg file is too large";
        return false;
    }
    int channels = 0;
    int frequency = 0;
    short* decoded = nullptr;
    const int frames =
        stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<int>(bytes.size()), &channels, &frequency, &decoded);
    // The decoder allocates with malloc; taking ownership before the checks frees the samples on
    // every return.
    std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
    if (frames < 0 || !decoded) {
        error = "not a readable Ogg Vorbis stream";
        return false;
    }
    if (channels < 1 || channels > AudioClip::kMaxChannels) {
        error = fmt::format("{} channels (1 or 2 are played)", channels);
        return false;
    }
    if (frequency < AudioClip::kMinFrequency || frequency > AudioClip::kMaxFrequency) {
        error = fmt::format("a sample rate of {} Hz", frequency);
        return false;
    }
    // Frames count per channel: 1000 stereo frames are 2000 samples.
    const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    out.samples.assign(decoded, decoded + count);
    out.channels = channels;
    out.frequency = frequency;
    return true;
}

}  // namespace platform
