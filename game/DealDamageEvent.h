#pragma once

#include "platform/core/Behaviour.h"

// Plays the attack sound from the model's attack clip.
class DealDamageEvent : public platform::Behaviour {
public:
    void DealDamage();
};
