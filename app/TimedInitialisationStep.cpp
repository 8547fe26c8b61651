/*
 * Counts polls down to a finish: the start loads the counter, each poll takes one off, and the
 * poll that finds zero logs and reports the end.
 */
#include "app/TimedInitialisationStep.h"

#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"

void TimedInitialisationStep::startInitialising() {
    InitialisationObject::startInitialising();
    // Reloaded on each start. With _frames = 2, two polls answer INITIALISING and the third
    // FINISHED.
    _framesLeft = _frames;
    _currentState = InitialisationState::INITIALISING;
}

InitialisationState TimedInitialisationStep::updateInitialisation() {
    // The first poll comes in the frame of the start.
    if (_framesLeft > 0) {
        --_framesLeft;
        return InitialisationState::INITIALISING;
    }
    platform::Debug::Log("[TimedInitialisationStep] " + _pName() + " finished", this);
    return InitialisationState::FINISHED;
}

VEMLAK_REGISTER_TYPE(TimedInitialisationStep, "TimedInitialisationStep",
                     "TimedInitialisationStep") {
    type.Base<InitialisationObject>().Field("_frames", &TimedInitialisationStep::_frames);
}
