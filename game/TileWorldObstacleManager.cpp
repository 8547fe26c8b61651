/*
 * Blocks or frees a cell for navigation. The static update finds the cell's obstacle in a shared
 * map, has the registered manager make one if it is missing, and then switches it. A manager must
 * have gone through Awake first, because it supplies both the template and the parent.
 */
#include "game/TileWorldObstacleManager.h"

#include "foundation/StaticResets.h"
#include "game/Tile.h"
#include "platform/core/Debug.h"
#include "platform/core/Instantiate.h"
#include "platform/core/TypeRegistry.h"

namespace {

struct Statics {
    std::map<TileWorldObstacleManager::CellKey, platform::Ref<platform::NavMeshObstacle>> obstacles;
    platform::Ref<TileWorldObstacleManager> instance;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

}  // namespace

std::map<TileWorldObstacleManager::CellKey, platform::Ref<platform::NavMeshObstacle>>&
TileWorldObstacleManager::_navObstacles() {
    return S().obstacles;
}

TileWorldObstacleManager* TileWorldObstacleManager::_pInstance() {
    return S().instance.get();
}

void TileWorldObstacleManager::Awake() {
    platform::Debug::Log("OBSTACLE MANAGER AWAKE");
    // The first manager keeps the role while it exists; once its Ref is empty, the next one to
    // wake takes over.
    if (!S().instance) S().instance = platform::Ref(this);
}

void TileWorldObstacleManager::UpdateTileWorldObstacle(const Tile* tile, bool active) {
    if (!tile || tile->_isObjectOnLand) return;
    TileWorldObstacleManager* manager = _pInstance();
    if (!manager) {
        platform::Debug::LogError(
            "[TileWorldObstacleManager] UpdateTileWorldObstacle: no obstacle manager in the "
            "scene");
        return;
    }
    // The key doubles as the world position used below: a key of (14, -7) puts the obstacle at x =
    // 14, z = -7.
    const CellKey key{tile->_pXPos(), tile->_pZPos()};
    auto& obstacles = S().obstacles;
    auto it = obstacles.find(key);
    if (it == obstacles.end() || !it->second) {
        // Freeing a cell that has no obstacle needs no work, so nothing is made for it.
        if (!active) return;
        if (!manager->_obstacleTile) return;
        const platform::Vector3 at(static_cast<float>(key.first), 0.0f,
                                   static_cast<float>(key.second));
        platform::GameObject* made =
            platform::Instantiate(manager->_obstacleTile.get(), at,
                                  platform::Quaternion::identity(), manager->transform());
        auto* obstacle =
            made ? made->GetComponentInChildren<platform::NavMeshObstacle>(true) : nullptr;
        if (!obstacle) return;
        obstacle->size(platform::Vector3(7.0f, 1.0f, 7.0f));
        // The key may still be present with a dead Ref. A plain insert would keep that one, and
        // the line below would then go through an empty Ref.
        it = obstacles.insert_or_assign(key, platform::Ref(obstacle)).first;
    }
    it->second->enabled(active);
}

VEMLAK_REGISTER_TYPE(TileWorldObstacleManager, "TileWorldObstacleManager",
                     "TileWorldObstacleManager") {
    type.Base<platform::Behaviour>().Field("_obstacleTile",
                                           &TileWorldObstacleManager::_obstacleTile);
}
