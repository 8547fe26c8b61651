#pragma once

#include "platform/core/Behaviour.h"

// Marks where the game manager makes the player.
class PlayerStart : public platform::Behaviour {};
