#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

// Circles its starting point in the x-y plane, starting at the top.
class RotateAroundCenterOrigin : public platform::Behaviour {
public:
    RotateAroundCenterOrigin() = default;

    float RotateSpeed = 5.0f;  // radians per second
    float Radius = 0.1875f;

    const platform::Vector3& _pCentre() const { return _centre; }

protected:
    void Start() override;
    void Update() override;

private:
    platform::Vector3 _centre;
    float _angle = 0.0f;
};
