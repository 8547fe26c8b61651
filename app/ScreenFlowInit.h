#pragma once

#include "foundation/BooleanStateRequests.h"

// The hold on the screen-flow start-up jobs: while any requester holds it, a ScreenFlowInit
// job that starts finishes without showing its screen. Requesters are told apart by their
// identity, so one requester's release never lifts another's hold.
class ScreenFlowInit {
public:
    static void DisableAll(const BooleanStateRequests::Source& requester);
    static void ReenableAll(const BooleanStateRequests::Source& requester);
    // At least one requester holds it.
    static bool _pIsDisableAll();
};
