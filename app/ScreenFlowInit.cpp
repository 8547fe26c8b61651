#include "app/ScreenFlowInit.h"

#include <memory>

#include "foundation/StaticResets.h"

namespace {

struct HoldState {
    bool isDisableAll = false;
    std::unique_ptr<BooleanStateRequests> requests;
};

BooleanStateRequests& Requests() {
    HoldState& s = ResettableStatic<HoldState>();
    if (!s.requests) {
        s.requests = std::make_unique<BooleanStateRequests>(
            [](bool value) { ResettableStatic<HoldState>().isDisableAll = value; },
            [] { return ResettableStatic<HoldState>().isDisableAll; }, false);
    }
    return *s.requests;
}

}  // namespace

void ScreenFlowInit::DisableAll(const BooleanStateRequests::Source& requester) {
    Requests().RequestState(true, requester, BooleanStateRequests::DEFAULT_PRIORITY, true);
}

void ScreenFlowInit::ReenableAll(const BooleanStateRequests::Source& requester) {
    Requests().RequestState(false, requester, BooleanStateRequests::DEFAULT_PRIORITY, true);
}

bool ScreenFlowInit::_pIsDisableAll() {
    return ResettableStatic<HoldState>().isDisableAll;
}
