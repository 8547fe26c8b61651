/*
 * Turns the player's input into movement, tile tracking and tile payment, and ties the character
 * to the game's events. CacheComponents wires up the agent, the attack event and the walking
 * behaviour, and OnDestroy removes the event handlers again. Update runs only the battle steps and
 * the velocity smoothing; the locomotion and tile steps are overrides that it does not call. Both
 * tile steps write their raycast into the shared _hit, so each has to read its result before the
 * other runs. The tile found under foot is also the one that OnAttack shakes.
 */
#include "game/Player.h"

#include <fmt/format.h>

#include <limits>
#include "app/HapticManager.h"
#include "capture/AISpawner.h"
#include "foundation/StaticResets.h"
#include "game/AnimationEvents.h"
#include "game/BehaviourPlayerMoveOnWorld.h"
#include "game/FtueController.h"
#include "game/GameManager.h"
#include "game/GlobalDefines.h"
#include "game/SaveData.h"
#include "game/Tile.h"
#include "platform/core/Debug.h"
#include "platform/core/EnumTable.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

using platform::Debug;
using platform::Ref;
using platform::Vector3;

namespace {
struct PlayerStatics {
    platform::Event<> onTileChanged;
};
}  // namespace

Player::Player() = default;

platform::Event<>& Player::_OnTileChanged() {
    return ResettableStatic<PlayerStatics>().onTileChanged;
}

void Player::CacheComponents() {
    CharacterBase::CacheComponents();
    _animationEvents = Ref(GetComponentInChildren<AnimationEvents>(true));
    // Copied after the base call, so that an agent the base class sets there is picked up.
    _agent = _navMeshAgent;
    // UpdateLocomotion turns the transform from the input; an agent that also rotated it would
    // compete with that.
    if (_agent) _agent->updateRotation(false);
    if (_animationEvents) {
        _animationEvents->_OnAttack.Add(platform::Delegate<void()>(this, &Player::OnAttack));
        // Remembered so that OnDestroy removes the handler only if it was added.
        _subscribedAttack = true;
    }
    GameManager::_OnGameStateChanged().Add(
        platform::Delegate<void(GameManagerEGameState)>(this, &Player::OnGameStateChanged));
    InitialiseAndAddBehaviour<BehaviourPlayerMoveOnWorld>(true);
    _isInitialised = true;
    SaveData* record = GameManager::_pSaveData();
    // A carry limit of 0 counts as not set and becomes 20; a stored 35 stays 35.
    if (record->_data && record->_data->_playerCarryLimit == 0)
        record->_data->_playerCarryLimit = 20;
    EquipBat(false);
}

// Each delegate is rebuilt from the same object and method as in CacheComponents, which is what
// identifies the handler to remove. Handlers left behind would call into a destroyed player.
void Player::OnDestroy() {
    if (_subscribedAttack && _animationEvents)
        _animationEvents->_OnAttack.Remove(platform::Delegate<void()>(this, &Player::OnAttack));
    GameManager::_OnGameStateChanged().Remove(
        platform::Delegate<void(GameManagerEGameState)>(this, &Player::OnGameStateChanged));
    CharacterBase::OnDestroy();
}

void Player::Init() {
    UpdateClosestTent();
}

platform::GameObject* Player::_pLastCarryItem() const {
    // Calling back() on an empty vector is undefined, hence the check.
    return _carryItems.empty() ? nullptr : _carryItems.back().get();
}

void Player::Update() {
    UpdatePlayerGroup();
    UpdateStartPVP();
    if (AISpawner::PVP_ATTACK()) UpdatePVPFormationPos();
    const Vector3 velocity = _agent ? _agent->velocity() : Vector3::zero();
    // currentSmoothedVel is the working state of SmoothDamp and has to survive between frames;
    // resetting it would make the smoothing jerk. The infinite limit means no cap on the change,
    // and without an agent the value eases towards zero.
    _playerSmoothedVel =
        Vector3::SmoothDamp(_playerSmoothedVel, velocity, currentSmoothedVel, 0.5f,
                            std::numeric_limits<float>::infinity(), platform::Time::deltaTime());
}

void Player::UpdateLocomotion(float deltaTime) {
    platform::Transform* t = transform();
    // A disabled agent blocks movement just as the tutorial does, so after SetIdle has switched it
    // off the input is ignored.
    const bool blocked =
        FtueController::_movementBlocked() || !_agent || !_agent->isActiveAndEnabled();
    Vector3 input = Vector3::zero();
    if (!blocked) {
        input = GameManager::_pPlayerInputVector();
        if (input.magnitude() > 0.0f) {
            _rotationDirection = Vector3(input.x, 0.0f, input.z).normalized();
            // Input with only a y part flattens to zero, which gives no direction to look in; the
            // old rotation is then kept.
            if (_rotationDirection != Vector3::zero())
                t->rotation(platform::Quaternion::LookRotation(_rotationDirection, Vector3::up()));
        }
        // The length of the input scales the step: at speed 4 and a frame of 0.02 s, full input of
        // 1 moves 0.08 units and half input 0.04.
        _targetPosition = t->position() + input * (_moveSpeed * deltaTime);
    } else {
        _targetPosition = t->position();
    }
    // The step goes through the agent rather than the transform, which keeps the player on the
    // mesh. The checks are repeated because a blocked player may have no agent, and an enabled one
    // can still be off the mesh.
    if (_agent && _agent->enabled() && _agent->isOnNavMesh()) _agent->nextPosition(_targetPosition);
    // The animator gets the input length, not the speed in units, and 0 while blocked so that the
    // walk does not play on the spot.
    if (_animator)
        _animator->SetFloat(GlobalDefines::Anim().ANIM_MOVE_SPEED,
                            blocked ? 0.0f : input.magnitude());
}

namespace {
Tile* TileOf(const platform::RaycastHit& hit) {
    platform::Collider* c = hit.collider();
    return c ? c->GetComponent<Tile>() : nullptr;
}
}  // namespace

// Starts the ray 3 units above the player with length 5, so for an upright player it ends 2 units
// below the position. When it finds no tile, the last known tile stays in place.
void Player::UpdateTileUnderFoot() {
    platform::Transform* t = transform();
    if (!platform::Physics::Raycast(t->position() + Vector3::up() * 3.0f, -t->up(), _hit,
                                    TILE_RAY_DOWN_DIST, TILE_LAYER_MASK,
                                    platform::QueryTriggerInteraction::Collide))
        return;
    Tile* tile = TileOf(_hit);
    if (!tile) return;
    if (!_prevTileUnderFoot || tile != _prevTileUnderFoot.get()) {
        _tileUnderFoot = Ref(tile);
        // Has to run before _lastwalkedTileUnderFoot is overwritten, because it compares the new
        // tile with that one.
        CheckTileChanged(tile);
        _lastwalkedTileUnderFoot = Ref(tile);
    }
    _prevTileUnderFoot = _tileUnderFoot;
}

// Stays silent for the first tile, for a neighbour with the same id and when leaving RAFT_SOS;
// stepping onto RAFT_SOS from another tile does raise the event.
void Player::CheckTileChanged(const Tile* tile) const {
    const Tile* last = _lastwalkedTileUnderFoot.get();
    if (last && last->_pId() != tile->_pId() && last->_pId() != "RAFT_SOS")
        _OnTileChanged().Invoke();
}

void Player::UpdateTilePurchasing() {
    // A tile that was unlocked since the last pass ends the payment before any new ray is cast.
    if (_purchasingTile && _purchasingTile->_pIsUnlocked()) {
        StopPurchasing();
        return;
    }
    platform::Transform* t = transform();
    const Vector3 position = t->position();
    const Vector3 forward = t->forward();
    if (!platform::Physics::Raycast(position + Vector3::up() * 0.25f, forward, _hit,
                                    TILE_RAY_FORWARD_DIST, TILE_LAYER_MASK,
                                    platform::QueryTriggerInteraction::Collide)) {
        StopPurchasing();
        return;
    }
    Tile* tile = TileOf(_hit);
    if (!tile || tile->_pIsUnlocked() || tile->_pIsPurchasingDisabled()) return;
    // Paying begins no earlier than the second frame that faces a purchasable tile.
    if (!_hasStartedPurchasing) {
        _hasStartedPurchasing = true;
        return;
    }
    // The angle is taken to the tile's centre, not to the point hit. A centre 1 ahead and 1.5 to
    // the side lies at about 56 degrees and stops the payment, even though the ray touches the
    // tile.
    if (Vector3::Angle(forward, tile->transform()->position() - position) > 45.0f) {
        StopPurchasing();
        return;
    }
    if (!tile->GetLockedVisible()) return;
    // Remembered so that StopPurchasing knows which tile to tell; Purchase is called again on each
    // pass that gets this far.
    _purchasingTile = Ref(tile);
    tile->Purchase();
}

// Also runs when nothing is being paid. Clearing the flag makes the next tile wait one pass again.
void Player::StopPurchasing() {
    if (Tile* tile = _purchasingTile.get()) tile->StopPurchasing();
    _purchasingTile.reset();
    _hasStartedPurchasing = false;
}

void Player::OnAttack() {
    if (Tile* tile = _tileUnderFoot.get()) tile->Shake(0.25f, 10.0f);
    GameManager::ShakeCamera(3.0f, 0.25f, 5.0f);
    HapticManager::DoHaptic(eHapticType::LIGHT_IMPACT);
}

void Player::EquipBat(bool isEquipped) {
    // All three are hidden first, so at most one bat shows whatever was equipped before.
    for (const auto* bat : {&_batInHand, &_batInHandSpiked, &_batInHandWire})
        if (*bat) (*bat)->SetActive(false);
    if (!isEquipped) return;
    const SaveData* record = GameManager::_pSaveData();
    const int level = record->_data ? record->_data->_armoryBatLevel : 0;
    if (level < 0) return;
    // Level 0 shows the plain bat, 1 the spiked one and 2 or more the wire one. Missing save data
    // counts as level 0, while a negative level has already returned with no bat.
    const Ref<platform::GameObject>& bat =
        level == 0 ? _batInHand : (level == 1 ? _batInHandSpiked : _batInHandWire);
    if (bat) bat->SetActive(true);
}

void Player::OnBehaviourStart(BehaviourBase::EBehaviour id) {
    CharacterBase::OnBehaviourStart(id);
    Debug::Log(
        fmt::format("{0} OnBehaviourStart :: {1}", DEBUG_LOG_PREFIX, platform::EnumToString(id)));
}

void Player::OnBehaviourFinish(BehaviourBase::EBehaviour id) {
    CharacterBase::OnBehaviourFinish(id);
}

void Player::OnAbortBehaviour(BehaviourBase::EBehaviour id) {
    CharacterBase::OnAbortBehaviour(id);
}

void Player::SetMove() {
    ToggleNavAgent(true);
    if (_animator) _animator->SetBool(GlobalDefines::Anim().ANIM_IDLE_WAIT, false);
}

void Player::SetIdle() {
    ToggleNavAgent(false);
    if (_animator) {
        // Cleared here so that the animator does not keep the last walking speed that
        // UpdateLocomotion wrote.
        _animator->SetFloat(GlobalDefines::Anim().ANIM_MOVE_SPEED, 0.0f);
        _animator->SetBool(GlobalDefines::Anim().ANIM_IDLE_WAIT, true);
    }
}

void Player::TakeDamage(int damage, CharacterBase* attacker) {
    CharacterBase::TakeDamage(damage, attacker);
    Debug::Log(std::string(DEBUG_LOG_PREFIX) + " Take Damage");
}

// The agent is off during the jump, as an active one would pull the transform back towards its own
// position. It is switched on at the end whatever its state was before.
void Player::WarpPlayerPos(const Vector3& pos) {
    ToggleNavAgent(false);
    transform()->position(pos);
    ToggleNavAgent(true);
}

void Player::OnWorldResetBegin() {
    if (_agent && _agent->enabled()) {
        _wasAgentEnabledBeforeReset = true;
        _agent->enabled(false);
    }
}

void Player::OnWorldResetEnd() {
    if (!_wasAgentEnabledBeforeReset || !_agent) return;
    _agent->enabled(true);
    // The agent keeps its own position, so it is matched to where the transform is now.
    _agent->nextPosition(transform()->position());
}

VEMLAK_REGISTER_TYPE(Player, "Player", "Player") {
    using T = Player;
    // The two methods are registered so that they can be found by name; a rename has to keep the
    // string in step with whoever asks for it.
    type.Base<CharacterBase>()
        .Field("_shockEmoji", &T::_shockEmoji)
        .Field("_runText", &T::_runText)
        .Field("_ahhText", &T::_ahhText)
        .Field("_batInHand", &T::_batInHand)
        .Field("_batInHandSpiked", &T::_batInHandSpiked)
        .Field("_batInHandWire", &T::_batInHandWire)
        .Field("_ropeBelt", &T::_ropeBelt)
        .Field("_carryPoint", &T::_carryPoint)
        .Method("UpdateClosestTent", &T::UpdateClosestTent)
        .Method("ShowRopeBelt", &T::ShowRopeBelt);
}
