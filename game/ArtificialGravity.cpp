/*
 * Looks up the rigid body once in Start, then pushes it down in every FixedUpdate. A mass of 2 and
 * a multiplier of 5 give a force of -10 on y.
 */
#include "game/ArtificialGravity.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

void ArtificialGravity::Start() {
    rb = platform::Ref(GetComponent<platform::Rigidbody>());
}

void ArtificialGravity::FixedUpdate() {
    if (platform::Rigidbody* body = rb.get())
        body->AddForce({0.0f, -body->mass() * _gravityMultiplier, 0.0f});
}

VEMLAK_REGISTER_TYPE(ArtificialGravity, "ArtificialGravity", "ArtificialGravity") {
    type.Base<platform::Behaviour>().Field("_gravityMultiplier",
                                           &ArtificialGravity::_gravityMultiplier);
}
