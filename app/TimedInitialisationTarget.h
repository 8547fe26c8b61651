#pragma once

#include "app/InitialisationProxy.h"
#include "app/InitialisationState.h"
#include "platform/core/Behaviour.h"

// The proxied counterpart of TimedInitialisationStep, for content: a component that an
// InitialisationProxy on the same object runs, finishing a designer-set number of frames
// after its start. Logs "[TimedInitialisationTarget] <object name> finished" when it
// finishes.
class TimedInitialisationTarget : public platform::Behaviour, public InitialisationProxy::ITarget {
public:
    TimedInitialisationTarget() = default;

    // Designer-set: frames between the start and the finish; 0 finishes in the start's frame.
    int _frames = 0;

    // InitialisationProxy::ITarget
    InitialisationState _pInitialisationState() const override { return _initialisationState; }
    void _pInitialisationState(InitialisationState value) override { _initialisationState = value; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override;

private:
    InitialisationState _initialisationState = InitialisationState::WAITING_TO_START;
    int _framesLeft = 0;
};
