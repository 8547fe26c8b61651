#pragma once

#include <memory>
#include <vector>

#include "game/GameManagerParams.h"
#include "game/TileBlueprintAttributes.h"
#include "game/TileResourceRequirement.h"
#include "game/TileSpawnerTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

class Tile;

// Replaces its tile by a blueprint tile. No blueprint exists in this game, so a spawn only
// removes the old tile, with a message.
class TileSpawner : public platform::Behaviour {
public:
    using SpawnType = TileSpawnerSpawnType;
    using TileType = TileSpawnerTileType;

    static constexpr const char* DEBUG_LOG_PREFIX = "[TileSpawner] ";

    // Designer-set.
    platform::Ref<platform::Image> _spawnerIconImg;
    TileType _movementTileType = TileType::Blank;
    TileType _defenceTileType = TileType::Blank;
    TileType _collectionTileType = TileType::Blank;
    std::shared_ptr<GameManagerBlueprintParams> _movementTileBlueprint;
    std::shared_ptr<GameManagerBlueprintParams> _defenceTileBlueprint;
    std::shared_ptr<GameManagerBlueprintParams> _collectionTileBlueprint;
    platform::Ref<Tile> _linkedTile;
    bool ShouldSetupPurchasingForStage_OnSpawn = false;

    Tile* _pTile() const { return _tile.get(); }

    void SpawnTile(SpawnType spawnType, TileType tileType, Tile* spawnTile, bool unlocked);
    // The old tile's object is destroyed at the end of the frame, whatever comes.
    void CreateNewTileFromOld(Tile* spawnTile, platform::GameObject* tileSpawned, bool unlocked,
                              const TileResourceRequirements& tileResources,
                              SpawnType spawnType = SpawnType::None);
    void ChooseTileTypes();
    std::shared_ptr<GameManagerBlueprintParams> BlueprintFromSpawnType(SpawnType spawnType) const;
    std::vector<std::shared_ptr<GameManagerBlueprintParams>> AllBlueprintsFromSpawnType(
        SpawnType spawnType) const;
    // False only for "Magnet" while the stage index is 1 or less.
    static bool IsBluePrintAllowed(const TileBlueprintAttributes* blueprintAttributes);

protected:
    void Awake() override;

private:
    platform::Ref<Tile> _tile;
};
