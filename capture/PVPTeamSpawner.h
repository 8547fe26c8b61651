#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Tent;

// An enemy team's site at a tent, as a stand-in until the team battles are built: its
// fight direction and team size, its active team index over _teamCount teams, and how often
// a battle set-up or an idle team was asked of it.
class PVPTeamSpawner : public platform::Behaviour {
public:
    // Designer-set.
    platform::Vector3 _teamDir = platform::Vector3::back();
    int _groupSize = 0;

    const platform::Vector3& _pFightDir() const { return _teamDir; }
    int GetGroupSize() const { return _groupSize; }
    void StartGroupFormation() { ++_startGroupFormationCalls; }

    int _startGroupFormationCalls = 0;

    // The team in use, and the number of team definitions the index runs over.
    int _activeTeamIndex = 0;
    int _teamCount = 1;
    void SetActiveTeamIndex(int index) { _activeTeamIndex = index; }
    int GetActiveTeamIndex() const { return _activeTeamIndex; }
    void SelectNextTeam() {
        _activeTeamIndex = (_activeTeamIndex + 1) % (_teamCount > 0 ? _teamCount : 1);
    }
    void SpawnTeamIdle(Tent* tent);
    int _spawnTeamIdleCalls = 0;
    platform::Ref<Tent> _idleTent;
};
