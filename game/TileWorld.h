#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavMeshSurface.h"

// The root of the tiles; its tag ends every tile's save key.
class TileWorld : public platform::Behaviour {
public:
    platform::Ref<platform::NavMeshSurface> _navMeshSurface;

    // As FixedWorld's; nothing uses the tile world's.
    int GetNavMeshLayerMask();
};
