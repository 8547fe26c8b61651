/*
 * Packs vibration requests into shared VibrationEffect values of timings, amplitudes and a repeat
 * index, without playing anything.
 */
#include "platform/haptics/DesktopHapticsBridge.h"

#include "platform/core/SystemInfo.h"

namespace platform {

std::string DesktopHapticsBridge::operatingSystem() const {
    return SystemInfo::operatingSystem();
}

// Stored as a one-step waveform with repeat -1: 50 ms at amplitude 128 becomes timings {50} and
// amplitudes {128}.
std::shared_ptr<VibrationEffect> DesktopHapticsBridge::createOneShot(std::int64_t milliseconds,
                                                                     int amplitude) {
    return std::make_shared<VibrationEffect>(VibrationEffect{{milliseconds}, {amplitude}, -1});
}

std::shared_ptr<VibrationEffect> DesktopHapticsBridge::createWaveform(
    const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes, int repeat) {
    return std::make_shared<VibrationEffect>(VibrationEffect{timings, amplitudes, repeat});
}

// Leaves the amplitudes empty, so code reading the effect cannot assume one per timing.
std::shared_ptr<VibrationEffect> DesktopHapticsBridge::createWaveform(
    const std::vector<std::int64_t>& timings, int repeat) {
    return std::make_shared<VibrationEffect>(VibrationEffect{timings, {}, repeat});
}

}  // namespace platform
