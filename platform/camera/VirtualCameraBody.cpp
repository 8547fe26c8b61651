/*
 * Registers the abstract camera body as a Component, so concrete bodies can be registered beneath
 * it.
 */
#include "platform/camera/VirtualCameraBody.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

VEMLAK_REGISTER_TYPE(VirtualCameraBody, "VirtualCameraBody", "platform.VirtualCameraBody") {
    type.Base<Component>();
}

}  // namespace platform
