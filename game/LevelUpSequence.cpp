/*
 * Registers a component that adds nothing to its Behaviour base.
 */
#include "game/LevelUpSequence.h"

#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(LevelUpSequence, "LevelUpSequence", "LevelUpSequence") {
    type.Base<platform::Behaviour>();
}
