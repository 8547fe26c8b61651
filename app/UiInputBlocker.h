#pragma once

#include "foundation/BooleanStateRequests.h"

// Blocks all UI input while any requester asks for it, by switching the current event
// system off, and on again once the last request is withdrawn. A requester has one
// request, at its latest priority.
class UiInputBlocker {
public:
    static constexpr const char* LOG_TAG = "[UiInputBlocker] ";

    // With wantBlocked, adds or updates the requester's request; without, removes it.
    static void RequestInputBlocked(bool wantBlocked, const BooleanStateRequests::Source& requester,
                                    int priority = BooleanStateRequests::DEFAULT_PRIORITY);
    // An event system is held switched off.
    static bool _pIsInputBlocked();
    // The requests' setter; callers use RequestInputBlocked.
    static void SetInputBlocked(bool wantBlocked);
};
