// Soldiers follow their group target as a loose crowd: each stands in a slot on a ring
// around it, chosen by its number and swung towards the space behind the player.

#include <algorithm>
#include <cmath>
#include <limits>

#include "capture/AISpawner.h"
#include "capture/BattleAI.h"
#include "capture/FakePVPLeaderAI.h"
#include "capture/MovementAI.h"
#include "capture/PVPTeamSpawner.h"
#include "capture/Tent.h"
#include "game/GameManager.h"
#include "game/Player.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMeshAgent.h"

using platform::Random;
using platform::Vector3;
using platform::WaitForSeconds;

namespace {
// Multiplied by the group distance scale to give the radius of ring 0 around the player or the
// leader; other targets use TENT_BASE_RADIUS unscaled.
constexpr float SLOT_GAP = 2.55f;
constexpr float TENT_BASE_RADIUS = 2.5f;

float GroupDistanceScale() {
    GameManager* manager = GameManager::_pInstance();
    return manager ? manager->_pGroupDistanceScale() : 1.0f;
}
}  // namespace

// A soldier of a PVP fight group counts its own spawner's group, and the others count the global
// group. A fight group whose spawner is gone has size 0, which the angle and radius code must cope
// with.
int BattleAI::SideSize() const {
    if (_isPartOfPVPFightGroup) {
        PVPTeamSpawner* site = _parentTeamSpawner.get();
        return site ? site->GetPVPGroupSize() : 0;
    }
    return AISpawner::GetGroupSize();
}

// Degrees between neighbouring ids. Up to 8 soldiers share a half circle: a side of 4 gets 45, so
// ids 0 to 3 start at 0, 45, 90 and 135. Above 8 the golden angle keeps successive ids from lining
// up. Size 0 returns infinity, which RadiusNearTargetInGroup tests for.
float BattleAI::AngleDegFromGroupSize() const {
    const int s = SideSize();
    if (s > 8) return 137.5f;
    return s > 0 ? 180.0f / static_cast<float>(s) : std::numeric_limits<float>::infinity();
}

bool BattleAI::TargetIsPlayerOrLeader() const {
    const platform::Transform* target = _groupTargetTransform.get();
    // This early return matters: with no leader GetTransform gives null, and a missing target
    // would otherwise compare equal to it.
    if (!target) return false;
    Player* player = KnownPlayer();
    return (player && target == player->transform()) || target == FakePVPLeaderAI::GetTransform();
}

// Ring 0 lies at the base radius and each further ring adds c. With 10 soldiers the angle is
// 137.5, cut to 137, so 360 / 137 gives 2 slots per ring and id 5 lands on ring 2. Sides of 1 to 8
// stay on ring 0 because their rings have room for at least twice the side.
float BattleAI::RadiusNearTargetInGroup(float c, float angleDeg, float gap) const {
    const float base = TargetIsPlayerOrLeader() ? GroupDistanceScale() * gap : TENT_BASE_RADIUS;
    // An empty side has no ring to count: every slot lies on ring 0.
    int ring = 0;
    // Converting infinity to int is undefined, so the cast must stay behind this test. A finite
    // angle also means a side of at least 1, which keeps the clamp bounds below in order.
    if (std::isfinite(angleDeg)) {
        const int whole = static_cast<int>(angleDeg);
        const int slotsPerRing = whole > 0 ? 360 / whole : 1;
        ring = std::clamp(_id, 0, SideSize()) / std::max(1, slotsPerRing);
    }
    return base + static_cast<float>(ring) * c;
}

Vector3 BattleAI::PositionNearTargetInTheGroup() {
    platform::Transform* target = _groupTargetTransform.get();
    // Without a target the last slot is reused, so callers still get a usable point.
    if (!target) return _lastPosInGroup;
    const Vector3 t = target->position();
    const float a = AngleDegFromGroupSize();
    float b = a * static_cast<float>(_id);
    Player* player = KnownPlayer();
    // Around the player the slot swings at most 45 degrees towards the point behind. Facing yaw 0,
    // a slot at 90 moves to 135. A slot exactly opposite the facing is already behind and is left
    // alone.
    if (player && target == player->transform()) {
        const float yaw = player->transform()->localEulerAngles().y;
        if (std::fabs(platform::Mathf::DeltaAngle(yaw, b)) < 180.0f)
            b = platform::Mathf::MoveTowardsAngle(b, yaw + 180.0f, 45.0f);
    }
    const float n = static_cast<float>(AISpawner::GetGroupSize());
    // Ring spacing widens slowly with the whole group: 16 soldiers add 4 * 0.0125 = 0.05.
    const float r = RadiusNearTargetInGroup(_crowdSpreadFrac + std::sqrt(n) * 0.0125f, a, SLOT_GAP);
    const float rad = b * platform::Mathf::Deg2Rad;
    // Sine goes to x and cosine to z, so angle 0 points along +z and the slot angle can be
    // compared with the player's yaw.
    const Vector3 slot = t + Vector3(std::sin(rad), 0.0f, std::cos(rad)) * r;
    _lastPosInGroup = slot;
    // The sum of two draws favours values near 0. The slot is remembered before this jitter is
    // added, and repeated calls return different points for the same slot.
    const float j = Random::value() + Random::value() - 1.0f;
    return slot + Vector3(j * GetRadius(), 0.0f, j * GetRadius());
}

float BattleAI::DistFromGroupTarget() const {
    platform::Transform* target = _groupTargetTransform.get();
    if (!KnownPlayer() || !target) return AISpawner::PVP_ATTACK() ? 0.0f : 1e6f;
    return Vector3::Distance(transform()->position(), target->position());
}

// More than a query: it also sets the soldier's radius and, if it gets past the early returns,
// _alignRotationWithPlayer. For a group of 16 outside battle, r is (2 + 0.438) * 0.5 = 1.219 and
// the radius about 0.753.
bool BattleAI::IsNearTarget(bool predict) {
    const float n = static_cast<float>(AISpawner::GetGroupSize());
    float r = (std::pow(n, 0.25f) + 0.618f - 0.18f) * 0.5f;
    SetRadius(0.618f * r);
    const bool battle = AISpawner::PVP_ATTACK();
    if (battle) {
        SetRadius(0.375f);
        r = 0.5f;
    }
    Player* player = KnownPlayer();
    if (!player) return false;
    // Outside battle a tent or other target does not count as near, however close the soldier
    // stands.
    if (!TargetIsPlayerOrLeader() && !battle) return false;
    const float c = RadiusNearTargetInGroup(r, AngleDegFromGroupSize(), SLOT_GAP);
    bool near;
    if (battle) {
        // With an enemy chosen, near means within 3 * 0.5 = 1.5 of the group target; with none,
        // the distance to the player is measured instead.
        BattleAI* other =
            _isPartOfPVPFightGroup ? _nearestEnemy.get() : _nearestPlayerPVPEnemy.get();
        near = other ? DistFromGroupTarget() <= 3.0f * r
                     : Vector3::Distance(transform()->position(), player->transform()->position()) <
                           4.0f * GetRadius();
    } else {
        const float v = player->GetVelocity().magnitude();
        const float k = predict ? 1.618f * c : 2.0f;
        near = DistFromGroupTarget() + k * v <= r + c && v > 1.0f;
    }
    _alignRotationWithPlayer = near;
    return near;
}

void BattleAI::SetGroupTargetPlayer() {
    if (_isDead) return;
    if (Player* player = KnownPlayer()) _groupTargetTransform = platform::Ref(player->transform());
}

// The flags steer routines that may already be running: a set roam flag ends Roam and a known
// location ends FindGroupTarget at their next pass. _hasValidTargetFollowDest must be false before
// StartFollowing, or the new routine exits at once.
void BattleAI::ForceMoveToFakePlayerLeader() {
    if (_isDead) return;
    platform::Debug::Log("ForceMoveToFakePlayer", this);
    _hasValidRoamAreaDest = true;
    platform::Transform* leader = FakePVPLeaderAI::GetTransform();
    _groupTargetTransform = platform::Ref(leader);
    _isWalkingToTarget = true;
    _hasValidTargetFollowDest = false;
    _knowsGroupTargetLocation = true;
    platform::Debug::Log("INSTANT GROUP TO FAKE PVP PLAYER", this);
    if (leader && _navMeshAgent) _navMeshAgent->destination(leader->position());
    StartFollowing(true);
}

void BattleAI::ForceMoveToPlayer() {
    if (_isDead || _preparing_to_fight) return;
    Player* player = KnownPlayer();
    if (_navMeshAgent) _navMeshAgent->stoppingDistance(2.25f);
    _celebrateCountdown = 0.0f;
    _hasValidRoamAreaDest = true;
    if (player) {
        platform::Transform* target = player->transform();
        // While the player is on a rope the soldier follows the nearest tent, looked up once and
        // kept in _activeTent. If none is found, the player stays the target.
        if (player->_pIsRopeAttached()) {
            if (!_activeTent) SetActiveTent(GameManager::GetClosestTent(transform()));
            if (Tent* tent = _activeTent.get()) target = tent->transform();
        }
        _groupTargetTransform = platform::Ref(target);
    }
    _isWalkingToTarget = true;
    _hasValidTargetFollowDest = false;
    _knowsGroupTargetLocation = true;
    if (player && _navMeshAgent) {
        const Vector3 velocity = player->GetVelocity();
        // Aims ahead of the player when velocity is close to the forward vector. From 4 units
        // away, a player moving forward at speed 1 gives a point 8 units ahead; a standing one
        // gives their own position.
        if ((player->transform()->forward() - velocity).magnitude() < 1.25f)
            _navMeshAgent->destination(player->transform()->position() +
                                       velocity * DistFromGroupTarget() * 2.0f);
    }
    StartFollowing(true);
}

// Callers set _isWalkingToTarget first. A routine stopped here does not clear it, so the flag
// stays true for its replacement.
void BattleAI::StartFollowing(bool force) {
    // One following routine at a time; both would steer to the same slot.
    if (_followRoutine && !_followRoutine.done()) StopCoroutine(_followRoutine);
    _followRoutine = StartCoroutine(MoveToGroupTarget(force));
}

// Ends through _hasValidTargetFollowDest, which is set on arrival and read at the top of the loop
// after the pauses. Until then each failed arrival leads to another round.
platform::Routine BattleAI::MoveToGroupTarget(bool force) {
    while (true) {
        if (_hasValidTargetFollowDest) {
            _isWalkingToTarget = false;
            co_return;
        }
        if (!KnownPlayer() || !_spawned) {
            co_await WaitForSeconds{0.125f};
            continue;
        }
        if (!_knowsGroupTargetLocation) WalkTo(PositionNearTargetInTheGroup());
        if (force) {
            // Starting at infinity makes the first comparison pass, so the agent gets a
            // destination on the first round.
            Vector3 remembered(std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::infinity(), 0.0f);
            while (!IsNearTarget(true)) {
                const Vector3 slot = PositionNearTargetInTheGroup();
                // The threshold is a squared distance, so shifts under about 0.32 units do not
                // cause a new path.
                if ((slot - remembered).sqrMagnitude() > 0.1f) {
                    if (_navMeshAgent) _navMeshAgent->destination(PositionNearTargetInTheGroup());
                    remembered = PositionNearTargetInTheGroup();
                }
                co_await WaitForSeconds{0.1f};
            }
        }
        // The walking check.
        while (true) {
            if (_movementAi && _movementAi->HasReachedDestination()) {
                if (IsNearTarget(force)) {
                    if (AISpawner::PVP_ATTACK()) {
                        _hasAttacked = false;
                        if (_isPartOfPVPFightGroup)
                            AttackPlayerPVPEnemy();
                        else
                            AttackEnemy();
                    }
                    StartCoroutine(EmojiPositive());
                    _hasValidTargetFollowDest = true;
                } else {
                    // Arrived, but the target has moved on: a search runs beside this routine
                    // while it pauses and goes round again.
                    _isFindingGroupTarget = false;
                    StartCoroutine(FindGroupTarget());
                    StartCoroutine(EmojiRoam());
                }
                co_await WaitForSeconds{GetAttentionTimer()};
                co_await WaitForSeconds{0.125f};
                break;
            }
            if (_spawned) {
                // The target may be moving, so the slot is worked out again about three times a
                // second.
                if (_groupTargetTransform) WalkTo(PositionNearTargetInTheGroup());
                co_await WaitForSeconds{0.332f};
            } else {
                co_yield nullptr;
            }
        }
    }
}

// Runs until _knowsGroupTargetLocation is set, by this routine, by Roam or by a forced move. Each
// pass checks nearness, then may roam with a chance of 38.2%, and otherwise starts following if no
// walk is under way.
platform::Routine BattleAI::FindGroupTarget() {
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
                // Set before the routine starts, so that the next pass does not start a second
                // one.
                _isRoaming = true;
                if (_roamCount > 0) StartCoroutine(EmojiRoam());
                StartCoroutine(Roam());
            } else if (!_isWalkingToTarget) {
                _isWalkingToTarget = true;
                _hasValidRoamAreaDest = true;
                StartFollowing(false);
            }
            co_await WaitForSeconds{GetAttentionTimer() * 0.125f};
            co_await WaitForSeconds{0.25f};
        } else {
            co_await WaitForSeconds{0.25f};
        }
    }
}

// Makes one walk to a slot and then finishes. If _hasValidRoamAreaDest is already true, it clears
// _isRoaming and returns without walking.
platform::Routine BattleAI::Roam() {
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
            StartFollowing(false);
        }
        // The exit is taken after the two waits, so _isRoaming stays true through them and holds
        // off another roam.
        _hasValidRoamAreaDest = true;
        co_await WaitForSeconds{0.2f};
        co_await WaitForSeconds{GetAttentionTimer() * 0.5f};
    }
}
