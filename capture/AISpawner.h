#pragma once

#include <vector>

#include "game/GlobalDefines.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {
class GameObject;
}

class BattleAI;
class FakePVPLeaderAI;
class PVPTeamSpawner;
class Tent;
namespace PVP {
class FakePlayerData;
}

// The game scene's soldier spawner and the keeper of the battle state: it makes the
// player's soldiers and the computer teams, keeps the trimmed list of the player's
// soldiers, runs the handshake that turns both sides being ready into the fight, caches
// both groups' centres for the fight camera, and gives orders to all the player's soldiers.
class AISpawner : public platform::Behaviour {
public:
    // --- Battle state, process-wide; back to peace when a spawner is created ---
    static bool& BUSY_SPAWNING();
    // A battle is on.
    static bool& PVP_ATTACK();
    static bool& FIGHT_ACCEPTED();
    // The enemy side is ready (its first member reported).
    static bool& PVP_INIT();
    // The player's side is ready (all reported, or the time-out passed).
    static bool& PLAYER_INIT();
    static bool& GIVE_REWARD_AFTER_PVP();
    static bool& ATTACK_IN_PROGRESS();
    static bool& ANIMAL_ATTACK();
    static bool& PVP_GROUP_SPAWNED();
    static int& PVP_READY_COUNT();
    static int& PLAYER_READY_COUNT();
    // The soldier that threw last.
    static platform::Ref<BattleAI>& NEXT_AI_TO_ATTACK();
    static platform::Vector3& aiGroupFightDir();
    static AISpawner* _pInstance();

    static constexpr float PLAYER_INIT_TIMEOUT = 2.75f;
    // The enemy side that never reports ready is taken as ready after this long.
    static constexpr float PVP_INIT_TIMEOUT = 8.0f;

    // --- Designer-set ---
    float PVP_PLAYER_ATTACK_INTERVAL = 0.25f;
    float PVP_ENEMY_ATTACK_INTERVAL = 0.25f;
    float ANIMAL_ATTACK_INTERVAL = 0.6f;
    platform::Ref<platform::GameObject> _footSoldierAITemplate;

    // --- State ---
    int _spawnCount = 0;
    int _deathCount = 0;
    int _PVPLeaderSpawnCount = 0, _PVPLeaderDeathCount = 0;
    std::vector<platform::Ref<BattleAI>> _aiSpawned;
    // Rival leaders; the game spawns none.
    std::vector<platform::Ref<FakePVPLeaderAI>> _followerPVPLeaderSpawned;
    int _nearEnemy = 0, _nearPlayerPVP = 0;
    float _nextAnimEnemyAttackCooldown = 0.0f, _nextAnimPlayerPVPAttackCooldown = 0.0f;
    float _useCachedPosCooldown = 0.0f;
    platform::Vector3 _cachedGroupPos;
    platform::Ref<PVPTeamSpawner> _parentSpawner;
    float _useCachedPVPPosCooldown = 0.0f;
    platform::Vector3 _cachedPVPGroupPos;
    std::vector<platform::Ref<BattleAI>> _activeTeamAi;
    int _nextAI_ID = 0;
    platform::Ref<PVPTeamSpawner> _activeTeamSpawner;
    float _pvpInitTime = 0.0f;
    // Time since the enemy side was ordered to form up without a report.
    float _pvpFormingTime = 0.0f;

    // One of the player's soldiers at the position, for the tent.
    static void SpawnPVPMan(GlobalDefines::EInfantryType type, const platform::Vector3& position,
                            Tent* tent, bool animate);
    // One computer team for the site, all members at the position.
    static std::vector<platform::Ref<BattleAI>> SpawnFollowerEnemyGroup(
        PVPTeamSpawner* site, const PVP::FakePlayerData* team, Tent* tent,
        const platform::Vector3& position);
    static platform::GameObject* GetSpawnTemplateByType(GlobalDefines::EInfantryType type);
    // The player's live soldiers; missing and dead entries are removed on the way.
    static std::vector<BattleAI*> GetGroup();
    static int GetGroupSize();
    static void Death(BattleAI* soldier);
    static void EndPVP();
    // A rival leader's battle start, when the player has soldiers.
    static void StartPVP();
    static void ResetPlayersTeam(bool won);
    void DelayedMoveToPlayer();
    static void InstantMoveToPlayerAndTent();
    static void InstantCelebrate();
    static void SetActiveTent(Tent* tent);
    static void SetActiveTeamSpawner(PVPTeamSpawner* site);
    static void SetActiveGroup(const std::vector<platform::Ref<BattleAI>>& group);
    static std::vector<platform::Ref<BattleAI>> GetActiveGroup();
    static PVPTeamSpawner* GetActiveTeamSpawner();
    static platform::Vector3 ApproximateGroupPos();
    static platform::Vector3 ApproximatePVPGroupPos();
    static void RefreshCachedGroupPos();
    static void RefreshCachedPVPTeamGroupPos();
    static void RemoveAIGroupAndCleanUp();
    static void InstantMoveToFakePVPPlayer();
    // The first rival leader, or none.
    static FakePVPLeaderAI* GetFakePVPLeaderPlayer();
    static void PauseFakePVPLeaderPlayer();
    static void ResumeFakePVPLeaderPlayer();
    static void RemoveFakePVPLeaderPlayerByWalkingOffScreen();
    static void AdjustNearEnemyCount(int amount);
    static void AdjustNearPlayerPVPEnemyCount(int amount);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
};
