/*
 * Registers the hint component under its own name, with no fields.
 */
#include "game/FtueStageModifier.h"

#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(FtueStageModifier, "FtueStageModifier", "FtueStageModifier") {
    type.Base<platform::Behaviour>();
}
