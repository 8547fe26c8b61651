#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

// An elastic vertical grow: squashed to 0.382 of its height at the first frame, it grows
// when asked and then settles on its base scale.
class ReactGrow : public platform::Behaviour {
public:
    float reactAnimTime = 0.0f;
    platform::Vector3 baseScale;
    float animSpeed = 1.0f;
    platform::Vector3 baseLocalPosition;
    platform::Vector3 growVel;
    bool growing = false;

    void Grow();
    void SetBaseScale(const platform::Vector3& scale) { baseScale = scale; }

protected:
    void Start() override;
    void Update() override;
};
