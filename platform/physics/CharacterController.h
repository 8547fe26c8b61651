#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

// A character's capsule for scripted moves. Characters here are moved by their navigation
// agents; the game only switches the controller off while it moves one by hand (a hit
// reaction) and on again afterwards.
class CharacterController : public Behaviour {
public:
    float radius = 0.5f;
    float height = 2.0f;
};

}  // namespace platform
