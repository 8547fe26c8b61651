#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Tile;

// The rounded ground corners of a cell: a corner shows only where neither of its two
// neighbours is open land, and its square piece shows exactly where the corner does not.
class GroundManager : public platform::Behaviour {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[GroundManager] ";

    platform::Ref<platform::GameObject> _northEastCorner;
    platform::Ref<platform::GameObject> _southEastCorner;
    platform::Ref<platform::GameObject> _southWestCorner;
    platform::Ref<platform::GameObject> _northWestCorner;
    platform::Ref<platform::GameObject> _northEastFull;
    platform::Ref<platform::GameObject> _southEastFull;
    platform::Ref<platform::GameObject> _southWestFull;
    platform::Ref<platform::GameObject> _northWestFull;

    // Neighbours up (north), right (east), down, left; a missing one counts as closed.
    void UpdatePerimeter(const std::vector<platform::Ref<Tile>>& neighbours);

    // Present, unlocked, and its unlocked object active in the hierarchy.
    static bool IsOpenLand(const Tile* tile);
};
