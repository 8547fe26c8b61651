#pragma once

#include "platform/core/Behaviour.h"

// One capturable tent. Until the tents are built this is a placed stand-in: the game finds
// tents, measures distances to them and names the player's first tent, and nothing more.
class Tent : public platform::Behaviour {
public:
    // Designer-set: the tent number; 0 is the home tent.
    int ID = 0;
};
