/*
 * Registers CharacterController as a Behaviour, not a Collider, with its radius and height bound
 * directly as fields.
 */
#include "platform/physics/CharacterController.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

VEMLAK_REGISTER_TYPE(CharacterController, "CharacterController", "CharacterController") {
    using T = CharacterController;
    type.Base<Behaviour>().Field("radius", &T::radius).Field("height", &T::height);
}

}  // namespace platform
