#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Behaviour.h"

// Sets the device's screen sleep time-out when it is created: never sleep, or the system's
// own setting.
class SetScreenSleepTimeout : public platform::Behaviour {
public:
    enum class ESleepTimeout {
        NEVER_SLEEP = -1,
        SYSTEM_SETTING = -2,
    };

    SetScreenSleepTimeout() = default;

    // Designer-set.
    ESleepTimeout _sleepTimeout = ESleepTimeout::SYSTEM_SETTING;

    // The time-out last asked of the device in this run; none before the first request.
    // It is handed to Screen::sleepTimeout too (which a desktop window does not act on).
    static std::optional<ESleepTimeout> _pRequestedSleepTimeout();

protected:
    void Awake() override;
};

// The enumerator's name, or "" for a value outside the enumeration.
std::string_view ESleepTimeoutName(SetScreenSleepTimeout::ESleepTimeout value);
// By enumerator name, exactly as spelled; false leaves `out` alone.
bool TryParseESleepTimeout(std::string_view name, SetScreenSleepTimeout::ESleepTimeout& out);
