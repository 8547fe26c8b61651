/*
 * Gives a soldier its whole shared state and the calls that move it through a battle.
 * MoveToFormationPoint stops the running routines, stores the facing and the flags, then starts
 * Brain, which adds to a ready count in AISpawner once the soldier stands and faces as told.
 * ThrowRockAt or ApproachAI then starts a routine that plays out over several frames and ends in
 * TakeDamage on the target. Both sides use this one type, told apart by _isPartOfPVPFightGroup.
 * Turn-taking between soldiers rests on AISpawner's static flags, so a change to one soldier's
 * sequence can hold up the others.
 */
#pragma once

#include <string>
#include <vector>

#include "game/GlobalDefines.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace platform {
class Animator;
class GameObject;
class Material;
class NavMeshAgent;
class ParticleSystem;
class Renderer;
class Sprite;
class TrailRenderer;
class Transform;
}  // namespace platform

class MovementAI;
class Player;
class PVPTeamSpawner;
class SpeechBubble;
class Tent;

// One soldier, of the player's side or of a computer team at a tent. This file's half is
// its body and life cycle: drop-in, type and colours, health, hit flash, death and splats,
// celebration and resets. BattleAIFollowing.cpp holds the group slots and the following
// routines, BattleAIActions.cpp the formation, readiness, throws and close combat.
class BattleAI : public platform::Behaviour {
public:
    using Vector3 = platform::Vector3;

    // --- Template references ---
    platform::Ref<platform::GameObject> takeDamageSplatFXTemplate;
    platform::Ref<platform::GameObject> _humanObj;
    platform::Ref<platform::GameObject> _animalObj;
    platform::Ref<platform::GameObject> _calvaryRiderObj;
    platform::Ref<platform::Animator> _calvaryAnimator;
    platform::Ref<platform::GameObject> _calvaryBlueOutfitObj, _calvaryRedOutfitObj,
        _calvaryYellowOutfitObj;
    platform::Ref<platform::Animator> _animalAnimator;
    platform::Ref<platform::GameObject> _animalBlueOutfitObj, _animalRedOutfitObj,
        _animalYellowOutfitObj;
    platform::Ref<platform::Renderer> _footSoliderRender;
    platform::Ref<platform::Renderer> _calvarySoliderRender;
    platform::Ref<MovementAI> _movementAi;
    float _attentionTimerMin = 5.0f;
    float _attentionTimerMax = 20.0f;
    platform::Ref<SpeechBubble> _speechBubble;
    std::vector<platform::Ref<platform::Sprite>> _happyEmoji, _sadEmoji, _roamingEmoji;
    float _emojiChance = 0.8f;
    platform::Ref<platform::NavMeshAgent> _navMeshAgent;
    platform::Ref<platform::Renderer> _debugSphereRend;
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::Transform> _searchTransform;
    platform::Ref<platform::GameObject> _rockObj;
    platform::Ref<platform::GameObject> _gunInHand;
    platform::Ref<platform::TrailRenderer> _trailRender;
    platform::Ref<platform::GameObject> _followerColoredBlood;

    // --- State ---
    bool _ready_to_fight = false;
    platform::Ref<Player> _humanPlayer;
    bool _hasValidRoamAreaDest = false, _hasValidTargetFollowDest = false,
         _knowsGroupTargetLocation = false, _spawned = false, _hasAttacked = false,
         _isRoaming = false, _isIdleRoaming = false, _isWalkingToTarget = false, _isDead = false,
         _isFindingGroupTarget = false;
    int _id = 0;
    int _roamCount = 0;
    // The two SetGroupTarget methods for opponents point this at the soldier they found, so
    // following then chases an opponent instead of a leader.
    platform::Ref<platform::Transform> _groupTargetTransform;
    GlobalDefines::EInfantryType _infantryType = GlobalDefines::EInfantryType::FOOT_SOLDIER;
    bool _hideEmoji = true;
    float _crowdSpreadFrac = 0.125f;
    float _spawnAnimTime = 0.75f;
    Vector3 _startSpawnPos;
    // Results of the last searches, null when nobody was in range. AttackEnemy and
    // AttackPlayerPVPEnemy strike whoever is stored here without searching again.
    platform::Ref<BattleAI> _nearestEnemy, _nearestPlayerPVPEnemy;
    bool _hasFinishedSpawnInTransition = false;
    bool _attemptingToAttack = false;
    // Used by rocks and by the two Attack methods; the blow in ApproachToMelee deals a fixed 1
    // instead.
    int _damagePerAttack = 1;
    int _maxHealth = 2, _health = 2;
    // Decides which branch of Brain runs, which ready count the soldier adds to, and whether
    // SetNearestEnemyTarget can pick it.
    bool _isPartOfPVPFightGroup = false;
    bool enemyTargetFound = false;
    float _hitTime = 0.0f;
    platform::Ref<platform::Material> _mainMaterial;
    platform::Color _baseMainMaterialColor = platform::Color::white();
    platform::Ref<platform::Renderer> _skinnedMeshRend;
    Vector3 _lastPosInGroup;
    float _deathAnimTime = 0.0f;
    Vector3 _deathPos;
    platform::Color _color{0.0f, 1.0f, 1.0f, 1.0f};
    std::string _teamLeaderName = "Bob";
    float _nextAnimalAttackCooldown = 0.0f;
    bool _alignRotationWithPlayer = false;
    float _startDeathAnimTime = 0.0f;
    bool _removeOnceOffScreen = false;
    Vector3 _impactDir;
    platform::Ref<platform::ParticleSystem> _splatLiquidParticles;
    float _impactAmount = 1.0f;
    // The direction to face at the formation point. ApproachToMelee also reads its larger
    // horizontal component to choose the axis on which the fight is drawn towards the tent.
    Vector3 _fightLookDir;
    // Written by MoveToFormationPoint. For a team member, turning it on also cuts short the idle
    // wait in Brain.
    bool _preparing_to_fight = false;
    // Set on the target by the thrower, not by its owner. While true, the soldier can neither be
    // thrown at nor throw, and ShootAndDamage leaves it set after the hit.
    bool _hasProjectileIncoming = false;
    platform::Ref<Tent> _activeTent;
    platform::Ref<PVPTeamSpawner> _parentTeamSpawner;
    float _removeOffsetScreenTimeout = 0.0f;
    float _baseNavAgentRadius = 0.0f;
    // Also times an animal's charge: ShootAndDamage sets it to between 2.25 and 3.5 and starts no
    // new charge while it is above zero, so IsCelebrating is true during a charge as well.
    float _celebrateCountdown = 0.0f;
    // While false, a team member's idle wait in Brain ends with ResetPVPAIAfterBattle.
    bool _at_start_pos = false;
    float _reloadTime = 0.0f;
    bool _isInBattle = false;
    platform::Ref<BattleAI> _attackTarget;
    // Where the soldier really stood when it reported ready, which can differ slightly from the
    // point it was sent to.
    Vector3 _startFormationPoint;
    bool _meleeAnimOnReachTarget = false;
    // The one following routine; a new one replaces it.
    platform::Coroutine _followRoutine;

    // --- Body and life cycle (BattleAI.cpp) ---
    void SpawnAI(PVPTeamSpawner* site, const Vector3& position, int id, Tent* startTent,
                 bool playSpawnAnim);
    void SetInfantryType(GlobalDefines::EInfantryType type, GlobalDefines::ETeamType team);
    void SetColor(const platform::Color& color);
    void SetActiveTent(Tent* tent);
    GlobalDefines::EInfantryType _pInfantryType() const { return _infantryType; }
    // Depends on the death flag alone; _health is not consulted.
    bool IsAlive() const { return !_isDead; }
    bool IsCelebrating() const { return _celebrateCountdown > 0.0f; }
    // Reads _isIdleRoaming, not the separate _isRoaming flag.
    bool IsRoaming() const { return _isIdleRoaming; }
    float GetRadius() const;
    void SetRadius(float radius);
    float GetAttentionTimer() const;
    void SetRockThrownAt(bool value) { _hasProjectileIncoming = value; }
    bool GetHasProjectileIncoming() const { return _hasProjectileIncoming; }
    void TakeDamage(int amount);
    void Die();
    void DeathAnimStart(float launchTime);
    void MakeTeamColoredSplatFX(const Vector3& position, float scale);
    void RemoveSelfAndCleanUp();
    void Celebrate(float seconds);
    void ResetAfterPVP(bool won);
    void ResetPVPAIAfterBattle();
    void PVPStarted();
    void ResetAnimationToIdle();
    void EndAttackInProgress();
    void FaceTargetPos(const Vector3& position);
    // The result tells whether the turn is done: Brain calls it once per pass until it returns
    // true, and reports ready only after that.
    bool LookAtDir(const Vector3& direction);
    static bool IsTransformVisible(const platform::Transform* target);
    Vector3 RandomNavmeshLocation(float radius) const;
    void MoveOffScreenAfterPVP();
    platform::Routine EmojiPositive();
    platform::Routine EmojiRoam();

    // --- Following and group slots (BattleAIFollowing.cpp) ---
    void ForceMoveToPlayer();
    platform::Routine MoveToGroupTarget(bool force);
    platform::Routine FindGroupTarget();
    platform::Routine Roam();
    void SetGroupTargetPlayer();
    // Follows the rival leader instead of the player.
    void ForceMoveToFakePlayerLeader();
    bool IsNearTarget(bool predict);
    float AngleDegFromGroupSize() const;
    float RadiusNearTargetInGroup(float c, float angleDeg, float gap) const;
    Vector3 PositionNearTargetInTheGroup();
    float DistFromGroupTarget() const;

    // --- Battle actions (BattleAIActions.cpp) ---
    void MoveToFormationPoint(const Vector3& point, const Vector3& direction, bool prepareToFight);
    platform::Routine Brain();
    bool ThrowRockAt(BattleAI* target);
    // The target is a Ref taken by value, so the routine keeps its own handle across its waits and
    // can look the target up again before dealing damage.
    platform::Routine ShootAndDamage(platform::Ref<BattleAI> target);
    void AttackEnemy();
    void AttackPlayerPVPEnemy();
    // The searches return whether someone was found and store the result, so callers may use the
    // stored Ref directly after a true result.
    bool SetNearestEnemyTarget();
    bool SetNearestPlayerPVPTarget();
    bool SetGroupTargetEnemy();
    bool SetGroupTargetPlayerPVPFollower();
    void ForceAttackEnemy();
    void ForceAttackPlayerPVPFollower();
    bool ApproachAI(BattleAI* target);
    platform::Routine ApproachToMelee(platform::Ref<BattleAI> target);

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    // Null when no player has been set, so callers have to test the result.
    Player* KnownPlayer() const { return _humanPlayer.get(); }
    // The player or the rival leader is the group target.
    bool TargetIsPlayerOrLeader() const;
    // The side sizes: the player's live soldiers, and this soldier's own side.
    int SideSize() const;
    void StartFollowing(bool force);
    void WalkTo(const Vector3& point);
    void UpdateBattleFacing(float dt);
    void UpdateSplatColours();
    void UpdateSink(float dt);
    void UpdateHitFlash(float dt);
    void UpdateDeathLaunch(float dt);
    void UpdateDropIn(float dt);
    void PlayHitSound();
};
