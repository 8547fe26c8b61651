#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "game/CharacterBase.h"
#include "game/GameManagerParams.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

class AnimationEvents;
class Rope;
class Tent;

// The character the user steers. Its walking behaviour moves it by the joystick over the
// navigation mesh, finds the tile under its feet and pays into the locked tile it faces.
// Beside that it carries a stack of items for the tents, looks for the closest tent every
// second and takes that tent's rope, lines its soldiers up when a battle begins and steers
// the point the battle camera looks at.
class Player : public CharacterBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[Player] ";
    static constexpr float TILE_RAY_DOWN_DIST = 5.0f;
    static constexpr float TILE_RAY_FORWARD_DIST = 1.67f;
    static constexpr float TILE_RAY_FORWARD_RAFT_TO_STATION_DIST = 8.5f;
    // The tiles' layer (6) alone.
    static constexpr int TILE_LAYER_MASK = 64;

    // Only the types of two camera-service statics; the player uses neither.
    enum class PlayerState : std::int32_t { Unknown = 0, Movement = 1 };
    enum class CameraGameState : std::int32_t { Unknown = 0, Movement = 1, Cutscene = 2, Shop = 3 };

    Player();

    // Designer-set.
    platform::Ref<platform::GameObject> _shockEmoji;
    platform::Ref<platform::GameObject> _runText;
    platform::Ref<platform::GameObject> _ahhText;
    platform::Ref<platform::GameObject> _batInHand;
    platform::Ref<platform::GameObject> _batInHandSpiked;
    platform::Ref<platform::GameObject> _batInHandWire;
    platform::Ref<platform::GameObject> _ropeBelt;
    platform::Ref<platform::Transform> _carryPoint;

    // Raised when the player steps onto a tile with another id.
    static platform::Event<>& _OnTileChanged();

    bool _pIsInitialised() const { return _isInitialised; }
    Tile* _pTile() const { return _tileUnderFoot.get(); }
    int _pItemsCarried() const { return static_cast<int>(_carryItems.size()); }
    platform::GameObject* _pLastCarryItem() const;
    float _pStackHeight() const { return _stackHeight; }
    platform::Transform* _pCarryTransform() const { return _carryPoint.get(); }
    bool _pIsRopeAttached() const;
    Tent* _pAssignedTent() const { return _assignedTent.get(); }
    const platform::Vector3& _pFightDir() const { return _teamDir; }
    Tent* _pClosestTent() const { return _closestTent.get(); }
    Rope* _pRope() const { return _rope.get(); }
    const platform::Vector3& _pGroupStartPos() const { return _groupStartPos; }
    float _pCurrentFormationDelayTime() const { return _currentFormationDelayTime; }
    Tile* _pPurchasingTile() const { return _purchasingTile.get(); }
    bool _pHasStartedPurchasing() const { return _hasStartedPurchasing; }

    // Starts the closest-tent search.
    void Init();

    // The walking steps.
    void UpdateLocomotion(float deltaTime) override;
    void UpdateTileUnderFoot() override;
    void UpdateTilePurchasing() override;

    // Tents.
    void UpdateClosestTent();
    void AssignTent(Tent* tent);
    void AssignToClosestTent();
    static Tent* GetClosestTent(const std::vector<Tent*>& tents, const platform::Vector3& from);
    Tent* GetClosestTent(const std::vector<Tent*>& tents) const;
    void OnCaptureTent(Tent* tent);
    void OnEnemyReCaptureTent(Tent* tent);

    // The carried stack, bottom first.
    void AddCarryItem(platform::GameObject* item);
    void RemoveCarryItem(platform::GameObject* item);
    void ResetStack() { _stackHeight = 0.0f; }

    // The rope.
    void AttachRope(Rope* rope);
    void DetachRope();
    void ShowRopeBelt();
    void HideRopeBelt();
    void UpdateAddRopeNodes();

    // Battles.
    void StartGroupFormation();
    void PVPStarted();
    void UpdatePlayerGroup();
    void UpdateStartPVP();
    void UpdatePVPFormationPos();

    platform::Transform* GetTransform() const { return _pTransform(); }
    const platform::Vector3& GetVelocity() const { return _playerSmoothedVel; }
    void OnAttack();
    void EquipBat(bool isEquipped);

    void OnBehaviourStart(BehaviourBase::EBehaviour id) override;
    void OnBehaviourFinish(BehaviourBase::EBehaviour id) override;
    void OnAbortBehaviour(BehaviourBase::EBehaviour id) override;
    void SetMove() override;
    void SetIdle() override;
    void TakeDamage(int damage, CharacterBase* attacker) override;

    void WarpPlayerPos(const platform::Vector3& pos);
    void OnWorldResetBegin();
    void OnWorldResetEnd();
    void ToggleOpeningCutSceneTextActive(bool /*isActive*/) {}

protected:
    void CacheComponents() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StopPurchasing();
    void CheckTileChanged(const Tile* tile) const;
    void ScheduleClosestTentSearch();
    void LayOutFormation();
    void DropMissingCarryItems();
    void OnGameStateChanged(GameManagerEGameState /*state*/) {}

    platform::Vector3 _rotationDirection;
    platform::RaycastHit _hit;
    platform::Vector3 _targetPosition;
    platform::Ref<AnimationEvents> _animationEvents;
    bool _wasAgentEnabledBeforeReset = false;
    platform::Ref<Tile> _purchasingTile;
    platform::Ref<platform::NavMeshAgent> _agent;
    bool _isInitialised = false;
    platform::Ref<Tile> _prevTileUnderFoot;
    platform::Ref<Tile> _lastwalkedTileUnderFoot;
    bool _hasStartedPurchasing = false;
    platform::Ref<Tent> _ropeTent;
    platform::Ref<Tent> _assignedTent;
    std::map<std::pair<int, int>, int> _ropeNodes;
    platform::Ref<Rope> _rope;
    float _stackHeight = 0.0f;
    std::vector<platform::Ref<platform::GameObject>> _carryItems;
    platform::Vector3 _playerSmoothedVel;
    platform::Vector3 currentSmoothedVel;
    platform::Vector3 _groupStartPos;
    platform::Vector3 _teamDir;
    float _currentFormationDelayTime = 0.0f;
    platform::Ref<Tent> _closestTent;
    platform::Vector3 smoothPVPFightVel;
    platform::Ref<platform::GameObject> _prevRopeBackEnd;
    bool _subscribedAttack = false;
};
