#pragma once

#include "foundation/BooleanStateRequests.h"

class ScreenBase;

// Boolean state requests bound to an overlay screen: it shows as a popup while any source
// asks for it, and its flow ends when the last request goes.
class ScreenOverlayRequests : public BooleanStateRequests {
public:
    static constexpr const char* LOG_TAG = "[ScreenOverlayRequests] ";

    ScreenOverlayRequests(ScreenBase* overlay, ERequestField requestIdFields);
    ScreenOverlayRequests(DSetState setState, DGetState getState, bool defaultState,
                          ERequestField requestIdFields)
        : BooleanStateRequests(std::move(setState), std::move(getState), defaultState,
                               requestIdFields) {}

    // Shows a hidden overlay as a popup, or ends the flow of a showing one.
    static void SetOverlayState(ScreenBase* overlay, bool wantShowing);
    static bool GetOverlayState(ScreenBase* overlay);
};
