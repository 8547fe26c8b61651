/*
 * Registers the component, with its width as a field beside those of Behaviour.
 */
#include "platform/render/Outline.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

VEMLAK_REGISTER_TYPE(Outline, "Outline", "platform.Outline") {
    type.Base<Behaviour>().Field("_outlineWidth", &Outline::_outlineWidth);
}

}  // namespace platform
