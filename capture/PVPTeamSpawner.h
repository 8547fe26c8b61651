#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

// An enemy team's site at a tent, as a stand-in until the team battles are built: its
// fight direction and team size, and how often a battle set-up was asked of it.
class PVPTeamSpawner : public platform::Behaviour {
public:
    // Designer-set.
    platform::Vector3 _teamDir = platform::Vector3::back();
    int _groupSize = 0;

    const platform::Vector3& _pFightDir() const { return _teamDir; }
    int GetGroupSize() const { return _groupSize; }
    void StartGroupFormation() { ++_startGroupFormationCalls; }

    int _startGroupFormationCalls = 0;
};
