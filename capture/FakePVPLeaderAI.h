/*
 * Declares the state and operations of one computer-controlled character as a platform Behaviour.
 * Longer actions such as roaming, following, fighting and despawning are coroutines returning
 * platform::Routine, so they can spread over many frames, while per-frame work enters through the
 * protected overrides. Both sides share flags, timers and references held as plain public members,
 * so outside code can change them without passing through a method. Rewards and group membership
 * also have small inline accessors that touch just their own field.
 */
#pragma once

#include <string>
#include <vector>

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
class Renderer;
class Sprite;
class Text;
class Transform;
}  // namespace platform

class BattleAI;
class MovementAI;
class Player;
class SpeechBubble;

// A computer-controlled rival leader: a named character in a team colour who walks with
// the player's group, starts a battle by walking up to the player, and walks off and sinks
// into the ground when beaten or sent away. It moves like the soldiers, on its own slot
// variant. No scene of the game holds one and nothing spawns it.
class FakePVPLeaderAI : public platform::Behaviour {
public:
    using Vector3 = platform::Vector3;

    // --- Designer-set ---
    platform::Ref<platform::GameObject> _coinExplosionTemplate, _XPExplosionTemplate, _coinVfx;
    platform::Ref<MovementAI> _movementAi;
    float _attentionTimerMin = 5.0f;
    float _attentionTimerMax = 20.0f;
    platform::Ref<SpeechBubble> _speechBubble;
    std::vector<platform::Ref<platform::Sprite>> _happyEmoji, _sadEmoji, _roamingEmoji;
    float _emojiChance = 0.8f;
    platform::Ref<platform::NavMeshAgent> _navMeshAgent;
    platform::Ref<platform::Renderer> _debugSphereRend;
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::Text> _playerNameText;

    // --- State ---
    platform::Ref<Player> _humanPlayer;
    platform::Ref<platform::Transform> _groupTargetTransform;
    int _id = 0;
    bool _spawned = false, _hasFinishedSpawnInTransition = false, _playedSpawnFX = false;
    float _spawnAnimTime = 0.75f;
    Vector3 _startSpawnPos;
    // Each flag needs its own initializer: in a list such as bool a, b = false just b would be
    // set.
    bool _isRoaming = false, _isWalkingToTarget = false, _hasValidRoamAreaDest = false,
         _hasValidTargetFollowDest = false, _knowsGroupTargetLocation = false,
         _isFindingGroupTarget = false;
    int _roamCount = 0;
    bool _hasAttacked = false, _attemptingToAttack = false;
    platform::Ref<BattleAI> _nearestEnemy, _nearestPlayerPVPEnemy;
    bool _isPartOfAiGroup = false;
    // Two independent fields that start equal at 100, so a new maximum leaves the current health
    // as it was until that is set too.
    int _maxHealth = 100, _health = 100;
    int _damagePerAttack = 0;
    // IsAlive reads _isDead and nothing else: a leader with _isSetToDie true and _isDead false
    // still counts as alive, whatever _health holds.
    bool _isDead = false, _isSetToDie = false;
    float _deathAnimTime = 0.0f;
    Vector3 _deathPos;
    float _hitTime = 0.0f;
    platform::Ref<platform::Material> _mainMaterial;
    platform::Color _baseMainMaterialColor = platform::Color::white();
    platform::Ref<platform::Renderer> _skinnedMeshRend;
    platform::Color _color{0.0f, 1.0f, 1.0f, 1.0f};
    float _crowdSpreadFrac = 0.125f;
    bool _hideEmoji = true;
    Vector3 _lastPosInGroup;
    int _xpReward = 0, _cashReward = 0;
    float _nextAnimalAttackCooldown = 0.0f;
    std::string _playerName;

    // --- The first leader made, while it exists ---
    static FakePVPLeaderAI* _pInstance();
    static platform::Transform* GetTransform();
    static bool IsSetToDie();

    void SpawnPVPPlayer(const Vector3& pos, int id, const platform::Color& teamColor,
                        const std::string& playerName, int xpReward, int cashReward);
    void PVPStarted();
    void ResetAfterPVP();
    void PauseAI();
    void ResumeAI();
    void MoveOffScreenAfterPVP();
    void TakeDamage(int amount);
    void Die();
    void RemoveSelfAndCleanUp();
    void ForceMoveToPlayer();
    void ChooseMoveDest();

    void SetColor(const platform::Color& color);
    void SetPlayerName(const std::string& name);
    // Returns a reference to the member, so it follows later renames and must not be kept beyond
    // the leader's life; copy the string to keep it.
    const std::string& GetPlayerName() const { return _playerName; }
    void SetCashRewardForBeating(int value) { _cashReward = value; }
    int GetCashRewardForBeating() const { return _cashReward; }
    void SetXPRewardForBeating(int value) { _xpReward = value; }
    int GetXPRewardForBeating() const { return _xpReward; }
    void SetPartOfAiGroup(bool value) { _isPartOfAiGroup = value; }
    bool isPartOfAiGroup() const { return _isPartOfAiGroup; }
    bool IsAlive() const { return !_isDead; }
    bool isAttacking() const;
    float GetAttentionTimer() const;
    void SetGroupTargetPlayer();
    // Both names lead to the same target: this one just forwards, so a change to
    // SetGroupTargetPlayer changes it too.
    void SetGroupTargetFakePVPPlayer() { SetGroupTargetPlayer(); }

    // --- Slot geometry, the leader's variant ---
    float AngleDegFromGroupSize() const;
    float RadiusNearTargetInGroup(float c, float angleDeg, float gap) const;
    Vector3 PositionNearTargetInTheGroup();
    float DistFromGroupTarget() const;
    bool IsNearTarget(bool predict) const;
    // A mesh point near the player (or itself); the world origin when sampling fails.
    Vector3 RandomNavmeshLocation(float radius, bool moveToPlayer) const;

    void AttackEnemy();
    void AttackPlayerPVPEnemy();

    // A Routine works in steps as it is resumed, so state read before a suspension can have
    // changed after it and needs checking again.
    platform::Routine Brain();
    platform::Routine MoveToPVPTarget();
    platform::Routine MoveToGroupTarget(bool force);
    platform::Routine FindGroupTarget();
    platform::Routine FindFollowerPVPTarget();
    platform::Routine Roam();
    platform::Routine PVPActions();
    platform::Routine Despawn();
    platform::Routine EmojiPositive();
    platform::Routine EmojiNegative();
    platform::Routine EmojiRoam();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    // Hands out a plain pointer without ownership, null when no player is known, so test it before
    // use.
    Player* KnownPlayer() const { return _humanPlayer.get(); }
    bool WalkTo(const Vector3& point);
    bool IsShortOfDestination() const;
    void Strike(BattleAI* victim);
    void DeathAnim();
    void UpdateDropIn(float dt);
    void UpdateLabel();
    // The list comes by pointer, and a coroutine keeps just that pointer across its suspensions,
    // so the vector must outlive the routine; a member list such as _happyEmoji does while the
    // leader exists.
    platform::Routine ShowEmoji(const std::vector<platform::Ref<platform::Sprite>>* list);
};
