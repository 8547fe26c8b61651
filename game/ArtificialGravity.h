#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

// Extra downward force on the object's rigid body, every physics step: its weight times
// the multiplier.
class ArtificialGravity : public platform::Behaviour {
public:
    platform::Ref<platform::Rigidbody> rb;
    // Designer-set.
    float _gravityMultiplier = 0.0f;

protected:
    void Start() override;
    void FixedUpdate() override;
};
