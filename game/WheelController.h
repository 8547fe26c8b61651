#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

// Turns the wheels about their own z axis by the distance the object moved each frame,
// times _power and the frame time (so the turn rate follows the frame rate).
class WheelController : public platform::Behaviour {
public:
    // Designer-set.
    platform::Ref<platform::Transform> _wheelsFront;
    platform::Ref<platform::Transform> _wheelsBack;
    float _power = 1.0f;

    platform::Vector3 _prevPos;

protected:
    void Start() override;
    void Update() override;
};
