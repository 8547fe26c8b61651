/*
 * Registers the component with the type registry as a platform behaviour.
 */
#include "game/PlayerStart.h"

#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(PlayerStart, "PlayerStart", "PlayerStart") {
    type.Base<platform::Behaviour>();
}
