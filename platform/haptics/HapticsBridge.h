#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A vibration effect made by the bridge, to be played with vibrate(effect).
struct VibrationEffect {
    std::vector<std::int64_t> timings;  // milliseconds; a one-shot has one
    std::vector<int> amplitudes;        // 1..255, 0 a pause; empty: the device's default
    int repeat = -1;                    // index to repeat from, -1 for none
};

// The device's vibrator, as the phone's class bridge offers it: the old vibrate calls, the
// vibration effects of newer systems, and the platform's standard vibration. Failures of
// the device are thrown, as the bridge does.
class HapticsBridge {
public:
    virtual ~HapticsBridge() = default;

    // The operating system's description, e.g. "Android OS 10 / API-29 (QKQ1.190910.002)".
    virtual std::string operatingSystem() const = 0;
    virtual void vibrate(std::int64_t milliseconds) = 0;
    virtual void vibrate(const std::vector<std::int64_t>& pattern, int repeat) = 0;
    virtual void vibrate(const VibrationEffect& effect) = 0;
    virtual void cancel() = 0;
    virtual std::shared_ptr<VibrationEffect> createOneShot(std::int64_t milliseconds,
                                                           int amplitude) = 0;
    virtual std::shared_ptr<VibrationEffect> createWaveform(
        const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes,
        int repeat) = 0;
    virtual std::shared_ptr<VibrationEffect> createWaveform(
        const std::vector<std::int64_t>& timings, int repeat) = 0;
    virtual void standardVibrate() = 0;

    // This platform's bridge: the desktop one, which does nothing, unless another was set.
    // None when set to none (a platform without a vibrator).
    static HapticsBridge* Current();
    static void SetCurrent(HapticsBridge* bridge);
    static HapticsBridge* Desktop();
};

}  // namespace platform
