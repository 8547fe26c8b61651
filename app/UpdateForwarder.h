#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Delegate.h"

// Calls one callback every frame, for plain objects that need a heartbeat of their own (one
// per download request). Its object is kept across scene loads; the owner destroys it.
class UpdateForwarder : public platform::Behaviour {
public:
    using DUpdateFunction = platform::Delegate<void()>;

    // Set by whoever adds the component; none calls nothing.
    DUpdateFunction OnUpdateFunction;

protected:
    void Awake() override;
    void Update() override;
};
