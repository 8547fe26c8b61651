// A soldier's part in a battle: its formation point and ready report, rock throws, the
// animal's charge, and the close-combat strikes and searches.

#include <cmath>
#include <limits>
#include <string>

#include "app/CheatController.h"
#include "app/HapticManager.h"
#include "app/SoundFacade.h"
#include "capture/AISpawner.h"
#include "capture/BattleAI.h"
#include "capture/MovementAI.h"
#include "capture/PVPTeamSpawner.h"
#include "capture/Tent.h"
#include "game/GlobalDefines.h"
#include "game/ObjectPool.h"
#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMeshAgent.h"

using platform::Debug;
using platform::Random;
using platform::Vector3;
using platform::WaitForSeconds;

namespace {
constexpr float ROCK_SPEED = 3.5793f;
// World height of the rock at both ends of its arc.
constexpr float ROCK_HEIGHT = 0.82f;

std::string Bool(bool value) {
    return value ? "True" : "False";
}
}  // namespace

void BattleAI::MoveToFormationPoint(const Vector3& point, const Vector3& direction,
                                    bool prepareToFight) {
    if (_isDead) return;
    PVPTeamSpawner* site = _parentTeamSpawner.get();
    Debug::Log(Bool(_isPartOfPVPFightGroup) + " prepareToFight:" + Bool(prepareToFight) +
                   " Formation face dir:" + direction.ToString() + " formation target pos: " +
                   point.ToString() + " my pos:" + transform()->position().ToString() +
                   (site ? " PVP:" + site->gameObject()->name() : std::string(" NOT PVP TEAM")),
               this);
    // Ends any earlier Brain first; two of them running at once could each add this soldier to a
    // ready count.
    StopAllCoroutines();
    // Only ever turned on here; a move without preparation leaves the battle flag as it was.
    if (prepareToFight) _isInBattle = true;
    _preparing_to_fight = prepareToFight;
    // Cleared on every new order, so the soldier has to turn to the new direction before it counts
    // as ready again.
    _ready_to_fight = false;
    // One direction is shared by the whole team, so the last member to be ordered decides it.
    if (_isPartOfPVPFightGroup) AISpawner::aiGroupFightDir() = direction;
    if (_navMeshAgent) _navMeshAgent->stoppingDistance(0.25f);
    Vector3 target = point;
    // A team member that isn't preparing to fight stops halfway between its point and the tent:
    // point x = 10 with the tent at x = 4 gives x = 7.
    if (_isPartOfPVPFightGroup && !prepareToFight)
        if (Tent* tent = _activeTent.get()) target = (point + tent->transform()->position()) * 0.5f;
    _fightLookDir = direction;
    const bool accepted = _movementAi && _movementAi->SetDestination(target);
    Debug::Log(Bool(_isPartOfPVPFightGroup) + " _movementAi.SetDestination(" + target.ToString() +
                   ") success:" + Bool(accepted),
               this);
    StartCoroutine(Brain());
}

// Runs one of three waits per pass, chosen anew each time from the flags: a team member forming
// up, a team member idling, or a soldier outside the team forming up during an attack. Both
// forming branches return after reporting, so one run counts a soldier once.
platform::Routine BattleAI::Brain() {
    const auto& anim = GlobalDefines::Anim();
    while (true) {
        if (_isDead) {
            co_await WaitForSeconds{0.5f};
            co_return;
        }
        MovementAI* mover = _movementAi.get();
        if (_isPartOfPVPFightGroup && _preparing_to_fight && !AISpawner::PVP_INIT()) {
            if (_animator) _animator->SetBool(anim.ANIM_IS_IDLE_WITH_GUN, true);
            if (_gunInHand) _gunInHand->SetActive(true);
            // Turning starts only near the point and is repeated each pass until LookAtDir returns
            // true; after that the flag keeps it from being called again.
            if (mover && mover->IsNearDestination() && !_ready_to_fight)
                _ready_to_fight = LookAtDir(_fightLookDir);
            // Reporting needs both the finished turn and HasReachedDestination, a separate test
            // from the nearness that began the turn.
            if (_ready_to_fight && mover && mover->HasReachedDestination()) {
                _startFormationPoint = transform()->position();
                ++AISpawner::PVP_READY_COUNT();
                Debug::Log("PVP_READY_COUNT:" + std::to_string(AISpawner::PVP_READY_COUNT()) +
                               " pos:" + transform()->position().ToString(),
                           this);
                co_await WaitForSeconds{0.5f};
                co_return;
            }
        } else if (_isPartOfPVPFightGroup) {
            // Idle wait of a team member at its point.
            while (!(mover && mover->IsNearDestination()) && !_preparing_to_fight) co_yield nullptr;
            // Two draws are added, so waits cluster around one idle time and stay below two. With
            // an idle time of 4 seconds, draws of 0.3 and 0.6 give 3.6 seconds.
            float countdown =
                (Random::value() + Random::value()) * CheatController::GetEnemyRoamIdleTime();
            // Checked every frame, so an order to prepare breaks the wait at once and the outer
            // loop can pick the forming branch.
            while (countdown > 0.0f && !_preparing_to_fight) {
                countdown -= platform::Time::deltaTime();
                if (countdown < 0.0f && !_at_start_pos) {
                    countdown = 0.0f;
                    ResetPVPAIAfterBattle();
                }
                co_yield nullptr;
            }
        } else if (AISpawner::PVP_ATTACK() && !AISpawner::PLAYER_INIT()) {
            // The gun comes out only when preparing, while the turn and the ready report below
            // happen either way.
            if (_preparing_to_fight) {
                if (_animator) _animator->SetBool(anim.ANIM_IS_IDLE_WITH_GUN, true);
                if (_gunInHand) _gunInHand->SetActive(true);
            }
            if (mover && mover->IsNearDestination() && !_ready_to_fight)
                _ready_to_fight = LookAtDir(_fightLookDir);
            if (_ready_to_fight && mover && mover->HasReachedDestination()) {
                _startFormationPoint = transform()->position();
                ++AISpawner::PLAYER_READY_COUNT();
                const Vector3 dest = _navMeshAgent ? _navMeshAgent->destination() : Vector3::zero();
                Debug::Log("AISpawner.PLAYER_READY_COUNT:" +
                               std::to_string(AISpawner::PLAYER_READY_COUNT()) + " pos:" +
                               transform()->position().ToString() + " dest:" + dest.ToString(),
                           this);
                co_await WaitForSeconds{0.5f};
                co_return;
            }
        }
        co_yield nullptr;
    }
}

// Refuses when either soldier already has a rock on its way, which keeps throws at one target from
// overlapping. True means that the routine was started, not that the target was hit.
bool BattleAI::ThrowRockAt(BattleAI* target) {
    if (!target || target->_hasProjectileIncoming || _hasProjectileIncoming) return false;
    Debug::Log("ThrowRockAt:" + Bool(target->_isPartOfPVPFightGroup), this);
    AISpawner::NEXT_AI_TO_ATTACK() = platform::Ref(this);
    _isInBattle = true;
    StartCoroutine(ShootAndDamage(platform::Ref(target)));
    return true;
}

// Plays a whole ranged attack: an optional animal charge, a short random delay, the flight, then
// the damage. An animal goes through the same steps with its rock kept hidden, so the flight time
// serves as the delay before its bite lands.
platform::Routine BattleAI::ShootAndDamage(platform::Ref<BattleAI> targetRef) {
    const auto& anim = GlobalDefines::Anim();
    _attackTarget = targetRef;
    BattleAI* target = targetRef.get();
    const bool animal = _infantryType == GlobalDefines::EInfantryType::ANIMAL;
    if (!_isDead && animal && target && target->IsAlive() && _celebrateCountdown <= 0.0f) {
        _celebrateCountdown = Random::Range(2.25f, 3.5f);
        // Stops just short of the target, 91% of the way there: from x = 0 to a target at x = 10,
        // the charge ends at x = 9.1.
        const Vector3 charge =
            transform()->position() * 0.09f + target->transform()->position() * 0.91f;
        Debug::Log("DOG ATTACK:" + charge.ToString(), this);
        // Set before WalkTo so that it is already in place when the walk begins.
        _meleeAnimOnReachTarget = true;
        WalkTo(charge);
    }
    if (_isDead || !target || _hasProjectileIncoming || target->_hasProjectileIncoming) co_return;
    if (_animator) _animator->SetBool(anim.ANIM_IS_ATTACKING_WITH_GUN, true);
    _reloadTime = 1.0f;
    float t = 1.0f;
    // Both ends are fixed before the flight, so the rock goes to where the target stood, even if
    // it moves on.
    const Vector3 start = transform()->position();
    const Vector3 end = target->transform()->position();
    // Marked before the first wait, so another soldier trying to throw in the meantime is turned
    // away.
    target->_hasProjectileIncoming = true;
    if (SoundFacade* sound = SoundFacade::_pInstance())
        sound->PlayOneShotSFX(GlobalDefines::AUDIO_SFX_WHOOSH, transform());
    // Between about 0.06 and 0.19 seconds, so soldiers ordered together don't throw in the same
    // frame.
    co_await WaitForSeconds{((Random::value() + Random::value()) * 0.125f + 0.125f) * 0.5f};
    if (platform::GameObject* poof =
            ObjectPool::AllocatePoofPfxFromPool(transform()->position() + Vector3::up()))
        ObjectPool::ReturnPoofPfxToPool(poof, 1.0f);
    platform::GameObject* rock = _rockObj.get();
    if (rock && !animal) rock->SetActive(true);
    // t is the weight of the start point. From x = 0 to x = 10, t = 0.5 puts the rock at x = 5 and
    // height 0.82 + 2 = 2.82; at t = 0.25 it is at x = 7.5 and about 2.23 high.
    while (t > 0.0f) {
        if (rock)
            rock->transform()->position(
                Vector3(start.x * t + end.x * (1.0f - t),
                        ROCK_HEIGHT + 2.0f * std::sin(platform::Mathf::PI * t),
                        start.z * t + end.z * (1.0f - t)));
        t -= ROCK_SPEED * platform::Time::deltaTime();
        co_yield nullptr;
    }
    if (_animator) {
        _animator->SetBool(anim.ANIM_IS_ATTACKING_WITH_GUN, false);
        _animator->SetBool(anim.ANIM_IS_IDLE_WITH_GUN, false);
        _animator->SetBool(anim.ANIM_IS_IDLE_WITH_GUN, true);
    }
    if (rock) rock->SetActive(false);
    PlayHitSound();
    // Looked up again through the Ref, because the target may have gone during the flight. No
    // distance is checked: a target that is still there takes the damage wherever it stands.
    if (BattleAI* hit = targetRef.get()) hit->TakeDamage(_damagePerAttack);
}

// Strikes the stored enemy once per order. ATTACK_IN_PROGRESS is shared by all soldiers, so while
// one holds it the others return here; _hasAttacked blocks this soldier until ForceAttackEnemy
// clears it, even if no enemy was stored.
void BattleAI::AttackEnemy() {
    if (_hasAttacked || _isDead || AISpawner::ATTACK_IN_PROGRESS()) return;
    AISpawner::ATTACK_IN_PROGRESS() = true;
    _hasAttacked = true;
    _attemptingToAttack = false;
    if (BattleAI* enemy = _nearestEnemy.get()) {
        enemy->TakeDamage(_damagePerAttack);
        HapticManager::DoHaptic(eHapticType::MEDIUM_IMPACT);
    }
}

// Held back by the same shared flag, which ForceAttackPlayerPVPFollower clears before it sends the
// soldier off.
void BattleAI::AttackPlayerPVPEnemy() {
    if (_hasAttacked || _isDead || AISpawner::ATTACK_IN_PROGRESS()) return;
    _hasAttacked = true;
    _attemptingToAttack = false;
    if (BattleAI* enemy = _nearestPlayerPVPEnemy.get()) {
        enemy->TakeDamage(_damagePerAttack);
        HapticManager::DoHaptic(eHapticType::MEDIUM_IMPACT);
    }
}

namespace {
// The nearest other live soldier that passes the filter, within the squared distance.
BattleAI* Nearest(const BattleAI* self, float maxSqr, bool (*accept)(const BattleAI&)) {
    BattleAI* best = nullptr;
    // Starting from the limit makes one comparison serve for both range and nearness; a soldier
    // exactly at the limit is left out, and on a tie the first one found stays.
    float bestSqr = maxSqr;
    const Vector3 at = self->transform()->position();
    // Goes through every soldier in the world on each call, so it suits single orders better than
    // per-frame use.
    for (BattleAI* other : platform::World::Current().FindObjectsOfType<BattleAI>()) {
        if (other == self || !accept(*other)) continue;
        const float d = (other->transform()->position() - at).sqrMagnitude();
        if (d < bestSqr) {
            bestSqr = d;
            best = other;
        }
    }
    return best;
}
}  // namespace

bool BattleAI::SetNearestEnemyTarget() {
    if (_isDead) return false;
    // The limit is squared: 105 means a reach of about 10.2 units. A failed search stores null, so
    // an old enemy doesn't linger as the target.
    BattleAI* found =
        Nearest(this, 105.0f, [](const BattleAI& s) { return s._isPartOfPVPFightGroup; });
    _nearestEnemy = platform::Ref(found);
    enemyTargetFound = found != nullptr;
    return enemyTargetFound;
}

bool BattleAI::SetNearestPlayerPVPTarget() {
    if (_isDead) return false;
    // Reaches further, about 12.6 units (the root of 160). While PVP_ATTACK is set, team members
    // are passed over, leaving soldiers outside the fight group.
    BattleAI* found = Nearest(this, 160.0f, [](const BattleAI& s) {
        return !(AISpawner::PVP_ATTACK() && s._isPartOfPVPFightGroup);
    });
    _nearestPlayerPVPEnemy = platform::Ref(found);
    enemyTargetFound = found != nullptr;
    return enemyTargetFound;
}

bool BattleAI::SetGroupTargetEnemy() {
    if (_isDead || !SetNearestEnemyTarget()) return false;
    // The stored Ref can be used without a test, since the search has just returned true.
    _groupTargetTransform = platform::Ref(_nearestEnemy->transform());
    return true;
}

bool BattleAI::SetGroupTargetPlayerPVPFollower() {
    if (_isDead || !SetNearestPlayerPVPTarget()) return false;
    _groupTargetTransform = platform::Ref(_nearestPlayerPVPEnemy->transform());
    return true;
}

// Finds an opponent, then restarts following with it as the group target. Clearing _hasAttacked
// gives the soldier a new strike, and without an opponent the attempt is dropped.
void BattleAI::ForceAttackEnemy() {
    Debug::Log("ForceAttackEnemy: _isDead" + Bool(_isDead), this);
    if (_isDead) return;
    if (SetGroupTargetEnemy()) {
        _hasValidRoamAreaDest = _isWalkingToTarget = _knowsGroupTargetLocation = true;
        _attemptingToAttack = true;
        _hasValidTargetFollowDest = _hasAttacked = false;
        StartFollowing(true);
    } else {
        _attemptingToAttack = false;
    }
}

void BattleAI::ForceAttackPlayerPVPFollower() {
    Debug::Log("ForceAttackPlayerPVPFollower: _isDead" + Bool(_isDead), this);
    if (_isDead) return;
    // Released before the search, so a flag left over from an earlier strike can't hold up this
    // one.
    AISpawner::ATTACK_IN_PROGRESS() = false;
    if (SetGroupTargetPlayerPVPFollower()) {
        _hasValidRoamAreaDest = _isWalkingToTarget = _knowsGroupTargetLocation = true;
        _attemptingToAttack = true;
        _hasValidTargetFollowDest = _hasAttacked = false;
        StartFollowing(true);
    } else {
        _attemptingToAttack = false;
    }
}

bool BattleAI::ApproachAI(BattleAI* target) {
    if (!target) return false;
    Debug::Log("ApproachToMelee:" + target->gameObject()->name() + " this:" + gameObject()->name(),
               this);
    StartCoroutine(ApproachToMelee(platform::Ref(target)));
    return true;
}

// Walks towards the target, plays a random move, deals the blow partway through and then waits
// before giving up the shared flag.
platform::Routine BattleAI::ApproachToMelee(platform::Ref<BattleAI> targetRef) {
    if (_isDead || !targetRef) co_return;
    // Covers 38.2% of the gap: from x = 0 towards x = 10, the soldier heads for x = 3.82.
    Vector3 dest = transform()->position() * 0.618f + targetRef->transform()->position() * 0.382f;
    if (Tent* tent = _activeTent.get()) {
        const Vector3 t = tent->transform()->position();
        // Only the axis the soldiers mainly face along is averaged with the tent, and equal
        // components go to z. With the tent at x = 5, the 3.82 above becomes 4.41.
        if (std::fabs(_fightLookDir.x) > std::fabs(_fightLookDir.z))
            dest.x = (dest.x + t.x) * 0.5f;
        else
            dest.z = (dest.z + t.z) * 0.5f;
    }
    WalkTo(dest);
    // The walk is waited for only while ATTACK_IN_PROGRESS is set; if it is clear, the move starts
    // without waiting for arrival.
    while (!(_movementAi && _movementAi->IsNearDestination()) && AISpawner::ATTACK_IN_PROGRESS())
        co_yield nullptr;
    const float r1 = Random::value(), r2 = Random::value(), r3 = Random::value();
    // r1 picks a kick in about 38% of cases and a punch otherwise. For example, r1 = 0.5, r2 = 0.3
    // and r3 = 0.6 skip the kicks and the first two punches and give Attack_Punch_3.
    const char* move = r1 < 0.382f   ? (r2 < 0.5f ? "Attack_Kick_1" : "Attack_Kick_2")
                       : r2 > 0.618f ? "Attack_Punch_1"
                       : r2 > 0.382f ? "Attack_Punch_2"
                       : r3 > 0.5f   ? "Attack_Punch_3"
                                     : "Attack_Punch_4";
    if (_animator) _animator->Play(move);
    AISpawner::ATTACK_IN_PROGRESS() = true;
    // The blow lands 0.62 to 1.24 seconds into the move, so sound and damage come after the swing
    // has begun.
    co_await WaitForSeconds{((Random::value() + Random::value()) * 0.5f + 1.0f) * 0.618f};
    PlayHitSound();
    if (BattleAI* target = targetRef.get()) target->TakeDamage(1);
    co_await WaitForSeconds{(Random::value() + Random::value()) * 0.5f + 0.375f};
    // Given up last, after a further 0.375 to 1.375 seconds, so strikes that wait on the flag
    // don't run into the end of this one.
    AISpawner::ATTACK_IN_PROGRESS() = false;
}
