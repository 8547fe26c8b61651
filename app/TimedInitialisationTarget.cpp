/*
 * Runs a frame countdown for a proxy that starts it and then polls it; the state kept here is both
 * the answer to each poll and the guard on the countdown.
 */
#include "app/TimedInitialisationTarget.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

void TimedInitialisationTarget::OnStartInitialising() {
    _framesLeft = _frames;
    _initialisationState = InitialisationState::INITIALISING;
}

InitialisationState TimedInitialisationTarget::OnUpdateInitialising() {
    // Before the start and after the finish a poll changes nothing, so the finish is logged once
    // per start.
    if (_initialisationState != InitialisationState::INITIALISING) return _initialisationState;
    if (_framesLeft > 0) {
        --_framesLeft;
        return _initialisationState;
    }
    _initialisationState = InitialisationState::FINISHED;
    platform::Debug::Log("[TimedInitialisationTarget] " + gameObject()->name() + " finished", this);
    return _initialisationState;
}

VEMLAK_REGISTER_TYPE(TimedInitialisationTarget, "TimedInitialisationTarget",
                     "TimedInitialisationTarget") {
    type.Base<platform::Behaviour>().Field("_frames", &TimedInitialisationTarget::_frames);
}
