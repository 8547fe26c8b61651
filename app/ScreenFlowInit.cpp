/*
 * Runs the start-up job that asks the screen facade for a named screen and counts as finished
 * right after asking, without waiting for the transition. A hold flag shared by all such jobs
 * makes them finish without asking. Flag and request object live in one resettable holder:
 * DisableAll and ReenableAll go through the requests, which write the flag, while the job reads
 * only the flag.
 */
#include "app/ScreenFlowInit.h"

#include <memory>

#include "app/ScreenBase.h"
#include "app/ScreenFacade.h"
#include "foundation/Facades.h"
#include "foundation/StaticResets.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"

namespace {

struct HoldState {
    bool isDisableAll = false;
    std::unique_ptr<BooleanStateRequests> requests;
};

BooleanStateRequests& Requests() {
    HoldState& s = ResettableStatic<HoldState>();
    if (!s.requests) {
        // Built on first use. The callbacks look the holder up on each call instead of capturing
        // s, so they keep no reference to it.
        s.requests = std::make_unique<BooleanStateRequests>(
            [](bool value) { ResettableStatic<HoldState>().isDisableAll = value; },
            [] { return ResettableStatic<HoldState>().isDisableAll; }, false,
            BooleanStateRequests::ERequestField::SOURCE);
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
    // Reads the flag directly, so asking does not create the request object; with no request made
    // yet the answer is false.
    return ResettableStatic<HoldState>().isDisableAll;
}

void ScreenFlowInit::startInitialising() {
    if (!_pIsDisableAll()) {
        ScreenFacade* facade = Facades<ScreenFacade>::Instance().get();
        if (!facade) {
            // Left waiting, the start is tried again next frame, so the job goes on once a
            // facade registers.
            if (!_loggedNoFacade)
                platform::Debug::LogError(std::string(LOG_TAG) + "Screen Facade not found!");
            _loggedNoFacade = true;
            _currentState = InitialisationState::WAITING_TO_START;
            return;
        }
        _currentState = InitialisationState::INITIALISING;
        // The add flag is fixed to true, but a flow ignores it when the history is cleared.
        facade->ShowScreen(_screenName, _doClearHistory, true, nullptr);
    }
    // Reached by held jobs and by those that asked for their screen; a job without a facade has
    // returned above.
    _currentState = InitialisationState::FINISHED;
}

VEMLAK_REGISTER_TYPE(ScreenFlowInit, "ScreenFlowInit", "ScreenFlowInit") {
    type.Base<InitialisationObject>()
        .Field("_screenName", &ScreenFlowInit::_screenName)
        .Field("_screenTemplateEditorOnly", &ScreenFlowInit::_screenTemplateEditorOnly)
        .Field("_doClearHistory", &ScreenFlowInit::_doClearHistory);
}
