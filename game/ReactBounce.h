#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

// An elastic squash of the object's scale that springs back, with a haptic kick. A
// strength of 1 starts at 0.618 of the size; a restart replaces the clock.
class ReactBounce : public platform::Behaviour {
public:
    float reactAnimTime = 0.0f;
    platform::Vector3 baseScale;
    float animSpeed = 1.0f;
    platform::Vector3 baseLocalPosition;
    bool bypassHorizontal = false;

    // Vibrates whatever addHaptic says: medium below strength 1, heavy from 1.
    void Bounce(float animFrac, bool addHaptic);

protected:
    void Start() override;
    void Update() override;
};
