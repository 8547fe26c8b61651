#pragma once

#include "platform/core/Behaviour.h"

// The event system's touch-and-mouse input with an OverridableInput as its source: on
// creation it adds one to its object and hands it to the object's event system (added
// when missing, as an input module needs one).
class OverridableInputModule : public platform::Behaviour {
public:
    OverridableInputModule() = default;

protected:
    void Awake() override;
};
