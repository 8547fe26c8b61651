/*
 * Registers ButtonUI with the type registry as a Behaviour without fields.
 */
#include "app/ButtonUI.h"

#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(ButtonUI, "ButtonUI", "ButtonUI") {
    type.Base<platform::Behaviour>();
}
