#pragma once

#include "platform/core/Behaviour.h"

// An empty component the game scene may hold.
class LevelUpSequence : public platform::Behaviour {};
