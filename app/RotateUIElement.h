#pragma once

#include "platform/core/Behaviour.h"

// Turns about its own z axis every physics step, `speed` turns a second.
class RotateUIElement : public platform::Behaviour {
public:
    RotateUIElement() = default;

    float speed = 1.0f;

protected:
    void FixedUpdate() override;
};
