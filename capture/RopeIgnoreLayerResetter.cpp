/*
 * Moves its object to a fixed layer once at start, whatever layer the scene gave it.
 */
#include "capture/RopeIgnoreLayerResetter.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

void RopeIgnoreLayerResetter::Start() {
    gameObject()->layer(IGNORE_RAYCAST_LAYER);
}

VEMLAK_REGISTER_TYPE(RopeIgnoreLayerResetter, "RopeIgnoreLayerResetter",
                     "RopeIgnoreLayerResetter") {
    type.Base<platform::Behaviour>();
}
