#pragma once

#include <map>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavMeshObstacle.h"

class Tile;

// One 7 x 1 x 7 navigation obstacle per closed land cell, made on first need under the
// manager and then only switched on and off. The map is process-wide; an entry whose
// obstacle went with an earlier scene counts as absent and is made anew.
class TileWorldObstacleManager : public platform::Behaviour {
public:
    // Designer-set: a template holding a carving obstacle.
    platform::Ref<platform::GameObject> _obstacleTile;

    using CellKey = std::pair<int, int>;
    static std::map<CellKey, platform::Ref<platform::NavMeshObstacle>>& _navObstacles();
    static TileWorldObstacleManager* _pInstance();

    // Nothing for an object on land; without a manager, an error.
    static void UpdateTileWorldObstacle(const Tile* tile, bool active);

protected:
    void Awake() override;
};
