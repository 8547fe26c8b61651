#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/CullingGroupManager.h"
#include "game/GlobalDefines.h"
#include "game/TileBlueprintAttributes.h"
#include "game/TileResourceRequirement.h"
#include "game/TileSpawnerTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Sprite.h"

class TileLocked;
class TileLevelLocked;
class TileSpawner;
class GroundManager;

// One 7 x 7 cell of the world with its price, its saved state and its unlock events. A
// locked tile shows its lock canvas; when nothing is left to pay it unlocks, shows its
// land or object, unlocks its child tiles and makes the neighbours recompute their signs.
// The game manager initialises every tile in id order at start-up and keeps the sorted
// list for grid queries and for the save record.
class Tile : public platform::Behaviour, public CullingGroupManager::IDynamicMember {
public:
    using ResourceRequirement = TileResourceRequirement;
    using BlueprintAttributes = TileBlueprintAttributes;

    static constexpr const char* DEBUG_LOG_PREFIX = "[Tile] ";
    static constexpr float SKIN_WIDTH = 0.95f;
    static constexpr float INIT_UNLOCK_EFFECT_DELAY = 5.0f;
    static constexpr float TILT_SPEED = 1.5f;
    static constexpr float TILT_REBOUND_SPEED = 1.0f;

    Tile() = default;

    // Designer-set.
    std::string _id;
    bool _isObjectOnLand = false;
    std::vector<platform::Ref<Tile>> _linearTilePathUnlocks;
    std::vector<std::shared_ptr<ResourceRequirement>> _resourceRequirements;
    float _tiltMaxAngle = 1.0f;
    bool _snapToGrid = true;
    bool _animateUnlock = true;
    bool _isBridge = false;
    platform::Ref<Tile> _masterTile;
    platform::Ref<TileLocked> _tileLocked;
    platform::Ref<platform::GameObject> _unlocked;
    platform::Ref<TileLevelLocked> _levelUpTile;
    platform::Ref<platform::ParticleSystem> _unlockedPfx;
    platform::Ref<platform::GameObject> _spawnedPfx;
    platform::Ref<platform::GameObject> _lockedCanvas;
    bool _removeTilt = false;
    bool _isAd = false;
    platform::Ref<platform::Sprite> _adIcon;
    platform::Ref<TileSpawner> _tileSpawner;
    TileSpawnerSpawnType _spawnedType = TileSpawnerSpawnType::None;
    TileSpawnerSpawnType _bluePrintSpawnType = TileSpawnerSpawnType::None;
    TileSpawnerTileType _tileType = TileSpawnerTileType::Blank;
    std::shared_ptr<BlueprintAttributes> _workbenchAttributes;
    platform::Ref<GroundManager> _groundManager;

    // Set when the tile was made from a blueprint.
    bool _spawnedFromBluePrint = false;

    // Events. _OnAnyTileUnlocked loses every subscriber whenever a tile is destroyed;
    // _OnAnyTileUnlocked_SurvivesLevelLoad keeps them.
    platform::Event<bool> _OnUnlock;
    platform::Event<> _OnInitialised;
    static platform::Event<Tile*>& _OnAnyTileUnlocked();
    static platform::Event<Tile*, bool>& _OnAnyTileUnlocked_SurvivesLevelLoad();

    // Process-wide: game time of the last unlock sound; set by the tile's play-time effects.
    static float& _lastUnlockSfxTime();
    // Whether any tile tweens; nothing sets it, the camera service reads it.
    static bool& TWEENING();

    // One-time set-up: grid position, saved state, lock or unlock, canvas. A tile already
    // initialised, or being initialised (a master cycle), returns at once.
    void Initialise(bool load, bool setZXPositionValues);
    // Starts paying into the tile unless a payment routine already runs; called every frame
    // while the player faces it. Each start pays from speed 1.0 and ends any older routine.
    void Purchase();
    void StopPurchasing();
    void Unlock(bool duringGameplay);
    void Lock(bool dispayCanvas);
    void TryUnlockOrRefreshUI(bool duringGameplay);
    void UpdateLockedVisual(bool checkLinked);
    void HideLockedVisual();
    bool GetLockedVisible() const;
    void EnablePurchasing(bool updateCanvas);
    void DisablePurchasing(bool updateCanvas);
    void UpdateRoundedEdges();
    bool IsTileLockShowing() const;
    bool IsLevelUnlocked() const;
    TileLevelLocked* GetLevelUpTile() const { return _levelUpTile.get(); }
    // A rotation shake, unless tilt is off or a tween already runs on the tile.
    void Shake(float duration, float strength);
    void SetSpawnedFromBluePrint(TileSpawnerSpawnType spawnType,
                                 const TileResourceRequirements& tileResources, bool blueprint);
    void SetupInherrited(const Tile* srcTile, TileSpawnerSpawnType spawnType,
                         TileSpawnerTileType tileType);
    void OverrideResourcesForFtue(const TileResourceRequirements& resourceRequirements);
    void OnMasterTileUnlocked(bool duringGameplay);
    // The icon flights of one payment; the landing refreshes the canvas and may unlock.
    void SendCoin(const platform::Vector3& fromPos);
    void SendResource(const platform::Vector3& fromPos, GlobalDefines::EResourceType resourceType);
    // Makes _spawnedPfx as a child, destroyed 7 s later.
    void SpawnFX();
    void SnapTileToGridAndSetColliderSize();
    Tile* GetRandomUnlockedNeighbourTile(const std::vector<Tile*>* excluedTiles = nullptr) const;
    bool HasValidPathToMasterTile() const;
    bool HasValidPathToTarget(const platform::Vector3& target, int layer) const;
    float _pCurrentAngle() const { return _currentAngle; }

    // Accessors.
    platform::GameObject* _pUnlockedObj() const { return _unlocked.get(); }
    bool _pLandUnlock() const { return !_isObjectOnLand; }
    const std::vector<platform::Ref<Tile>>& _pTilePathUnlocks() const {
        return _linearTilePathUnlocks;
    }
    int _pXPos() const { return _xPos; }
    int _pZPos() const { return _zPos; }
    bool _pIsBridge() const { return _isBridge; }
    // "T-{x}_{z}_" and the parent's tag, computed on every use.
    std::string _pSaveKey() const;
    // The tile's own object is active (activeSelf) and the tile is unlocked.
    bool _pIsUnlocked() const;
    TileSpawnerSpawnType _pSpawnType() const { return _spawnedType; }
    TileSpawnerTileType _pTileType() const { return _tileType; }
    Tile* _pMasterTile() const { return _masterTile.get(); }
    bool _pIsInitialised() const { return _isInitialised; }
    const std::string& _pId() const { return _id; }
    bool _pIsPurchasingDisabled() const { return _isPurchasingDisabled; }
    bool _pDidSpawnFromBlueprint() const { return _spawnedFromBluePrint; }
    const TileResourceRequirements& _pRuntimeResourceRequirements() const {
        return _runtimeResourceRequirements;
    }
    platform::Sprite* _pAdIcon() const { return _adIcon.get(); }
    bool _pIsPurchasing() const { return _isPurchasing; }
    const std::vector<platform::Ref<Tile>>& _pNeighbours() const { return _neighbours; }
    bool _pLinearPathUnlocked() const { return _linearPathUnlocked; }

    // CullingGroupManager::IDynamicMember: the tile registers and is never called.
    platform::Bounds _pBounds() const override;
    bool _pIsVisible() const override { return _isVisible; }
    void _pIsVisible(bool value) override { _isVisible = value; }
    bool _pWasVisible() const override { return _wasVisible; }
    void _pWasVisible(bool value) override { _wasVisible = value; }
    void RegisterCullingMember() override;
    void UnRegisterCullingMember() override;
    void OnVisible() override;
    void OnInvisible() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void LoadSavedState();
    platform::Routine PurchaseRoutine(int generation);
    // One visit of an unpaid entry: grows the speed, pays what the balance allows; true when
    // something was paid.
    bool PayInto(ResourceRequirement& entry, float& speed);
    void OnIconLanded(bool flown, bool coin);
    void PlayUnlockEffects();
    void UpdateTilt(float deltaTime);
    void SetRenderersEnabled(bool enabled);

    platform::Ref<platform::BoxCollider> _collider;
    bool _isUnlocked = false;
    bool _linearPathUnlocked = false;
    int _xPos = 0;
    int _zPos = 0;
    bool _hasDoneFirstUpdate = false;
    bool _isInitialised = false;
    bool _isInitialising = false;
    std::vector<platform::Ref<Tile>> _neighbours;
    bool _isPurchasingDisabled = false;
    platform::Quaternion _originalRotation;
    float _currentAngle = 0.0f;
    bool _isPurchasing = false;
    // Taken by every Purchase start; a routine of an older generation ends at its next pass.
    int _purchaseGeneration = 0;
    TileResourceRequirements _runtimeResourceRequirements;
    std::vector<platform::Ref<platform::Renderer>> _renderers;
    mutable platform::Bounds _bounds;
    platform::Ref<platform::Transform> _transform;
    bool _isVisible = false;
    bool _wasVisible = false;
    mutable bool _warnedNoParent = false;
};
