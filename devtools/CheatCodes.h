#pragma once

#include "platform/core/Behaviour.h"

// Developer actions for buttons of a developer scene or overlay: give coins, empty the coin
// balance, delete every saved key. Nothing calls them; they act only where a scene binds
// them, and no shipped scene does (deleting the save is not a player's button).
class CheatCodes : public platform::Behaviour {
public:
    // Flies the coins from the world origin to the HUD's counter; they count on landing.
    void GiveMoney(int amount);
    // Takes the whole balance at once; the amount is not used.
    void ClearCurrency(int amount);
    // Deletes every key of the global and of every named save group. Refused (with the
    // facade's error) while the save data is locked; the game's state in memory stays and
    // the next save writes it back.
    void ClearSaveData();
};
