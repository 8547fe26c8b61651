#pragma once

#include <string>
#include <vector>

#include "platform/haptics/HapticsBridge.h"

namespace platform {

// A bridge that records every call, for tests: name and arguments as text, e.g.
// {"createOneShot", "20, 40"}, {"vibrate", "{0, 20, 20, 80}, -1"}, and {"vibrate", "effect #1"}
// for the first effect it made. It reports the operating system it is given and can be told
// to fail.
class RecordingHapticsBridge final : public HapticsBridge {
public:
    struct Call {
        std::string name;
        std::string args;
        friend bool operator==(const Call&, const Call&) = default;
    };

    explicit RecordingHapticsBridge(std::string operatingSystem = "Android OS 10 / API-29 (Q)")
        : os_(std::move(operatingSystem)) {}

    void SetOperatingSystem(std::string text) { os_ = std::move(text); }
    // Every later call throws std::runtime_error (after being recorded).
    void SetFailing(bool failing) { failing_ = failing; }
    const std::vector<Call>& calls() const { return calls_; }
    void Clear() { calls_.clear(); }
    // Reads of operatingSystem so far.
    int operatingSystemReads() const { return osReads_; }

    std::string operatingSystem() const override;
    void vibrate(std::int64_t milliseconds) override;
    void vibrate(const std::vector<std::int64_t>& pattern, int repeat) override;
    void vibrate(const VibrationEffect& effect) override;
    void cancel() override;
    std::shared_ptr<VibrationEffect> createOneShot(std::int64_t milliseconds,
                                                   int amplitude) override;
    std::shared_ptr<VibrationEffect> createWaveform(const std::vector<std::int64_t>& timings,
                                                    const std::vector<int>& amplitudes,
                                                    int repeat) override;
    std::shared_ptr<VibrationEffect> createWaveform(const std::vector<std::int64_t>& timings,
                                                    int repeat) override;
    void standardVibrate() override;

private:
    void Record(std::string name, std::string args);
    std::shared_ptr<VibrationEffect> Made(VibrationEffect effect);

    std::string os_;
    bool failing_ = false;
    std::vector<Call> calls_;
    std::vector<std::shared_ptr<VibrationEffect>> made_;
    mutable int osReads_ = 0;
};

}  // namespace platform
