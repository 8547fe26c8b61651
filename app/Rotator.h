#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

// Turns about an axis at a number of turns a second, every frame; the turn is applied on
// the right of its local or world rotation.
class Rotator : public platform::Behaviour {
public:
    Rotator() = default;

    platform::Vector3 _rotateAround = platform::Vector3::up();
    float _rotateSpeed = 0.0f;  // turns per second
    bool _local = false;

    void Setup(const platform::Vector3& rotateAround, float rotateSpeed, bool local);

protected:
    void Update() override;
};
