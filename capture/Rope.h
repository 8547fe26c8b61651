#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The rope a captured tent gives the player, as a stand-in until rope wrapping is built:
// its two ends, the back one carried by the player.
class Rope : public platform::Behaviour {
public:
    // Designer-set.
    platform::Ref<platform::GameObject> FrontEnd;
    platform::Ref<platform::GameObject> BackEnd;
};
