#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Switches a particle effect on while the "Player" is within range, and has it destroyed
// after 400 frame times (the earliest deadline asked for wins). An object that starts out
// of range destroys itself.
class DistanceChecker : public platform::Behaviour {
public:
    static constexpr const char* PLAYER_TAG = "Player";

    DistanceChecker() = default;

    float _RangeToPlayerBeforeTriggerParticle = 0.0f;
    platform::Ref<platform::GameObject> _ParticleToPlay;
    platform::Ref<platform::GameObject> _Player;

protected:
    void Start() override;
    void Update() override;
};
