#pragma once

#include <string>
#include <string_view>

#include "platform/audio/PcmData.h"

namespace platform {

// Reads RIFF WAVE files: integer PCM of 8, 16, 24 or 32 bits and IEEE float of 32 or 64
// bits (plain or WAVE_FORMAT_EXTENSIBLE), mono or stereo, into 16-bit samples. Every size
// in the file is checked against the bytes that are there; anything else is refused with
// a reason.
class WavReader {
public:
    static bool Read(std::string_view bytes, PcmData& out, std::string& error);
};

}  // namespace platform
