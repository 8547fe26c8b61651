#include "capture/FakePVPLeaderAI.h"

#include <algorithm>
#include <cmath>

#include "capture/AISpawner.h"
#include "capture/BattleAI.h"
#include "capture/MovementAI.h"
#include "foundation/StaticResets.h"
#include "game/GameManager.h"
#include "game/GlobalDefines.h"
#include "game/Player.h"
#include "game/SpeechBubble.h"
#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/math/EaseCurves.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Text.h"

using platform::EaseCurves;
using platform::Random;
using platform::Vector3;
using platform::WaitForSeconds;

namespace {
// An absolute world height, not an offset from the spawn point.
constexpr float DROP_IN_HEIGHT = 2.382f;
constexpr float SLOT_GAP = 3.5f;
constexpr float SINK_DEPTH = 2.0f;
// Taken off a timer that starts at 1, so the sinking lasts about 1 / 0.618 = 1.6 seconds.
constexpr float SINK_RATE = 0.618f;

struct LeaderState {
    platform::Ref<FakePVPLeaderAI> instance;
};
// The one access point to the registered leader; the reference can be empty, so readers test it.
LeaderState& State() {
    return ResettableStatic<LeaderState>();
}

float GroupDistanceScale() {
    GameManager* manager = GameManager::_pInstance();
    return manager ? manager->_pGroupDistanceScale() : 1.0f;
}
}  // namespace

FakePVPLeaderAI* FakePVPLeaderAI::_pInstance() {
    return State().instance.get();
}

// Null while no leader is registered, so a caller must check before using or comparing it.
platform::Transform* FakePVPLeaderAI::GetTransform() {
    FakePVPLeaderAI* leader = _pInstance();
    return leader ? leader->transform() : nullptr;
}

// Becomes true when the leader is sent off screen, before it is dead. No leader reads as false.
bool FakePVPLeaderAI::IsSetToDie() {
    FakePVPLeaderAI* leader = _pInstance();
    return leader && leader->_isSetToDie;
}

// The first leader keeps the registration; a second one does not replace it while it exists.
void FakePVPLeaderAI::Awake() {
    if (!State().instance) State().instance = platform::Ref(this);
}

void FakePVPLeaderAI::OnDestroy() {
    // Tested so that destroying an unregistered leader does not clear the registration of another.
    if (State().instance.get() == this) State().instance = {};
}

void FakePVPLeaderAI::Start() {
    _skinnedMeshRend =
        platform::Ref(gameObject()->GetComponentInChildren<platform::Renderer>(true));
    if (platform::Renderer* body = _skinnedMeshRend.get())
        _mainMaterial = platform::Ref(body->material());
    // Without a renderer there may be no material, and the colour steps below need one.
    if (!_mainMaterial) {
        platform::Debug::Log("FakePVPPlayer " + gameObject()->name() + " MATERIAL = NULL", this);
        return;
    }
    if (_skinnedMeshRend) _baseMainMaterialColor = _mainMaterial->color();
    _mainMaterial->color(_baseMainMaterialColor);
}

// Places the leader and arms the drop-in; it is not ready to act until UpdateDropIn sets _spawned.
// The agent is stopped first so that it does not steer during the animation.
void FakePVPLeaderAI::SpawnPVPPlayer(const Vector3& pos, int id, const platform::Color& teamColor,
                                     const std::string& playerName, int xpReward, int cashReward) {
    if (_navMeshAgent) _navMeshAgent->isStopped(true);
    _id = id;
    SetColor(teamColor);
    SetPlayerName(playerName);
    _xpReward = xpReward;
    _cashReward = cashReward;
    // Warp moves the agent's own position along with the object, so that it does not pull the
    // transform back to where it was.
    if (_navMeshAgent) _navMeshAgent->Warp(pos);
    transform()->position(pos);
    // Its height serves as ground level for both halves of the drop-in.
    _startSpawnPos = pos;
    _spawnAnimTime = 1.0f;
    // The leader's own maximum: the first leader may be gone by now.
    _maxHealth = 100;
    _health = _maxHealth;
    if (_animator) _animator->Play("Spawn", 0, 0.162f);
    gameObject()->SetActive(true);
    if (_debugSphereRend) _debugSphereRend->enabled(false);
}

// The material gets the alpha as given, while the remembered colour is forced opaque.
void FakePVPLeaderAI::SetColor(const platform::Color& color) {
    if (platform::Material* material = _mainMaterial.get()) material->color(color);
    _color = platform::Color(color.r, color.g, color.b, 1.0f);
}

void FakePVPLeaderAI::SetPlayerName(const std::string& name) {
    _playerName = name;
    if (platform::Text* label = _playerNameText.get()) label->text(name);
}

// Strike clears _attemptingToAttack, so this turns false as soon as the blow lands.
bool FakePVPLeaderAI::isAttacking() const {
    return !_isDead && _isPartOfAiGroup && _nearestEnemy && _attemptingToAttack;
}

float FakePVPLeaderAI::GetAttentionTimer() const {
    return Random::Range(_attentionTimerMin, _attentionTimerMax);
}

void FakePVPLeaderAI::SetGroupTargetPlayer() {
    if (_isDead) return;
    if (Player* player = KnownPlayer()) _groupTargetTransform = platform::Ref(player->transform());
}

// --- Per frame ---

void FakePVPLeaderAI::Update() {
    const float dt = platform::Time::deltaTime();
    UpdateLabel();
    if (_deathAnimTime > 0.0f) {
        // The timer runs from 1 down to 0, so the curve is played backwards and b falls from 1 to
        // 0. At b = 0.25 the leader is 1.5 units below _deathPos.
        const float b = EaseCurves::OutBounce(_deathAnimTime, 1.0f);
        _deathAnimTime -= SINK_RATE * dt;
        transform()->position(_deathPos * b +
                              (_deathPos + Vector3::down() * SINK_DEPTH) * (1.0f - b));
        if (_deathAnimTime <= 0.0f) {
            _deathAnimTime = 0.0f;
            RemoveSelfAndCleanUp();
            // The object is on its way out, so the rest of the frame's work is skipped.
            return;
        }
    }
    if (_nextAnimalAttackCooldown > 0.0f)
        _nextAnimalAttackCooldown = std::max(0.0f, _nextAnimalAttackCooldown - dt);
}

void FakePVPLeaderAI::UpdateLabel() {
    platform::Text* label = _playerNameText.get();
    platform::Camera* camera = platform::Camera::main();
    if (!label) return;
    bool onScreen = false;
    if (camera) {
        const Vector3 v = camera->WorldToViewportPoint(label->transform()->position());
        // Viewport x and y run from 0 to 1 across the screen. The z test is needed because a point
        // behind the camera can also project into that range.
        onScreen = v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f && v.z > 0.0f;
    }
    label->gameObject()->SetActive(onScreen);
    // onScreen can be true only if a camera was found, so the camera needs no second check. Using
    // the camera's forward direction keeps the text parallel to the view and readable.
    if (onScreen)
        label->transform()->rotation(
            platform::Quaternion::LookRotation(camera->transform()->forward()));
}

void FakePVPLeaderAI::LateUpdate() {
    const float dt = platform::Time::deltaTime();
    Player* player = KnownPlayer();
    if (AISpawner::PVP_ATTACK() && player) {
        const Vector3 to = player->transform()->position() - transform()->position();
        // A zero vector has no direction to look along. Otherwise the turn covers a share of the
        // remaining angle, about 7% per frame at 60 frames a second.
        if (to.sqrMagnitude() > 0.0f)
            transform()->rotation(platform::Quaternion::Slerp(
                transform()->rotation(), platform::Quaternion::LookRotation(to), 4.0f * dt));
    }
    UpdateDropIn(dt);
    // The search repeats each frame until a player exists. The group target is filled in on a
    // later frame, and one that is already set is kept.
    if (!_humanPlayer) {
        _humanPlayer = platform::Ref(platform::World::Current().FindObjectOfType<Player>());
    } else if (!_groupTargetTransform) {
        SetGroupTargetPlayer();
    }
}

// Two phases share one timer: a rise from the ground lasting half a second, then a fall lasting a
// quarter. Each runs the timer from 1 to 0, at 2 and 4 per second.
void FakePVPLeaderAI::UpdateDropIn(float dt) {
    if (!(_spawnAnimTime > 0.0f) || _isDead) return;
    const float ground = _startSpawnPos.y;
    Vector3 p = transform()->position();
    if (!_hasFinishedSpawnInTransition) {
        _playedSpawnFX = true;
        _spawnAnimTime -= 2.0f * dt;
        // Clamping the timer at 0 keeps the curve's input at 1 when a long frame overshoots the
        // end.
        const float e = EaseCurves::OutExpo(1.0f - std::max(0.0f, _spawnAnimTime), 1.0f);
        p.y = platform::Mathf::Lerp(ground, DROP_IN_HEIGHT, e);
        transform()->position(p);
        if (_spawnAnimTime <= 0.0f) {
            // Rearmed for the fall; left at 0, the guard at the top would end the drop-in in
            // mid-air.
            _spawnAnimTime = 1.0f;
            _hasFinishedSpawnInTransition = true;
        }
        return;
    }
    _spawnAnimTime -= 4.0f * dt;
    const float a = EaseCurves::InQuad(1.0f - std::max(0.0f, _spawnAnimTime), 1.0f);
    p.y = platform::Mathf::Lerp(DROP_IN_HEIGHT, ground, a);
    transform()->position(p);
    if (_spawnAnimTime <= 0.0f) {
        _spawnAnimTime = 0.0f;
        // Opens the gate that the walking routines wait on, so it is set before Brain starts. The
        // spawner's busy mark is released at the same moment.
        _spawned = true;
        AISpawner::BUSY_SPAWNING() = false;
        if (_navMeshAgent) _navMeshAgent->isStopped(false);
        platform::Debug::Log("PVP " + gameObject()->name() + " BRAIN STARTED", this);
        StartCoroutine(Brain());
        if (_animator) _animator->Play("Idle");
    }
}

// --- Slot geometry ---

float FakePVPLeaderAI::AngleDegFromGroupSize() const {
    // Fixed steps by group size: up to 4 members use quarter turns, 5 to 8 use 51 degrees, which
    // fits 7 slots on a ring, and larger groups use the golden angle.
    const int n = AISpawner::GetGroupSize();
    if (n < 5) return 90.0f;
    if (n <= 8) return 51.0f;
    return 137.5f;
}

float FakePVPLeaderAI::RadiusNearTargetInGroup(float c, float angleDeg, float gap) const {
    Player* player = KnownPlayer();
    const bool targetIsPlayer = player && _groupTargetTransform.get() == player->transform();
    const float base = targetIsPlayer ? GroupDistanceScale() + gap : 2.25f;
    // Both lower limits of 1 keep the divisions from hitting zero. In a group of 6, 360 / 51 gives
    // 7 slots, so ids 0 to 6 are on ring 0 and id 7 starts ring 1.
    const int slots = std::max(1, 360 / std::max(1, static_cast<int>(angleDeg)));
    return base + static_cast<float>(_id / slots) * c;
}

Vector3 FakePVPLeaderAI::PositionNearTargetInTheGroup() {
    platform::Transform* target = _groupTargetTransform.get();
    if (!target) return _lastPosInGroup;
    const float a = AngleDegFromGroupSize();
    float b = a * static_cast<float>(_id);
    Player* player = KnownPlayer();
    if (player && target == player->transform()) {
        const float yaw = player->transform()->localEulerAngles().y;
        // For id 2 in a group of 4 the slot starts at 180. With the player facing 90, the point
        // behind is at 270, so the slot moves 45 degrees to 225.
        if (platform::Mathf::DeltaAngle(yaw, b) < 180.0f)
            b = platform::Mathf::MoveTowardsAngle(b, yaw + 180.0f, 45.0f);
    }
    const float n = static_cast<float>(AISpawner::GetGroupSize());
    const float r = RadiusNearTargetInGroup(_crowdSpreadFrac + std::sqrt(n) * 0.0125f, a, SLOT_GAP);
    const float rad = b * platform::Mathf::Deg2Rad;
    const Vector3 slot = target->position() + Vector3(std::sin(rad), 0.0f, std::cos(rad)) * r;
    // Stored without jitter, as the fallback for a call made after the target is gone.
    _lastPosInGroup = slot;
    const float j = Random::value() + Random::value() - 1.0f;
    return slot + Vector3(j, 0.0f, j);
}

float FakePVPLeaderAI::DistFromGroupTarget() const {
    platform::Transform* target = _groupTargetTransform.get();
    if (!KnownPlayer() || !target) return AISpawner::PVP_ATTACK() ? 0.0f : 1e6f;
    return Vector3::Distance(transform()->position(), target->position());
}

bool FakePVPLeaderAI::IsNearTarget(bool predict) const {
    Player* player = KnownPlayer();
    if (!player) return false;
    const float a = AngleDegFromGroupSize();
    // For a target other than the player the leader may stand up to 1 unit outside its ring: on
    // ring 0 that means closer than 2.25 + 1 = 3.25.
    if (_groupTargetTransform.get() != player->transform())
        return DistFromGroupTarget() - 1.0f < RadiusNearTargetInGroup(0.125f, a, SLOT_GAP);
    // The player's speed counts as extra distance, so a faster player must be closer to pass the
    // test.
    const float v = player->GetVelocity().magnitude();
    return DistFromGroupTarget() + (predict ? 15.0f : 2.0f) * v * 0.5f <=
               RadiusNearTargetInGroup(0.5f, a, SLOT_GAP) + 0.75f &&
           v > 1.0f;
}

// Returns world zero when no walkable point is found. Callers cannot tell that from a real result,
// so they judge the point by its distance to the player.
Vector3 FakePVPLeaderAI::RandomNavmeshLocation(float radius, bool moveToPlayer) const {
    Player* player = KnownPlayer();
    const Vector3 centre =
        moveToPlayer && player ? player->transform()->position() : transform()->position();
    platform::NavMeshHit hit;
    if (platform::NavMesh::SamplePosition(centre + Random::insideUnitSphere() * radius, hit, radius,
                                          platform::NavMesh::AllAreas))
        return hit.position;
    return Vector3::zero();
}

bool FakePVPLeaderAI::WalkTo(const Vector3& point) {
    return _movementAi && _movementAi->SetDestination(point);
}

// False without a movement AI, so the waiting loops built on it end instead of hanging.
bool FakePVPLeaderAI::IsShortOfDestination() const {
    return _movementAi && !_movementAi->HasReachedDestination();
}

// --- Routines ---

platform::Routine FakePVPLeaderAI::Brain() {
    // Starts a new walk only when no roam or walk is under way, so it can tick often without
    // stacking routines.
    while (!_isDead) {
        if (_groupTargetTransform && !IsNearTarget(false) && !_isRoaming && !_isWalkingToTarget)
            ChooseMoveDest();
        // An attacking leader waits longer the higher its id: id 4 waits 1 second. Otherwise
        // distance shortens the pause, from 1.25 seconds beside the target to 0.75 at 5 units and
        // 0.25 from 10 units on.
        co_await WaitForSeconds{_attemptingToAttack
                                    ? 0.5f + static_cast<float>(_id) * 0.125f
                                    : 1.25f - std::min(1.0f, DistFromGroupTarget() * 0.1f)};
    }
}

void FakePVPLeaderAI::ChooseMoveDest() {
    if (!_spawned || _isFindingGroupTarget || _isDead) return;
    // Drops a pending delayed call of this method, since the choice is being made now.
    CancelInvoke("ChooseMoveDest");
    // Must come before the routine starts, because a value left from the last walk would end it on
    // its first pass.
    _hasValidTargetFollowDest = false;
    if (!_isWalkingToTarget) StartCoroutine(MoveToPVPTarget());
}

platform::Routine FakePVPLeaderAI::MoveToPVPTarget() {
    while (true) {
        if (_hasValidTargetFollowDest) {
            _isWalkingToTarget = false;
            co_return;
        }
        Player* player = KnownPlayer();
        if (!player || !_spawned) {
            co_await WaitForSeconds{0.25f};
            continue;
        }
        Vector3 point;
        // Ten tries at most; if none is close enough, the last point is used anyway.
        for (int i = 0; i < 10; ++i) {
            const bool aroundPlayer = Random::value() < 1.0f;
            // Averaging two draws favours the middle of the range: 0.2 and 0.6 give a radius of
            // 5.6.
            const float radius =
                aroundPlayer ? (Random::value() + Random::value()) * 0.5f * 14.0f : 28.0f;
            point = RandomNavmeshLocation(radius, aroundPlayer);
            // Needed even with a radius up to 14, because the navmesh sample may lie up to one
            // more radius away from the random point.
            if (Vector3::Distance(point, player->transform()->position()) <= 14.0f) break;
        }
        _isWalkingToTarget = true;
        WalkTo(point);
        // A time limit, so that a blocked path cannot hold the routine. Speed 4 at 10 units from
        // the group target allows 0.8 seconds; without an agent it is 0 and the wait is skipped.
        float walkTime =
            (_navMeshAgent ? _navMeshAgent->speed() : 0.0f) * DistFromGroupTarget() * 0.02f;
        while (IsShortOfDestination() && walkTime > 0.0f) {
            co_yield nullptr;
            walkTime -= platform::Time::deltaTime();
        }
        // Set whether the point was reached or time ran out. After the pauses the loop exits and
        // clears _isWalkingToTarget, which lets Brain choose again.
        _hasValidTargetFollowDest = true;
        co_await WaitForSeconds{GetAttentionTimer()};
        co_await WaitForSeconds{0.25f};
    }
}

// Walks to the leader's slot within a time limit, then judges the result. A forced walk keeps
// re-aiming at the moving target, while an unforced one heads for a single point.
platform::Routine FakePVPLeaderAI::MoveToGroupTarget(bool force) {
    while (true) {
        if (_hasValidTargetFollowDest) {
            _isWalkingToTarget = false;
            co_return;
        }
        if (!KnownPlayer() || !_spawned) {
            co_await WaitForSeconds{0.125f};
            continue;
        }
        WalkTo(PositionNearTargetInTheGroup());
        float walkTime =
            (_navMeshAgent ? _navMeshAgent->speed() : 0.0f) * DistFromGroupTarget() * 0.025f;
        while (IsShortOfDestination() && walkTime > 0.0f) {
            if (force && _spawned) {
                if (_groupTargetTransform) WalkTo(PositionNearTargetInTheGroup());
                co_await WaitForSeconds{0.332f};
                // Matches the wait above, so that both branches use up the limit in real seconds.
                walkTime -= 0.332f;
            } else {
                co_yield nullptr;
                walkTime -= platform::Time::deltaTime();
            }
        }
        if (IsNearTarget(force)) {
            if (AISpawner::PVP_ATTACK()) {
                // Strike refuses to act while this is set, so it must be cleared before the attack
                // call.
                _hasAttacked = false;
                if (_isPartOfAiGroup)
                    AttackPlayerPVPEnemy();
                else
                    AttackEnemy();
            }
            StartCoroutine(EmojiPositive());
            _hasValidTargetFollowDest = true;
        } else {
            // The target was missed: a search starts alongside, and after the pauses this loop
            // walks to a fresh slot.
            _isFindingGroupTarget = false;
            StartCoroutine(FindGroupTarget());
            StartCoroutine(EmojiRoam());
        }
        co_await WaitForSeconds{GetAttentionTimer()};
        co_await WaitForSeconds{0.125f};
    }
}

// While it runs, _isFindingGroupTarget makes ChooseMoveDest return early, so Brain cannot start a
// competing walk.
platform::Routine FakePVPLeaderAI::FindGroupTarget() {
    _isFindingGroupTarget = true;
    while (true) {
        if (_knowsGroupTargetLocation) {
            _isFindingGroupTarget = false;
            co_return;
        }
        if (KnownPlayer() && _spawned) {
            if (IsNearTarget(false)) {
                _knowsGroupTargetLocation = true;
                StartCoroutine(EmojiPositive());
            } else if (!_isRoaming && Random::value() < 0.382f) {
                _isRoaming = true;
                if (_roamCount > 0) StartCoroutine(EmojiRoam());
                StartCoroutine(Roam());
            } else if (!_isWalkingToTarget) {
                // Set here, ahead of the routine, because this flag is what stops the next pass
                // from starting a second walk.
                _isWalkingToTarget = true;
                // Makes a Roam still in progress finish at its next pass, leaving the walk to the
                // new routine.
                _hasValidRoamAreaDest = true;
                StartCoroutine(MoveToGroupTarget(false));
            }
            co_await WaitForSeconds{GetAttentionTimer() * 0.125f};
            co_await WaitForSeconds{0.25f};
        } else {
            co_await WaitForSeconds{0.25f};
        }
    }
}

// The same search as FindGroupTarget without the random roaming. Both use _isFindingGroupTarget,
// so either one holds off ChooseMoveDest.
platform::Routine FakePVPLeaderAI::FindFollowerPVPTarget() {
    _isFindingGroupTarget = true;
    while (true) {
        if (_knowsGroupTargetLocation) {
            _isFindingGroupTarget = false;
            co_return;
        }
        if (KnownPlayer() && _spawned) {
            if (IsNearTarget(false)) {
                _knowsGroupTargetLocation = true;
                StartCoroutine(EmojiPositive());
            } else if (!_isWalkingToTarget) {
                _isWalkingToTarget = true;
                _hasValidRoamAreaDest = true;
                StartCoroutine(MoveToGroupTarget(false));
            }
            co_await WaitForSeconds{GetAttentionTimer() * 0.125f};
            co_await WaitForSeconds{0.25f};
        } else {
            co_await WaitForSeconds{0.25f};
        }
    }
}

// Counts the roam first; FindGroupTarget reads the count to skip the emoji on the very first one.
// One walk is made, then the flag set below ends the routine after the pauses.
platform::Routine FakePVPLeaderAI::Roam() {
    ++_roamCount;
    while (true) {
        if (_hasValidRoamAreaDest) {
            _isRoaming = false;
            co_return;
        }
        if (!KnownPlayer() || !_spawned) {
            co_await WaitForSeconds{GetAttentionTimer() * 0.5f};
            continue;
        }
        WalkTo(PositionNearTargetInTheGroup());
        while (_movementAi && !_movementAi->IsNearDestination()) co_yield nullptr;
        if (IsNearTarget(false)) {
            _knowsGroupTargetLocation = true;
            StartCoroutine(EmojiPositive());
        } else if (!_isWalkingToTarget) {
            _isWalkingToTarget = true;
            StartCoroutine(MoveToGroupTarget(false));
        }
        _hasValidRoamAreaDest = true;
        co_await WaitForSeconds{0.2f};
        co_await WaitForSeconds{GetAttentionTimer() * 0.5f};
    }
}

// Waits for the current walk to end, then destroys the object directly, without the group removal
// that RemoveSelfAndCleanUp asks of the spawner.
platform::Routine FakePVPLeaderAI::Despawn() {
    while (_movementAi && !_movementAi->HasReachedDestination()) co_yield nullptr;
    platform::Object::Destroy(gameObject());
}

void FakePVPLeaderAI::ForceMoveToPlayer() {
    if (_isDead) return;
    Player* player = KnownPlayer();
    platform::Transform* target = _groupTargetTransform.get();
    // A leader already within 10 units of a target other than the player stays with it.
    if (target && (!player || target != player->transform()) &&
        Vector3::Distance(transform()->position(), target->position()) < 10.0f)
        return;
    _hasValidRoamAreaDest = true;
    // Cleared before the start, since MoveToGroupTarget would otherwise return straight away.
    _hasValidTargetFollowDest = false;
    _isWalkingToTarget = true;
    _knowsGroupTargetLocation = true;
    StartCoroutine(MoveToGroupTarget(true));
}

// --- Battle ---

void FakePVPLeaderAI::PVPStarted() {
    // Ends Brain and any walk, so that nothing redirects the leader during the approach. Flags of
    // the stopped routines keep their values until ResetAfterPVP clears them.
    StopAllCoroutines();
    StartCoroutine(PVPActions());
}

platform::Routine FakePVPLeaderAI::PVPActions() {
    if (_navMeshAgent) _navMeshAgent->updateRotation(false);
    if (Player* player = KnownPlayer()) {
        const Vector3 p = player->transform()->position();
        Vector3 towardsMe = transform()->position() - p;
        // If both stand on the same spot there is no direction to normalise, and zero makes the
        // destination the player's position. Otherwise the leader stops 3.5 units short: from 10
        // units away it walks 6.5.
        towardsMe = towardsMe.sqrMagnitude() > 0.0f ? towardsMe.normalized() : Vector3::zero();
        WalkTo(p + towardsMe * 3.5f);
    }
    float walkTime =
        (_navMeshAgent ? _navMeshAgent->speed() : 0.0f) * DistFromGroupTarget() * 0.04f;
    while (IsShortOfDestination() && walkTime > 0.0f) {
        co_yield nullptr;
        walkTime -= platform::Time::deltaTime();
    }
    if (_navMeshAgent) _navMeshAgent->isStopped(true);
    co_await WaitForSeconds{0.125f};
    if (_animator) _animator->Play("PVPStart");
    if (_navMeshAgent) _navMeshAgent->updateRotation(true);
    // Comes last, so the battle starts after the leader has arrived or run out of time and has
    // been halted.
    AISpawner::StartPVP();
}

// One blow for each time _hasAttacked is cleared. Without a victim the animation still plays and
// the attack is still used up. Damage applies at once, not at a point in the animation.
void FakePVPLeaderAI::Strike(BattleAI* victim) {
    if (_hasAttacked || _isDead) return;
    if (_animator) _animator->Play("Attack");
    platform::TransformTweens::PunchPosition(
        transform(), (Vector3::up() * 0.382f + transform()->forward() * 0.618f) * 1.25f, 0.3f, 10,
        1.0f);
    _attemptingToAttack = false;
    _hasAttacked = true;
    if (victim) victim->TakeDamage(_damagePerAttack);
}

void FakePVPLeaderAI::AttackEnemy() {
    Strike(_nearestEnemy.get());
}

void FakePVPLeaderAI::AttackPlayerPVPEnemy() {
    Strike(_nearestPlayerPVPEnemy.get());
}

// Flags are cleared by hand because a stopped routine never reaches the lines that would do it.
// Stopping comes before the new Brain, so that only one copy runs.
void FakePVPLeaderAI::ResetAfterPVP() {
    _hasAttacked = _isRoaming = _attemptingToAttack = _isWalkingToTarget = false;
    _hasValidRoamAreaDest = _hasValidTargetFollowDest = _isFindingGroupTarget = false;
    _knowsGroupTargetLocation = false;
    StopAllCoroutines();
    if (_animator) _animator->Play("Idle");
    _nearestEnemy = {};
    _nearestPlayerPVPEnemy = {};
    StartCoroutine(Brain());
}

void FakePVPLeaderAI::PauseAI() {
    if (_navMeshAgent) {
        // Aiming at its own position replaces the old path, so the agent does not pick it up again
        // when resumed.
        _navMeshAgent->SetDestination(transform()->position());
        _navMeshAgent->isStopped(true);
    }
    StopAllCoroutines();
    platform::Debug::Log("PVP " + gameObject()->name() + " PAUSED ", this);
    if (_animator) _animator->Play("Idle");
}

// PauseAI stopped the coroutines, so Brain has to be started afresh; a dead leader stays stopped.
void FakePVPLeaderAI::ResumeAI() {
    if (_isDead) return;
    if (_navMeshAgent) _navMeshAgent->isStopped(false);
    StartCoroutine(Brain());
    platform::Debug::Log("PVP " + gameObject()->name() + " UN-PAUSED ", this);
}

void FakePVPLeaderAI::MoveOffScreenAfterPVP() {
    if (_navMeshAgent) _navMeshAgent->isStopped(false);
    Player* player = KnownPlayer();
    Vector3 point;
    for (int k = 10; k >= 1; --k) {
        // Searches around the leader with a radius of 70, shrinking by 7 per try down to 28, for a
        // point more than 21 units from the player. If none qualifies, the last one is used.
        point = RandomNavmeshLocation(static_cast<float>(std::max(4, k)) * 7.0f, false);
        if (!player || Vector3::Distance(point, player->transform()->position()) > 21.0f) break;
    }
    // Stopped before the walk is ordered, so that no routine steers the leader back.
    StopAllCoroutines();
    WalkTo(point);
    Invoke("Die", 3.5f);
    _isSetToDie = true;
}

void FakePVPLeaderAI::TakeDamage(int amount) {
    if (_isDead) return;
    // Damage beyond the remaining health stops at 0: 30 health minus 50 gives 0 and leads to Die.
    _health = std::clamp(_health - amount, 0, _maxHealth);
    if (_health == 0) Die();
}

void FakePVPLeaderAI::Die() {
    // Damage and the delayed call from MoveOffScreenAfterPVP can both lead here, so a second death
    // is logged and ignored.
    if (_isDead) {
        platform::Debug::Log("ALL READY DEAD : Die FAKE PVP LEADER", this);
        return;
    }
    platform::Debug::Log("PVP LEADER DIE", this);
    DeathAnim();
}

void FakePVPLeaderAI::DeathAnim() {
    if (_deathAnimTime > 0.0f) return;
    _deathAnimTime = 1.0f;
    // Taken before the height is changed below; Update uses it as the start of the sinking.
    _deathPos = transform()->position();
    _isDead = true;
    if (_navMeshAgent) _navMeshAgent->isStopped(true);
    if (_animator) _animator->SetFloat(GlobalDefines::Anim().ANIM_MOVE_SPEED, 0.0f);
    // The timer set above carries on in Update, which does not depend on coroutines.
    StopAllCoroutines();
    if (_animator) _animator->Play("DeSpawn", 0, 0.25f);
    Vector3 p = transform()->position();
    p.y = 0.1f;
    transform()->position(p);
}

void FakePVPLeaderAI::RemoveSelfAndCleanUp() {
    _isDead = true;
    StopAllCoroutines();
    AISpawner::RemoveAIGroupAndCleanUp();
    // Destruction takes effect later in the frame, so the object is switched off now to disappear
    // and stop updating at once.
    gameObject()->SetActive(false);
    platform::Object::Destroy(gameObject());
}

// --- Emojis ---

platform::Routine FakePVPLeaderAI::ShowEmoji(
    const std::vector<platform::Ref<platform::Sprite>>* list) {
    // The list is passed by pointer to a member of the leader, so it stays valid across the wait
    // as long as the leader exists. An empty list must stop here, before the random pick.
    if (_hideEmoji || list->empty() || !_speechBubble) co_return;
    if (Random::value() > _emojiChance) co_return;
    // The integer range leaves out its upper bound, so the list size is the right limit for an
    // index.
    _speechBubble->ShowSprite((*list)[Random::Range(0, static_cast<int>(list->size()))].get());
    co_await WaitForSeconds{1.0f};
    // Checked again because the bubble may have been destroyed during the one-second wait.
    if (_speechBubble) _speechBubble->Hide();
}

platform::Routine FakePVPLeaderAI::EmojiPositive() {
    return ShowEmoji(&_happyEmoji);
}

platform::Routine FakePVPLeaderAI::EmojiNegative() {
    return ShowEmoji(&_sadEmoji);
}

platform::Routine FakePVPLeaderAI::EmojiRoam() {
    return ShowEmoji(&_roamingEmoji);
}

// Die and ChooseMoveDest are registered under the same strings that Invoke and CancelInvoke use
// above, so renaming one means changing both places.
VEMLAK_REGISTER_TYPE(FakePVPLeaderAI, "FakePVPLeaderAI", "FakePVPLeaderAI") {
    using T = FakePVPLeaderAI;
    type.Base<platform::Behaviour>()
        .Field("_coinExplosionTemplate", &T::_coinExplosionTemplate)
        .Field("_XPExplosionTemplate", &T::_XPExplosionTemplate)
        .Field("_coinVfx", &T::_coinVfx)
        .Field("_movementAi", &T::_movementAi)
        .Field("_attentionTimerMin", &T::_attentionTimerMin)
        .Field("_attentionTimerMax", &T::_attentionTimerMax)
        .Field("_speechBubble", &T::_speechBubble)
        .Field("_emojiChance", &T::_emojiChance)
        .Field("_navMeshAgent", &T::_navMeshAgent)
        .Field("_debugSphereRend", &T::_debugSphereRend)
        .Field("_animator", &T::_animator)
        .Field("_playerNameText", &T::_playerNameText)
        .Method("Die", &T::Die)
        .Method("ChooseMoveDest", &T::ChooseMoveDest);
}
