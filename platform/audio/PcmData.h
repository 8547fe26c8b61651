#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// What a decoder gives: interleaved 16-bit samples.
struct PcmData {
    std::vector<std::int16_t> samples;
    int channels = 0;
    int frequency = 0;
};

}  // namespace platform
