#pragma once

#include "platform/core/Behaviour.h"

// Plays a step sound for each footstep event of the model's walk clips: on grass now and
// then, alternating right and left, otherwise the plain steps.
class FootstepsEvent : public platform::Behaviour {
public:
    float _footStepInterval = 0.0f;
    unsigned int _stepCount = 0;

    void Footstep();
    // The sound group of the current step for a random number in [0, 1).
    static const char* StepGroup(unsigned int stepCount, float random);

protected:
    void Update() override;
};
