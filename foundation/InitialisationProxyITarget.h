#pragma once

#include "foundation/InitialisationState.h"

// A start-up job whose component cannot derive from InitialisationObject; run by an
// InitialisationProxy on the same object (used as InitialisationProxy::ITarget). It keeps
// its state in a field of its own. It sits in the foundation because the foundation's
// instance managers are such jobs.
class InitialisationProxyITarget {
public:
    virtual ~InitialisationProxyITarget() = default;
    virtual InitialisationState _pInitialisationState() const = 0;
    virtual void _pInitialisationState(InitialisationState value) = 0;
    // Sets INITIALISING or FINISHED; left at WAITING_TO_START it is called again.
    virtual void OnStartInitialising() = 0;
    // Called once per frame from the start on; FINISHED when done.
    virtual InitialisationState OnUpdateInitialising() = 0;
};
