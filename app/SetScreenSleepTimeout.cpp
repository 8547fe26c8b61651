/*
 * Applies the chosen sleep time-out to the screen on Awake and remembers it as the last request,
 * in a function-local static that a registered reset clears. The name helpers search one small
 * table in both directions.
 */
#include "app/SetScreenSleepTimeout.h"

#include "foundation/StaticResets.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Screen.h"

namespace {

using ESleepTimeout = SetScreenSleepTimeout::ESleepTimeout;

std::optional<ESleepTimeout>& Requested() {
    static std::optional<ESleepTimeout> requested;
    // The initialiser runs once, on the first call, so the reset is registered a single time
    // however often the value is read.
    static const bool registered = [] {
        StaticResets::Register([] { requested.reset(); });
        return true;
    }();
    (void)registered;
    return requested;
}

struct NameEntry {
    ESleepTimeout value;
    std::string_view name;
};

constexpr NameEntry kNames[] = {
    {ESleepTimeout::NEVER_SLEEP, "NEVER_SLEEP"},
    {ESleepTimeout::SYSTEM_SETTING, "SYSTEM_SETTING"},
};

}  // namespace

std::optional<ESleepTimeout> SetScreenSleepTimeout::_pRequestedSleepTimeout() {
    return Requested();
}

void SetScreenSleepTimeout::Awake() {
    Requested() = _sleepTimeout;
    // The enumerators' own numbers go to the device, -1 for NEVER_SLEEP and -2 for SYSTEM_SETTING,
    // so they must not be renumbered.
    platform::Screen::sleepTimeout(static_cast<int>(_sleepTimeout));
}

std::string_view ESleepTimeoutName(ESleepTimeout value) {
    for (const auto& entry : kNames)
        if (entry.value == value) return entry.name;
    return "";
}

bool TryParseESleepTimeout(std::string_view name, ESleepTimeout& out) {
    for (const auto& entry : kNames) {
        if (entry.name == name) {
            out = entry.value;
            return true;
        }
    }
    return false;
}

VEMLAK_REGISTER_TYPE(SetScreenSleepTimeout, "SetScreenSleepTimeout", "SetScreenSleepTimeout") {
    type.Base<platform::Behaviour>().Field("_sleepTimeout", &SetScreenSleepTimeout::_sleepTimeout);
}
