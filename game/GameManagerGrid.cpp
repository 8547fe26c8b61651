// The game manager's tile grid, purchasing, resource icons and pools, navigation query and
// chest reward. Every grid query is a linear pass over the sorted tiles; a tile that is
// gone reads as none.

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/CurrencyManager.h"
#include "game/GameManager.h"
#include "game/GameManagerState.h"
#include "game/ResourceManager.h"
#include "game/ScreenGame.h"
#include "game/Tile.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMesh.h"

using platform::Ref;
using platform::Vector3;
using EResourceType = GlobalDefines::EResourceType;

namespace {

constexpr int TILE = GlobalDefines::TILE_SIZE;

GameManager* Instance() {
    return GameManagerStatics().instance.get();
}

// Null means that no list has been built yet, which differs from an empty list. The pointer leads
// into the static state, so use it at once and do not keep it.
const std::vector<Ref<Tile>>* Tiles() {
    const auto& tiles = GameManagerStatics().tiles;
    return tiles ? &*tiles : nullptr;
}

// Calls fn for every tile that is still there.
template <typename F>
void ForEachTile(F&& fn) {
    // The pass cannot be stopped early, and the callback must not add to or replace the tile list
    // while it is being walked.
    if (const auto* tiles = Tiles())
        for (const auto& tile : *tiles)
            if (tile) fn(*tile);
}

// The first entry of the type wins. The result is owned by the manager's list, so callers read it
// and do not store it.
const GameManager::ResourceParams* ParamsFor(EResourceType type) {
    GameManager* manager = Instance();
    if (!manager) return nullptr;
    for (const auto& entry : manager->_resourceParams)
        if (entry && entry->_resourceType == type) return entry.get();
    return nullptr;
}

std::string TileText(const Tile* tile) {
    return tile ? tile->name() : std::string("null");
}

}  // namespace

Tile* GameManager::GetTileAtPos(const Vector3& pos) {
    const auto* tiles = Tiles();
    if (!tiles) return nullptr;
    // Snaps to the nearest grid point. With a tile size of 7, x = 10 gives 1.43, rounds to 1 and
    // becomes 7, while x = 11 gives 1.57 and becomes 14. The result is a whole number, so it can
    // be compared exactly with the tile positions.
    const int gx = static_cast<int>(std::nearbyint(pos.x / TILE)) * TILE;
    const int gz = static_cast<int>(std::nearbyint(pos.z / TILE)) * TILE;
    platform::Debug::Log("FindTile: (" + std::to_string(gx) + ", " + std::to_string(gz) + ")");
    for (const auto& tile : *tiles)
        if (tile && tile->_pXPos() == gx && tile->_pZPos() == gz) return tile.get();
    return nullptr;
}

bool GameManager::IsAdjacentTile(const Tile* fromTile, const Tile* toTile) {
    if (!fromTile || !toTile) {
        platform::Debug::LogError(std::string(DEBUG_LOG_PREFIX) +
                                  " IsAdjacentTile null fromTile:[" + TileText(fromTile) +
                                  "] toTile:[" + TileText(toTile) + "]");
        return false;
    }
    const bool sameZ = fromTile->_pZPos() == toTile->_pZPos();
    const bool sameX = fromTile->_pXPos() == toTile->_pXPos();
    return (sameZ && !sameX) || (sameX && !sameZ);
}

std::vector<Ref<Tile>> GameManager::GetTileNeighbours(const Tile* tile) {
    const auto* tiles = Tiles();
    if (!tiles) return {};
    // From here on the result has four slots, and an empty slot marks a side without a tile, so
    // callers may use the index as the direction. They must still allow for the empty vector
    // returned above.
    std::vector<Ref<Tile>> out(4);
    if (!tile) return out;
    // For a tile at (7, 0) the slots stand for (7, 7), (14, 0), (7, -7) and (0, 0), in that order.
    const std::pair<int, int> offsets[4] = {{0, TILE}, {TILE, 0}, {0, -TILE}, {-TILE, 0}};
    for (int i = 0; i < 4; ++i) {
        const int x = tile->_pXPos() + offsets[i].first;
        const int z = tile->_pZPos() + offsets[i].second;
        for (const auto& other : *tiles) {
            if (!other || other.get() == tile) continue;
            if (other->_pXPos() == x && other->_pZPos() == z) {
                out[static_cast<std::size_t>(i)] = other;
                break;
            }
        }
    }
    return out;
}

// Averages the unlocked tiles on the ground plane, with y set to 0. Tiles at (0, 0) and (14, 7)
// give (7, 0, 3.5).
Vector3 GameManager::GetTilesAverageCenter() {
    float x = 0.0f;
    float z = 0.0f;
    int count = 0;
    ForEachTile([&](const Tile& tile) {
        if (!tile._pIsUnlocked()) return;
        const Vector3 p = tile.transform()->position();
        x += p.x;
        z += p.z;
        ++count;
    });
    // Without this check, having no unlocked tile would divide by zero.
    if (count == 0) return Vector3::zero();
    return Vector3(x / static_cast<float>(count), 0.0f, z / static_cast<float>(count));
}

Tile* GameManager::GetNearestUnlockedTile(const Vector3& from) {
    Tile* best = nullptr;
    float bestDistance = 0.0f;
    ForEachTile([&](Tile& tile) {
        if (!tile._pIsUnlocked()) return;
        // Squared distances order the tiles the same way without a square root. Height counts too,
        // and on a tie the earlier tile in the list stays.
        const float d = (tile.transform()->position() - from).sqrMagnitude();
        if (!best || d < bestDistance) {
            best = &tile;
            bestDistance = d;
        }
    });
    return best;
}

// Covers locked and unlocked tiles alike. Without tiles the outputs are all 0 and the result is
// false, so check it before using them.
bool GameManager::GetTilePosRange(int& xPosMinOut, int& zPosMinOut, int& xPosMaxOut,
                                  int& zPosMaxOut) {
    xPosMinOut = zPosMinOut = xPosMaxOut = zPosMaxOut = 0;
    bool any = false;
    ForEachTile([&](const Tile& tile) {
        if (!any) {
            // The first tile sets both ends of the range. Starting from the zeros instead would
            // give a wrong minimum: for tiles at x 7 to 21 it would be 0, not 7.
            xPosMinOut = xPosMaxOut = tile._pXPos();
            zPosMinOut = zPosMaxOut = tile._pZPos();
            any = true;
            return;
        }
        xPosMinOut = std::min(xPosMinOut, tile._pXPos());
        xPosMaxOut = std::max(xPosMaxOut, tile._pXPos());
        zPosMinOut = std::min(zPosMinOut, tile._pZPos());
        zPosMaxOut = std::max(zPosMaxOut, tile._pZPos());
    });
    return any;
}

bool GameManager::GetTileRowColumn(const Tile* tile, int& rowIdxOut, int& columnIdxOut) {
    rowIdxOut = columnIdxOut = 0;
    int xMin = 0, zMin = 0, xMax = 0, zMax = 0;
    if (!tile || !GetTilePosRange(xMin, zMin, xMax, zMax)) return false;
    // Columns count up from the lowest x and rows count down from the highest z. With xMin -7 and
    // zMax 14, the tile at (7, 0) is in column 2, row 2.
    columnIdxOut = (tile->_pXPos() - xMin) / TILE;
    rowIdxOut = (zMax - tile->_pZPos()) / TILE;
    return true;
}

Tile* GameManager::GetTileById(const std::string& id) {
    Tile* found = nullptr;
    ForEachTile([&](Tile& tile) {
        // The first tile with the id is kept if several share it.
        if (!found && tile._id == id) found = &tile;
    });
    return found;
}

bool GameManager::GetTileHasSpawnedByID(const std::string& id) {
    bool found = false;
    ForEachTile([&](const Tile& tile) {
        // Unlike GetTileById, this looks at each tile with the id, so one unlocked tile among
        // duplicates is enough.
        if (tile._id == id && tile._pIsUnlocked()) found = true;
    });
    return found;
}

Tile* GameManager::GetRandomBlankTile() {
    std::vector<Tile*> blank;
    ForEachTile([&](Tile& tile) {
        // A tile counts as blank when it is unlocked and its _pLandUnlock() is set.
        if (tile._pIsUnlocked() && tile._pLandUnlock()) blank.push_back(&tile);
    });
    if (blank.empty()) return nullptr;
    return blank[static_cast<std::size_t>(
        platform::Random::Range(0, static_cast<int>(blank.size())))];
}

int GameManager::NumTilesUnlocked() {
    int count = 0;
    ForEachTile([&](const Tile& tile) {
        if (tile._pIsUnlocked()) ++count;
    });
    return count;
}

void GameManager::EnableAllTilesForPurchasing() {
    ForEachTile([](Tile& tile) { tile.EnablePurchasing(true); });
}

// The ids replace the whole selection: tiles not named are switched off, an empty list switches
// all of them off, and an unknown id has no effect.
void GameManager::EnableTilesForPurchasing(const std::vector<std::string>& ids) {
    ForEachTile([&](Tile& tile) {
        if (std::find(ids.begin(), ids.end(), tile._id) != ids.end())
            tile.EnablePurchasing(true);
        else
            tile.DisablePurchasing(true);
    });
}

// The stage plays no part in the choice: this and the two tile-unlock variants below open each
// tile, and the variants ignore their flag.
void GameManager::SetupPurchasingForStage() {
    EnableAllTilesForPurchasing();
}

void GameManager::SetupPurchasingForStageOnTileUnlock(bool /*unlockedDuringGameplay*/) {
    EnableAllTilesForPurchasing();
}

void GameManager::EnableAllTilesForPurchasingOnTileUnlock(bool /*unlockedDuringGameplay*/) {
    EnableAllTilesForPurchasing();
}

void GameManager::UpdateAllTileLockedVisuals() {
    ForEachTile([](Tile& tile) { tile.UpdateLockedVisual(true); });
    // A separate pass, so that no tile's edges are rounded while tiles later in the list still
    // have their old locked visual.
    ForEachTile([](Tile& tile) { tile.UpdateRoundedEdges(); });
}

void GameManager::ToggleAllTileLockedVisuals(bool isShown) {
    // Calls made before the game is initialised are dropped, not remembered. Showing goes through
    // the full update, so the edges are refreshed as well.
    if (!_pIsInitialised() || !Tiles()) return;
    if (isShown)
        UpdateAllTileLockedVisuals();
    else
        ForEachTile([](Tile& tile) { tile.HideLockedVisual(); });
}

platform::Sprite* GameManager::GetResourceIcon(EResourceType resourceType) {
    const ResourceParams* entry = ParamsFor(resourceType);
    return entry ? entry->_icon.get() : nullptr;
}

// Null means that there is no entry for the type or that its entry has no pool. Hand the object
// back with the same type, since the type alone picks the pool it returns to.
platform::GameObject* GameManager::AllocateResourceFromPool(EResourceType resourceType) {
    const ResourceParams* entry = ParamsFor(resourceType);
    return entry && entry->_templatePool ? entry->_templatePool->AllocateFromPool() : nullptr;
}

void GameManager::ReturnResourceToPool(EResourceType resourceType, platform::GameObject* obj) {
    const ResourceParams* entry = ParamsFor(resourceType);
    if (entry && entry->_templatePool) entry->_templatePool->ReturnToPool(Ref(obj));
}

// Coins are the one currency with an icon here. It comes from the HUD, so it is null while there
// is no HUD.
platform::Sprite* GameManager::GetCurrencyIcon(GlobalDefines::ECurrencyType currencyType) {
    if (currencyType != GlobalDefines::ECurrencyType::COIN) return nullptr;
    ScreenGame* hud = ScreenGame::_pInstance();
    return hud ? hud->GetCurrencySprite() : nullptr;
}

DirectionArrow* GameManager::GetDirectionArrow() {
    return GameManagerStatics().directionArrow.get();
}

bool GameManager::TryGetValidPositionOnNavMesh(const Vector3& fromPos, float maxDistance, int layer,
                                               Vector3& validPos) {
    // Written before the query, so a failed call leaves the origin here. The caller must not pass
    // the same variable as fromPos, or the search would start from the origin.
    validPos = Vector3::zero();
    platform::NavMeshHit hit;
    if (platform::NavMesh::SamplePosition(fromPos, hit, maxDistance, layer)) {
        validPos = hit.position;
        return true;
    }
    platform::Debug::LogWarning(std::string(DEBUG_LOG_PREFIX) +
                                " GetValidPositionOnNavMesh - Unable to find a valid position on "
                                "NavMesh");
    return false;
}

// A beacon chest gives coins. Any other chest names the first resource the player is short of, or
// else a random required one. Just the kind is chosen here; no amount is set.
GlobalDefines::Reward GameManager::GetChestReward(const Vector3& /*rewardedPos*/,
                                                  bool isBeaconChest) {
    GlobalDefines::Reward reward;
    reward.rewardType = isBeaconChest ? GlobalDefines::ERewardType::SOS_BEACON_COINS
                                      : GlobalDefines::ERewardType::RESOURCE;
    if (isBeaconChest) {
        reward.currencyType = GlobalDefines::ECurrencyType::COIN;
        return reward;
    }
    // A vector keeps the resources in the order first met, by tile and then by requirement, and
    // that order decides which shortage is rewarded first.
    std::vector<std::pair<EResourceType, int>> totals;
    ForEachTile([&](const Tile& tile) {
        if (!tile.GetLockedVisible() || !tile._pRuntimeResourceRequirements()) return;
        for (const auto& req : *tile._pRuntimeResourceRequirements()) {
            if (!req) continue;
            auto it = std::find_if(totals.begin(), totals.end(),
                                   [&](const auto& t) { return t.first == req->_resourceType; });
            if (it == totals.end())
                totals.emplace_back(req->_resourceType, req->_amount);
            else
                it->second += req->_amount;
        }
    });
    for (const auto& [type, total] : totals) {
        // Coins are held by the coin balance, not the resource counts.
        const int held = type == EResourceType::COIN ? CurrencyManager::_pCoins()
                                                     : ResourceManager::GetResourceCount(type);
        // The comparison uses the sum over the tiles whose lock is showing. If two of them need 30
        // and 20 wood and the player holds 40, wood is chosen, although 40 would cover either tile
        // alone.
        if (held < total) {
            reward.resourceType = type;
            return reward;
        }
    }
    // Reached when nothing is short. This pass takes in the requirements of all tiles, whether or
    // not their lock shows, and lists each kind once so that a kind needed by many tiles is no
    // likelier to be drawn.
    std::vector<EResourceType> kinds;
    ForEachTile([&](const Tile& tile) {
        if (!tile._pRuntimeResourceRequirements()) return;
        for (const auto& req : *tile._pRuntimeResourceRequirements())
            if (req && std::find(kinds.begin(), kinds.end(), req->_resourceType) == kinds.end())
                kinds.push_back(req->_resourceType);
    });
    // Wood is the answer when no tile has requirements, which also avoids drawing from an empty
    // list.
    reward.resourceType = kinds.empty() ? EResourceType::WOOD
                                        : kinds[static_cast<std::size_t>(platform::Random::Range(
                                              0, static_cast<int>(kinds.size())))];
    return reward;
}
