/*
 * Registers the component with its behaviour base and no fields.
 */
#include "app/MeshCombiner.h"

#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(MeshCombiner, "MeshCombiner", "MeshCombiner") {
    type.Base<platform::Behaviour>();
}
