/*
 * Registers CameraEdits and its offset list, so the registry knows the field by name.
 */
#include "app/CameraEdits.h"

#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(CameraEdits, "CameraEdits", "CameraEdits") {
    type.Base<platform::Behaviour>().Field("_camFollowOffsetForState",
                                           &CameraEdits::_camFollowOffsetForState);
}
