#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavMeshSurface.h"

// The root of the static world; its navigation surface's default area is the player's
// area mask.
class FixedWorld : public platform::Behaviour {
public:
    platform::Ref<platform::NavMeshSurface> _navMeshSurface;

    // The mask of the surface's default area alone (bit: the area modulo 32); walkable
    // (1) without a surface.
    int GetNavMeshLayerMask();
};
