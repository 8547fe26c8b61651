#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

// Clips made in code and measurements of the loopback device's output.
namespace audiotest {

// A sine tone at the amplitude (0..1), mono.
inline platform::AudioClip* MakeTone(const std::string& name, float hz, float seconds,
                                     float amplitude = 0.5f, int rate = 48000) {
    const int frames = static_cast<int>(std::lround(seconds * rate));
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
            std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * hz * i / rate)));
    return platform::AudioClip::Create(name, std::move(samples), 1, rate);
}

// Root mean square of one channel (0 left, 1 right) of interleaved stereo, over frames
// [from, to).
inline double Rms(const std::vector<float>& stereo, int channel, std::size_t from, std::size_t to) {
    to = std::min(to, stereo.size() / 2);
    if (from >= to) return 0.0;
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        const double v = stereo[i * 2 + static_cast<std::size_t>(channel)];
        sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

// Both channels together.
inline double Rms(const std::vector<float>& stereo, std::size_t from, std::size_t to) {
    return std::hypot(Rms(stereo, 0, from, to), Rms(stereo, 1, from, to));
}

inline std::filesystem::path ShippedContent() {
    return std::filesystem::path(VEMLAK_SOURCE_ROOT) / "content";
}

}  // namespace audiotest
