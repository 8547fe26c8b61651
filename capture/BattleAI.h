#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

// One soldier, as a stand-in until the soldiers are built: it remembers what the player's
// battle set-up asked of it.
class BattleAI : public platform::Behaviour {
public:
    void ResetAfterPVP(bool moveOffScreen) {
        ++_resetAfterPVPCalls;
        _lastMoveOffScreen = moveOffScreen;
    }
    void MoveToFormationPoint(const platform::Vector3& point, const platform::Vector3& direction,
                              bool prepareToFight) {
        ++_formationMoves;
        _formationPoint = point;
        _formationDir = direction;
        _prepareToFight = prepareToFight;
    }

    int _resetAfterPVPCalls = 0;
    bool _lastMoveOffScreen = false;
    int _formationMoves = 0;
    platform::Vector3 _formationPoint;
    platform::Vector3 _formationDir;
    bool _prepareToFight = false;
};
