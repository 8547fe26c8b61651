/*
 * Walks the chunks of a WAVE file held in memory, checks the fmt chunk and converts the first data
 * chunk to 16-bit samples. Read compares each chunk's size with the bytes left before ReadFormat
 * or Sample touches its body. The fmt chunk has to come first, because its tag and sample width
 * decide how the data is decoded. The output is written only on success; a failure leaves it as it
 * was and puts the reason in the error string.
 */
#include "platform/audio/WavReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/audio/AudioClip.h"

namespace platform {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the value byte by byte, lowest first, so neither the host's byte order nor the alignment
// of p matters: 44 AC 00 00 gives 44100.
std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

bool ReadFormat(const unsigned char* p, std::uint32_t size, Format& f, std::string& error) {
    if (size < 16) {
        error = "the fmt chunk is shorter than 16 bytes";
        return false;
    }
    f.tag = U16(p);
    f.channels = U16(p + 2);
    // Capped before the cast, so a huge rate cannot turn negative; it still has to pass the range
    // check below.
    f.frequency = static_cast<int>(std::min<std::uint32_t>(U32(p + 4), 0x7fffffff));
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.tag == kFormatExtensible) {
        // The sub-format lies beyond the 16 bytes checked so far, so it needs its own size check.
        if (size < 40) {
            error = "the extensible fmt chunk is shorter than 40 bytes";
            return false;
        }
        // The sub-format GUID starts with the plain format tag.
        f.tag = U16(p + 24);
    }
    if (f.tag != kFormatPcm && f.tag != kFormatFloat) {
        error = fmt::format("format {} is neither integer PCM nor float", f.tag);
        return false;
    }
    const bool bitsOk = f.tag == kFormatPcm
                            ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)
                            : (f.bits == 32 || f.bits == 64);
    if (!bitsOk) {
        error = fmt::format("{} bits per sample are not supported for format {}", f.bits, f.tag);
        return false;
    }
    if (f.channels < 1 || f.channels > AudioClip::kMaxChannels) {
        error = fmt::format("{} channels (1 or 2 are played)", f.channels);
        return false;
    }
    if (f.frequency < AudioClip::kMinFrequency || f.frequency > AudioClip::kMaxFrequency) {
        error = fmt::format("a sample rate of {} Hz", f.frequency);
        return false;
    }
    // Stereo at 16 bits needs 2 * 16 / 8 = 4. Padded frames are refused because Read steps from
    // sample to sample by bits / 8. Passing this check also means the block size is not zero, and
    // Read divides by it.
    if (f.blockAlign != f.channels * f.bits / 8) {
        error = fmt::format("a block size of {} for {} channels of {} bits", f.blockAlign,
                            f.channels, f.bits);
        return false;
    }
    return true;
}

// NaN and infinities become silence, and values beyond full scale are clipped. Scaling by 32767
// keeps both ends within 16 bits: 1.0 gives 32767 and -1.0 gives -32767.
std::int16_t FromFloat(double v) {
    if (!std::isfinite(v)) return 0;
    v = std::clamp(v, -1.0, 1.0);
    return static_cast<std::int16_t>(std::lround(v * 32767.0));
}

// Needs a format that ReadFormat accepted and bits / 8 readable bytes at p. Integer samples wider
// than 16 bits keep their top two bytes and lose the rest.
std::int16_t Sample(const unsigned char* p, const Format& f) {
    if (f.tag == kFormatFloat) {
        if (f.bits == 32) {
            std::uint32_t raw = U32(p);
            float v;
            std::memcpy(&v, &raw, sizeof v);
            return FromFloat(v);
        }
        std::uint64_t raw = std::uint64_t(U32(p)) | std::uint64_t(U32(p + 4)) << 32;
        double v;
        std::memcpy(&v, &raw, sizeof v);
        return FromFloat(v);
    }
    switch (f.bits) {
        case 8:
            // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
            return static_cast<std::int16_t>((int(p[0]) - 128) * 256);
        case 16:
            return static_cast<std::int16_t>(U16(p));
        case 24:
            // Skips the lowest byte: 56 34 12 is read as 0x1234.
            return static_cast<std::int16_t>(U16(p + 1));
        default:
            return static_cast<std::int16_t>(U16(p + 2));
    }
}

}  // namespace

bool WavReader::Read(std::string_view bytes, PcmData& out, std::string& error) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    Format format;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= size) {
        const unsigned char* header = data + at;
        const std::uint32_t chunkSize = U32(header + 4);
        const std::size_t body = at + 8;
        // Written as a subtraction because body + chunkSize could overflow a 32-bit size_t; the
        // loop condition ensures that body is not past size.
        if (chunkSize > size - body) {
            error = fmt::format("the '{}' chunk runs past the end of the file",
                                std::string_view(reinterpret_cast<const char*>(header), 4));
            return false;
        }
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (!ReadFormat(data + body, chunkSize, format, error)) return false;
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!haveFormat) {
                error = "the data chunk comes before the fmt chunk";
                return false;
            }
            if (chunkSize % static_cast<std::uint32_t>(format.blockAlign) != 0) {
                error = "the data chunk ends inside a sample frame";
                return false;
            }
            // Counts single samples, not frames, so a stereo frame adds two. An empty data chunk
            // succeeds with no samples.
            const std::size_t count = chunkSize / static_cast<std::size_t>(format.bits / 8);
            std::vector<std::int16_t> samples(count);
            const int step = format.bits / 8;
            for (std::size_t i = 0; i < count; ++i)
                samples[i] = Sample(data + body + i * static_cast<std::size_t>(step), format);
            out.samples = std::move(samples);
            out.channels = format.channels;
            out.frequency = format.frequency;
            return true;
        }
        // Chunks are padded to an even length.
        at = body + chunkSize + (chunkSize & 1u);
    }
    error = haveFormat ? "no data chunk" : "no fmt chunk";
    return false;
}

}  // namespace platform
