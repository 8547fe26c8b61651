/*
 * Gets the navigation area mask of the world's surface by handing itself and the surface to
 * NavAreaMaskOf.
 */
#include "game/FixedWorld.h"

#include "game/NavAreaMask.h"
#include "platform/core/TypeRegistry.h"

int FixedWorld::GetNavMeshLayerMask() {
    return NavAreaMaskOf(*this, _navMeshSurface);
}

VEMLAK_REGISTER_TYPE(FixedWorld, "FixedWorld", "FixedWorld") {
    type.Base<platform::Behaviour>().Field("_navMeshSurface", &FixedWorld::_navMeshSurface);
}
