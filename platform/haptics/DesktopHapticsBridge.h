#pragma once

#include "platform/haptics/HapticsBridge.h"

namespace platform {

// The desktop has no vibrator: every call does nothing. It describes the system as
// "<kernel> <release>", which holds no API level.
class DesktopHapticsBridge final : public HapticsBridge {
public:
    std::string operatingSystem() const override;
    void vibrate(std::int64_t) override {}
    void vibrate(const std::vector<std::int64_t>&, int) override {}
    void vibrate(const VibrationEffect&) override {}
    void cancel() override {}
    std::shared_ptr<VibrationEffect> createOneShot(std::int64_t milliseconds,
                                                   int amplitude) override;
    std::shared_ptr<VibrationEffect> createWaveform(const std::vector<std::int64_t>& timings,
                                                    const std::vector<int>& amplitudes,
                                                    int repeat) override;
    std::shared_ptr<VibrationEffect> createWaveform(const std::vector<std::int64_t>& timings,
                                                    int repeat) override;
    void standardVibrate() override {}
};

}  // namespace platform
