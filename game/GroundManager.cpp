/*
 * Chooses between the rounded and the square piece at each corner of a ground cell from the state
 * of the cells around it. UpdatePerimeter keeps no state of its own, so it has to be called again
 * when a neighbour opens.
 */
#include "game/GroundManager.h"

#include "game/Tile.h"
#include "platform/core/TypeRegistry.h"

bool GroundManager::IsOpenLand(const Tile* tile) {
    if (!tile || !tile->_pIsUnlocked()) return false;
    const platform::GameObject* unlocked = tile->_pUnlockedObj();
    return unlocked && unlocked->activeInHierarchy();
}

void GroundManager::UpdatePerimeter(const std::vector<platform::Ref<Tile>>& neighbours) {
    auto open = [&](std::size_t i) {
        return i < neighbours.size() && IsOpenLand(neighbours[i].get());
    };
    // Holds references, so the table works on the members themselves; a and b are indices into
    // neighbours.
    struct Corner {
        platform::Ref<platform::GameObject>& corner;
        platform::Ref<platform::GameObject>& full;
        std::size_t a;
        std::size_t b;
    };
    // The pairs go clockwise and the last wraps from 3 to 0. If only the right neighbour (1) is
    // open, the two east corners turn square and the two west ones stay rounded.
    const Corner corners[] = {{_northEastCorner, _northEastFull, 0, 1},
                              {_southEastCorner, _southEastFull, 1, 2},
                              {_southWestCorner, _southWestFull, 2, 3},
                              {_northWestCorner, _northWestFull, 3, 0}};
    for (const Corner& c : corners) {
        // With no corner object, the square piece is left as it was, even if one is set.
        if (!c.corner) continue;
        const bool showCorner = !open(c.a) && !open(c.b);
        c.corner->SetActive(showCorner);
        if (c.full) c.full->SetActive(!showCorner);
    }
}

VEMLAK_REGISTER_TYPE(GroundManager, "GroundManager", "GroundManager") {
    using T = GroundManager;
    type.Base<platform::Behaviour>()
        .Field("_northEastCorner", &T::_northEastCorner)
        .Field("_southEastCorner", &T::_southEastCorner)
        .Field("_southWestCorner", &T::_southWestCorner)
        .Field("_northWestCorner", &T::_northWestCorner)
        .Field("_northEastFull", &T::_northEastFull)
        .Field("_southEastFull", &T::_southEastFull)
        .Field("_southWestFull", &T::_southWestFull)
        .Field("_northWestFull", &T::_northWestFull);
}
