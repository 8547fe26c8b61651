/*
 * Swaps one tile for another and works out which tile kinds a spawner offers. SpawnTile passes a
 * null new object to CreateNewTileFromOld, so that path only logs and removes the old tile; a
 * caller with a real object gets it placed, initialised and linked first. ChooseTileTypes reads
 * the tile cached in Awake and asks BlueprintFromSpawnType for each offered kind.
 */
#include "game/TileSpawner.h"

#include <algorithm>

#include "game/GameManager.h"
#include "game/Tile.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tweens.h"

void TileSpawner::Awake() {
    _tile = platform::Ref(GetComponent<Tile>());
}

void TileSpawner::SpawnTile(SpawnType /*spawnType*/, TileType /*tileType*/, Tile* spawnTile,
                            bool unlocked) {
    CreateNewTileFromOld(spawnTile, nullptr, unlocked, nullptr);
}

void TileSpawner::CreateNewTileFromOld(Tile* spawnTile, platform::GameObject* tileSpawned,
                                       bool unlocked, const TileResourceRequirements& tileResources,
                                       SpawnType /*spawnType*/) {
    if (tileSpawned) {
        // The place is read while the old tile still exists; without an old tile the new object
        // stays where it is.
        if (spawnTile) tileSpawned->transform()->position(spawnTile->transform()->position());
        if (Tile* made = tileSpawned->GetComponent<Tile>()) {
            if (unlocked) {
                made->Initialise(true, false);
            } else {
                // A locked tile receives its price list before Initialise runs.
                made->SetSpawnedFromBluePrint(made->_bluePrintSpawnType, tileResources, false);
                made->Initialise(false, false);
                if (_linkedTile) {
                    // Path entries that named the old tile are pointed at its replacement, or they
                    // would refer to an object about to be destroyed.
                    for (auto& entry : _linkedTile->_linearTilePathUnlocks)
                        if (entry == spawnTile) entry = platform::Ref(made);
                }
            }
            if (ShouldSetupPurchasingForStage_OnSpawn)
                made->_OnUnlock.Add(&GameManager::SetupPurchasingForStageOnTileUnlock);
        }
    } else {
        platform::Debug::Log(std::string(DEBUG_LOG_PREFIX) +
                             " SpawnTile, tileSpawned == NULL, Check Gamemanger blueprint lists.");
    }
    if (spawnTile) {
        // Tweens are stopped first so that none goes on writing to a transform that is being
        // destroyed.
        platform::Tweens::Kill(spawnTile->transform());
        platform::Object::Destroy(spawnTile->gameObject());
    }
}

void TileSpawner::ChooseTileTypes() {
    const SpawnType offered = _tile ? _tile->_bluePrintSpawnType : SpawnType::None;
    // An offer of Defence matches Defence alone, All matches the three kinds asked for below, and
    // None, also used when there is no tile, matches nothing.
    auto offers = [offered](SpawnType kind) {
        return offered == kind || offered == SpawnType::All;
    };
    if (offers(SpawnType::Movement)) {
        // The lookup result is stored even when null, which clears a blueprint set earlier, while
        // the tile type changes only if a blueprint was found. The other two kinds follow the same
        // rule.
        _movementTileBlueprint = BlueprintFromSpawnType(SpawnType::Movement);
        if (_movementTileBlueprint) _movementTileType = _movementTileBlueprint->_pTileType;
    }
    if (offers(SpawnType::Defence)) {
        _defenceTileBlueprint = BlueprintFromSpawnType(SpawnType::Defence);
        if (_defenceTileBlueprint) _defenceTileType = _defenceTileBlueprint->_pTileType;
    }
    if (offers(SpawnType::Collection)) {
        _collectionTileBlueprint = BlueprintFromSpawnType(SpawnType::Collection);
        if (_collectionTileBlueprint) _collectionTileType = _collectionTileBlueprint->_pTileType;
    }
}

std::shared_ptr<GameManagerBlueprintParams> TileSpawner::BlueprintFromSpawnType(SpawnType) const {
    return nullptr;
}

std::vector<std::shared_ptr<GameManagerBlueprintParams>> TileSpawner::AllBlueprintsFromSpawnType(
    SpawnType) const {
    return {};
}

bool TileSpawner::IsBluePrintAllowed(const TileBlueprintAttributes* blueprintAttributes) {
    // Null attributes are allowed; the null test has to come first because the name is read
    // through the pointer.
    if (blueprintAttributes && blueprintAttributes->_workbenchName == "Magnet" &&
        GameManager::GetStage() <= 1)
        return false;
    return true;
}

// _tile is left out of the registered fields because Awake fills it.
VEMLAK_REGISTER_TYPE(TileSpawner, "TileSpawner", "TileSpawner") {
    using T = TileSpawner;
    type.Base<platform::Behaviour>()
        .Field("_spawnerIconImg", &T::_spawnerIconImg)
        .Field("_movementTileType", &T::_movementTileType)
        .Field("_defenceTileType", &T::_defenceTileType)
        .Field("_collectionTileType", &T::_collectionTileType)
        .Field("_movementTileBlueprint", &T::_movementTileBlueprint)
        .Field("_defenceTileBlueprint", &T::_defenceTileBlueprint)
        .Field("_collectionTileBlueprint", &T::_collectionTileBlueprint)
        .Field("_linkedTile", &T::_linkedTile)
        .Field("ShouldSetupPurchasingForStage_OnSpawn", &T::ShouldSetupPurchasingForStage_OnSpawn);
}
