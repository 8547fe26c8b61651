#pragma once

#include "platform/core/Behaviour.h"

// Turns about its own y axis every physics step, `speed` turns a second.
class RotateYaw : public platform::Behaviour {
public:
    RotateYaw() = default;

    float speed = 1.0f;

protected:
    void FixedUpdate() override;
};
