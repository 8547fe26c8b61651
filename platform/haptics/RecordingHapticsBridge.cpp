/*
 * Turns each call that drives the vibrator into a name and an argument text. These calls go
 * through Record, which stores the call and may then throw; the create calls go on to Made, which
 * keeps hold of the effect so that vibrate can number it later.
 */
#include "platform/haptics/RecordingHapticsBridge.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <stdexcept>

namespace platform {
namespace {

template <typename T>
std::string List(const std::vector<T>& values) {
    // Doubled braces print as one, so 0 and 20 give {0, 20} and an empty list gives {}.
    return fmt::format("{{{}}}", fmt::join(values, ", "));
}

}  // namespace

// Stores the call before throwing, so a failed call still shows in the list, and a create call
// that fails makes no effect and uses up no number.
void RecordingHapticsBridge::Record(std::string name, std::string args) {
    calls_.push_back({std::move(name), std::move(args)});
    if (failing_) throw std::runtime_error("vibrator failure");
}

std::shared_ptr<VibrationEffect> RecordingHapticsBridge::Made(VibrationEffect effect) {
    made_.push_back(std::make_shared<VibrationEffect>(std::move(effect)));
    return made_.back();
}

std::string RecordingHapticsBridge::operatingSystem() const {
    ++osReads_;
    return os_;
}

void RecordingHapticsBridge::vibrate(std::int64_t milliseconds) {
    Record("vibrate", std::to_string(milliseconds));
}

void RecordingHapticsBridge::vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    Record("vibrate", fmt::format("{}, {}", List(pattern), repeat));
}

// Finds the effect by address, not by content: the second one made gives "effect #2", and a copy
// of it gives plain "effect".
void RecordingHapticsBridge::vibrate(const VibrationEffect& effect) {
    std::size_t number = 0;
    for (std::size_t i = 0; i < made_.size(); ++i)
        if (made_[i].get() == &effect) number = i + 1;
    Record("vibrate", number ? fmt::format("effect #{}", number) : std::string("effect"));
}

void RecordingHapticsBridge::cancel() {
    Record("cancel", "");
}

std::shared_ptr<VibrationEffect> RecordingHapticsBridge::createOneShot(std::int64_t milliseconds,
                                                                       int amplitude) {
    Record("createOneShot", fmt::format("{}, {}", milliseconds, amplitude));
    return Made({{milliseconds}, {amplitude}, -1});
}

std::shared_ptr<VibrationEffect> RecordingHapticsBridge::createWaveform(
    const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes, int repeat) {
    Record("createWaveform", fmt::format("{}, {}, {}", List(timings), List(amplitudes), repeat));
    return Made({timings, amplitudes, repeat});
}

std::shared_ptr<VibrationEffect> RecordingHapticsBridge::createWaveform(
    const std::vector<std::int64_t>& timings, int repeat) {
    Record("createWaveform", fmt::format("{}, {}", List(timings), repeat));
    return Made({timings, {}, repeat});
}

void RecordingHapticsBridge::standardVibrate() {
    Record("standardVibrate", "");
}

}  // namespace platform
