/*
 * Holds the state of one land tile, locked or open, and keeps its visuals, saved data and linked
 * tiles in step. Initialise fixes the grid position, loads or derives the state, then applies it
 * through Unlock or Lock; later unlocks go through Unlock too, which also opens nested tiles and
 * raises the events. A tile with a master follows it through the master's unlock event instead of
 * opening by its own requirements. The any-tile events and the tween flag are shared by all tiles.
 */
#include "game/Tile.h"

#include <algorithm>
#include <cmath>

#include "app/CameraManager.h"
#include "foundation/StaticResets.h"
#include "game/FtueController.h"
#include "game/GameManager.h"
#include "game/GroundManager.h"
#include "game/SaveData.h"
#include "game/TileLevelLocked.h"
#include "game/TileLocked.h"
#include "game/TileSpawner.h"
#include "game/TileWorldObstacleManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/text/InvariantText.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

using platform::Ref;
using platform::Vector3;

namespace {

struct Statics {
    platform::Event<Tile*> anyTileUnlocked;
    platform::Event<Tile*, bool> anyTileUnlockedSurvivesLevelLoad;
    float lastUnlockSfxTime = 0.0f;
    bool tweening = false;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

// The camera service reads the tiles' tween flag through this seam.
[[maybe_unused]] const bool s_tweeningHandedToCameras = [] {
    // Runs during static initialisation. The lambda reads the flag at each call, so later changes
    // are seen.
    CameraManager::SetTileTweeningSource([] { return Tile::TWEENING(); });
    return true;
}();

// Halves to even, as the engine's rounding does.
int RoundToGrid(float value) {
    // For example 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

std::string PurchasingLogTail(const Tile& tile) {
    const Vector3 p = tile.transform()->position();
    // A tile without a canvas is logged as not active.
    const platform::GameObject* canvas = tile._lockedCanvas.get();
    return tile._id + " : " + tile.name() + " x:" + platform::InvariantText::ToString(p.x) +
           " z:" + platform::InvariantText::ToString(p.z) +
           " locked active:" + platform::InvariantText::ToString(canvas && canvas->activeSelf());
}

}  // namespace

platform::Event<Tile*>& Tile::_OnAnyTileUnlocked() {
    return S().anyTileUnlocked;
}

platform::Event<Tile*, bool>& Tile::_OnAnyTileUnlocked_SurvivesLevelLoad() {
    return S().anyTileUnlockedSurvivesLevelLoad;
}

float& Tile::_lastUnlockSfxTime() {
    return S().lastUnlockSfxTime;
}

bool& Tile::TWEENING() {
    return S().tweening;
}

void Tile::Awake() {
    // The subscription is paired with the removal in OnDestroy, so the master does not call a
    // destroyed tile.
    if (_masterTile)
        _masterTile->_OnUnlock.Add(
            platform::Delegate<void(bool)>(this, &Tile::OnMasterTileUnlocked));
    _renderers.clear();
    // Inactive children are included, so the locked and the open look are both gathered, along
    // with renderers of nested tiles.
    for (platform::Renderer* r : gameObject()->GetComponentsInChildren<platform::Renderer>(true))
        _renderers.push_back(Ref(r));
    _collider = Ref(GetComponent<platform::BoxCollider>());
    _tileLocked = Ref(GetComponentInChildren<TileLocked>(true));
    _transform = Ref(transform());
    // Shares the editor records until the tile loads its own.
    _runtimeResourceRequirements =
        std::make_shared<std::vector<std::shared_ptr<ResourceRequirement>>>(_resourceRequirements);
    _originalRotation = transform()->rotation();
    RegisterCullingMember();
}

void Tile::OnDestroy() {
    if (_masterTile)
        _masterTile->_OnUnlock.Remove(
            platform::Delegate<void(bool)>(this, &Tile::OnMasterTileUnlocked));
    // Empties the whole shared list when any tile is destroyed, other listeners' entries included.
    // The SurvivesLevelLoad event is left alone, so listeners that must outlast a level's tiles
    // belong there.
    _OnAnyTileUnlocked().Clear();
}

// Built from the grid position and the parent's tag: x 14, z -7 under a parent tagged Land gives
// T-14_-7_Land. Moving the tile or changing that tag gives another key, and the earlier record is
// no longer found.
std::string Tile::_pSaveKey() const {
    std::string tag;
    if (const platform::Transform* parent = transform()->parent()) {
        tag = parent->gameObject()->tag();
    } else if (!_warnedNoParent) {
        _warnedNoParent = true;
        platform::Debug::LogWarning(std::string(DEBUG_LOG_PREFIX) + "Tile '" + name() +
                                        "' has no parent: its save key has no tag",
                                    this);
    }
    return "T-" + std::to_string(_xPos) + "_" + std::to_string(_zPos) + "_" + tag;
}

bool Tile::_pIsUnlocked() const {
    // An inactive tile counts as locked even when its flag says open.
    return gameObject()->activeSelf() && _isUnlocked;
}

void Tile::Initialise(bool load, bool setZXPositionValues) {
    // The second flag also stops the recursion when masters refer to each other in a loop.
    if (_isInitialised || _isInitialising) return;
    _isInitialising = true;
    // The position must be set before loading, as the save key is made from it.
    if (setZXPositionValues) {
        const Vector3 p = transform()->position();
        _xPos = RoundToGrid(p.x);
        _zPos = RoundToGrid(p.z);
    }
    if (load) LoadSavedState();
    if (_spawnedType != TileSpawnerSpawnType::None && _tileSpawner)
        _tileSpawner->SpawnTile(_spawnedType, TileSpawnerTileType::Blank, this, true);
    // Passing false keeps a restored tile from playing effects or updating its world obstacle.
    if (_isUnlocked)
        Unlock(false);
    else
        Lock(true);
    StopPurchasing();
    // Opens a tile that was left locked although nothing remains to be paid.
    TryUnlockOrRefreshUI(false);
    // Just the size matters here; _pBounds supplies the centre at each read.
    _bounds = platform::Bounds(Vector3::zero(), Vector3(14.0f, 14.0f, 14.0f));
    _hasDoneFirstUpdate = true;
    _isInitialised = true;
    _isInitialising = false;
    // Raised last, so listeners find the tile in its final state with both flags settled.
    _OnInitialised.Invoke();
}

void Tile::LoadSavedState() {
    bool unlocked = false;
    TileResourceRequirements stored;
    SaveData* record = GameManager::_pSaveData();
    // A stored record takes precedence over both the master's state and the designer's
    // requirements.
    if (record && record->TryGetLevelTileData(_pSaveKey(), unlocked, stored)) {
        _isUnlocked = unlocked;
        _runtimeResourceRequirements = stored;
        platform::Debug::Log(std::string(DEBUG_LOG_PREFIX) +
                             " Level Tile data loaded: " + _pSaveKey());
        return;
    }
    if (Tile* master = _masterTile.get()) {
        // A master still initialising is a cycle: it is taken as it stands.
        master->Initialise(true, true);
        _isUnlocked = master->_pIsUnlocked();
    } else {
        _isUnlocked = false;
    }
    // Copies the records themselves, not just the pointers, so changes to the running amounts
    // leave the designer's values as they were. Null entries are kept to preserve positions.
    auto copy = std::make_shared<std::vector<std::shared_ptr<ResourceRequirement>>>();
    for (const auto& entry : _resourceRequirements)
        copy->push_back(entry ? std::make_shared<ResourceRequirement>(*entry) : nullptr);
    _runtimeResourceRequirements = copy;
}

void Tile::Purchase() {
    // Tiles with a spawner and ad tiles do not use this purchase path.
    if (_tileSpawner || _isAd) return;
    const bool noRequirements =
        !_runtimeResourceRequirements || _runtimeResourceRequirements->empty();
    // A tile with a master and no requirements has nothing to buy: it opens with the master.
    if (_pIsUnlocked() || (noRequirements && _masterTile)) {
        StopPurchasing();
        return;
    }
    if (_isPurchasing) return;
    _isPurchasing = true;
    // StopPurchasing merely clears the flag. The new number lets a routine from an earlier start
    // be told apart from this one.
    StartCoroutine(PurchaseRoutine(++_purchaseGeneration));
}

void Tile::StopPurchasing() {
    _isPurchasing = false;
    if (FtueController::ShouldShowFtueArrows(false)) FtueController::OnResourceNeeded();
}

void Tile::Unlock(bool duringGameplay) {
    if (duringGameplay) TileWorldObstacleManager::UpdateTileWorldObstacle(this, false);
    _isPurchasingDisabled = false;
    _isPurchasing = false;
    if (TileLocked* locked = _tileLocked.get()) {
        locked->ToggleVisual(false);
        locked->ToggleObstacle(true);
        locked->gameObject()->SetActive(false);
    }
    if (_unlocked) _unlocked->SetActive(true);
    // Four conditions keep effects away from loading: a gameplay unlock, a tile that animates, a
    // finished Initialise and enough time since the level loaded.
    if (duringGameplay && _animateUnlock && _hasDoneFirstUpdate &&
        platform::Time::timeSinceLevelLoad() > INIT_UNLOCK_EFFECT_DELAY)
        PlayUnlockEffects();
    for (Tile* child : gameObject()->GetComponentsInChildren<Tile>(true)) {
        // The search returns this tile too, and without the test Unlock would call itself
        // endlessly. Active tiles already opened by a nested call are skipped.
        if (child == this || child->_pIsUnlocked()) continue;
        child->Unlock(duringGameplay);
    }
    // Set before the refresh and the events, so whoever reacts sees this tile as open.
    _isUnlocked = true;
    GameManager::UpdateAllTileLockedVisuals();
    // The tile's own listeners come first, among them tiles that have it as master, so those open
    // before the shared events announce this one.
    _OnUnlock.Invoke(duringGameplay);
    _OnAnyTileUnlocked().Invoke(this);
    _OnAnyTileUnlocked_SurvivesLevelLoad().Invoke(this, duringGameplay);
}

void Tile::Lock(bool dispayCanvas) {
    if (TileLocked* locked = _tileLocked.get()) {
        locked->gameObject()->SetActive(true);
        // A tile with a master never shows a lock visual of its own.
        locked->ToggleVisual(dispayCanvas && !_masterTile);
    }
    if (_unlocked) _unlocked->SetActive(false);
    _isUnlocked = false;
}

void Tile::TryUnlockOrRefreshUI(bool duringGameplay) {
    // A tile with a master waits for the master's event, whatever its own amounts are.
    if (!_tileLocked || _masterTile) return;
    _tileLocked->Setup(_runtimeResourceRequirements, _tileSpawner.get(), _adIcon.get(), _isAd);
    if (_runtimeResourceRequirements) {
        // One positive amount keeps the tile locked: 0 and 3 stay locked, 0 and 0 open. Null
        // entries count as paid, and a missing or empty list leaves nothing to pay.
        for (const auto& entry : *_runtimeResourceRequirements)
            if (entry && entry->_amount > 0) return;
    }
    // With a spawner the tile does not open here even when nothing is owed.
    if (!_tileSpawner && !_isUnlocked) Unlock(duringGameplay);
}

void Tile::UpdateLockedVisual(bool checkLinked) {
    _neighbours = GameManager::GetTileNeighbours(this);
    // One open tile among the links is enough; they need not all be open. Without links, or when
    // the caller skips the check, the path counts as open.
    if (!checkLinked || _linearTilePathUnlocks.empty()) {
        _linearPathUnlocked = true;
    } else {
        _linearPathUnlocked = false;
        for (const auto& entry : _linearTilePathUnlocks)
            if (entry && entry->_pIsUnlocked()) _linearPathUnlocked = true;
    }
    bool show;
    // An object on land needs just the open path. Ordinary land must also be locked itself and
    // touch an open tile, so locks appear along the edge of the open area.
    if (_isObjectOnLand) {
        show = _linearPathUnlocked;
    } else {
        bool openNeighbour = false;
        for (const auto& n : _neighbours)
            if (n && n->_pIsUnlocked()) openNeighbour = true;
        show = !_pIsUnlocked() && _linearPathUnlocked && openNeighbour;
    }
    if (_tileLocked) _tileLocked->ToggleVisual(show && !_masterTile);
}

void Tile::HideLockedVisual() {
    if (_tileLocked) _tileLocked->ToggleVisual(false);
}

bool Tile::GetLockedVisible() const {
    return _tileLocked && _tileLocked->IsLockedVisualVisible();
}

void Tile::EnablePurchasing(bool updateCanvas) {
    // Returns before touching the flag, so purchasing that was disabled stays disabled until the
    // level is reached.
    if (_levelUpTile && !_levelUpTile->_isLevelUnlocked) return;
    _isPurchasingDisabled = false;
    // The flag has changed by now; a missing canvas skips the display and the log alone.
    if (!_lockedCanvas) return;
    if (updateCanvas) _lockedCanvas->SetActive(true);
    platform::Debug::Log("EnablePurchasing:" + PurchasingLogTail(*this));
}

void Tile::DisablePurchasing(bool updateCanvas) {
    _isPurchasingDisabled = true;
    if (!_lockedCanvas) return;
    if (updateCanvas) _lockedCanvas->SetActive(false);
    platform::Debug::Log("UpdateAllTileLockedVisuals DisablePurchasing:" +
                         PurchasingLogTail(*this));
}

void Tile::UpdateRoundedEdges() {
    // Uses the neighbours gathered by the last UpdateLockedVisual, so that call should come first
    // when tiles have changed.
    if (_groundManager) _groundManager->UpdatePerimeter(_neighbours);
}

bool Tile::IsTileLockShowing() const {
    return _levelUpTile && _levelUpTile->IsLockShowing();
}

bool Tile::IsLevelUnlocked() const {
    // A tile without a level gate counts as unlocked.
    return !_levelUpTile || !_levelUpTile->IsLockShowing();
}

void Tile::Shake(float duration, float strength) {
    platform::Transform* t = transform();
    // A tile already in a tween is left alone, so repeated shakes do not pile up and an unlock
    // animation is not cut short.
    if (_removeTilt || platform::Tweens::IsTweening(t)) return;
    platform::Tweens::Kill(t);
    platform::TransformTweens::ShakeRotation(t, duration, Vector3(strength, strength, strength), 10,
                                             90.0f, true);
    t->localScale(Vector3::one());
}

void Tile::SetSpawnedFromBluePrint(TileSpawnerSpawnType spawnType,
                                   const TileResourceRequirements& tileResources,
                                   bool /*blueprint*/) {
    auto list = std::make_shared<std::vector<std::shared_ptr<ResourceRequirement>>>();
    if (tileResources) {
        for (const auto& entry : *tileResources) {
            if (!entry) {
                list->push_back(nullptr);
                continue;
            }
            auto made = std::make_shared<ResourceRequirement>(*entry);
            // Raises zero or negative amounts to 1. With 0, TryUnlockOrRefreshUI would find
            // nothing owed and could open the tile at once.
            made->_amount = std::max(1, entry->_amount);
            list->push_back(std::move(made));
        }
    }
    // Both lists point to the same new records, so a change through one shows in the other until
    // LoadSavedState replaces the running list.
    _resourceRequirements = *list;
    _runtimeResourceRequirements = list;
    _spawnedFromBluePrint = true;
    _spawnedType = spawnType;
}

void Tile::SetupInherrited(const Tile* srcTile, TileSpawnerSpawnType spawnType,
                           TileSpawnerTileType tileType) {
    // The copied grid position lasts through Initialise when that is called without setting the
    // position values; otherwise the tile's own position replaces it.
    if (srcTile) {
        _id = srcTile->_id;
        _xPos = srcTile->_xPos;
        _zPos = srcTile->_zPos;
    }
    _spawnedType = spawnType;
    _tileType = tileType;
}

void Tile::OverrideResourcesForFtue(const TileResourceRequirements& resourceRequirements) {
    // Shares the caller's list instead of copying it, so later changes to its amounts reach this
    // tile. The designer's list is untouched.
    _runtimeResourceRequirements = resourceRequirements;
}

void Tile::OnMasterTileUnlocked(bool duringGameplay) {
    // The test keeps a tile that is already open from raising its unlock events again.
    if (!_isUnlocked) Unlock(duringGameplay);
}

platform::Bounds Tile::_pBounds() const {
    // Refreshing the centre at each read keeps the box right for a tile that has moved.
    _bounds.center(transform()->position());
    return _bounds;
}

void Tile::RegisterCullingMember() {
    CullingGroupManager::RegisterDynamicCullingMember(this);
}

void Tile::UnRegisterCullingMember() {
    CullingGroupManager::UnRegisterDynamicCullingMember(this);
}

void Tile::SetRenderersEnabled(bool enabled) {
    // The list dates from Awake, so renderers added later are not switched. Each reference is
    // tested because a renderer may have been destroyed since.
    if (!_unlocked) return;
    for (const auto& r : _renderers)
        if (r) r->enabled(enabled);
}

void Tile::OnVisible() {
    SetRenderersEnabled(true);
}

void Tile::OnInvisible() {
    SetRenderersEnabled(false);
}

VEMLAK_REGISTER_TYPE(Tile, "Tile", "Tile") {
    using T = Tile;
    type.Base<platform::Behaviour>()
        .Field("_id", &T::_id)
        .Field("_isObjectOnLand", &T::_isObjectOnLand)
        .Field("_linearTilePathUnlocks", &T::_linearTilePathUnlocks)
        .Field("_resourceRequirements", &T::_resourceRequirements)
        .Field("_tiltMaxAngle", &T::_tiltMaxAngle)
        .Field("_snapToGrid", &T::_snapToGrid)
        .Field("_animateUnlock", &T::_animateUnlock)
        .Field("_isBridge", &T::_isBridge)
        .Field("_masterTile", &T::_masterTile)
        .Field("_tileLocked", &T::_tileLocked)
        .Field("_unlocked", &T::_unlocked)
        .Field("_levelUpTile", &T::_levelUpTile)
        .Field("_unlockedPfx", &T::_unlockedPfx)
        .Field("_spawnedPfx", &T::_spawnedPfx)
        .Field("_lockedCanvas", &T::_lockedCanvas)
        .Field("_removeTilt", &T::_removeTilt)
        .Field("_isAd", &T::_isAd)
        .Field("_adIcon", &T::_adIcon)
        .Field("_tileSpawner", &T::_tileSpawner)
        .Field("_spawnedType", &T::_spawnedType)
        .Field("_bluePrintSpawnType", &T::_bluePrintSpawnType)
        .Field("_tileType", &T::_tileType)
        .Field("_workbenchAttributes", &T::_workbenchAttributes)
        .Field("_groundManager", &T::_groundManager);
}
