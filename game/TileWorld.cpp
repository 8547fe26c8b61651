/*
 * Hands the world's navigation surface to NavAreaMaskOf and registers the component with that
 * surface field.
 */
#include "game/TileWorld.h"

#include "game/NavAreaMask.h"
#include "platform/core/TypeRegistry.h"

int TileWorld::GetNavMeshLayerMask() {
    return NavAreaMaskOf(*this, _navMeshSurface);
}

VEMLAK_REGISTER_TYPE(TileWorld, "TileWorld", "TileWorld") {
    type.Base<platform::Behaviour>().Field("_navMeshSurface", &TileWorld::_navMeshSurface);
}
