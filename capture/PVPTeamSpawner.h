#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

class BattleAI;
class Tent;
namespace PVP {
class FakePlayerData;
}

// A tent's computer-team site: it makes the active team near the tent, keeps it in a loose
// formation before the tent, and runs the turn-based rock fight when the player comes to
// take the tent, settling the outcome.
class PVPTeamSpawner : public platform::Behaviour {
public:
    // Designer-set.
    std::vector<platform::Ref<PVP::FakePlayerData>> _teamDatas;
    bool _spawnerEnabled = true;

    std::vector<platform::Ref<BattleAI>> _teamAI;
    bool _isValidTimeToSpawnAiGroup = true;
    float _currentSpawnDelayTime = 0.0f;
    float _currentFormationDelayTime = 0.0f;
    platform::Vector3 _groupStartPos;
    platform::Vector3 _teamDir;
    platform::Ref<Tent> _activeTent;
    bool _teamSpawned = false;
    bool _teamSpawning = false;
    platform::Ref<PVP::FakePlayerData> _activeTeamData;
    int _activeTeamIndex = 0;
    platform::Coroutine _fightRoutine;

    // Prepares the active team near the tent; ignored while a team is waiting to be made.
    void SpawnTeamIdle(Tent* tent);
    // The next definition in turn; stays at 0 without definitions.
    void SelectNextTeam();
    void SetActiveTeamIndex(int index) { _activeTeamIndex = index; }
    int GetActiveTeamIndex() const { return _activeTeamIndex; }
    // Starts a battle at this site when the player has soldiers.
    void StartGroupFormation();
    // The live members; missing and dead entries are removed on the way.
    std::vector<BattleAI*> GetPVPGroup();
    int GetPVPGroupSize();
    const platform::Vector3& _pFightDir() const { return _teamDir; }
    void ResetTeamToIdle();
    void MoveTeamIdle(Tent* tent);
    // The active site's members walk off screen and the battle ends without an outcome.
    static void MoveTeamOffScreen();
    // The close-combat variant of the fight; no path of the game starts it.
    platform::Routine PVPFightFlowMelee();

protected:
    void Start() override;
    void Update() override;

private:
    void LayOutFormation(float spacing);
    platform::Routine PVPFightFlowProjectiles();
    platform::Routine CaptureEnemyTent();
    // A side is empty: a loss re-forms the given site's team idle, a win takes the tent.
    void SettleOutcome(bool playerDead, bool cpuDead, PVPTeamSpawner* idleSite);
};
