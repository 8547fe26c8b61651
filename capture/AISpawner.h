#pragma once

#include <functional>

#include "game/GlobalDefines.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

class Tent;

// The soldier spawner, as a stand-in until the soldiers are built: it spawns nothing and
// answers none, false or 0. Tests script what it does through _pScript().
class AISpawner : public platform::Behaviour {
public:
    struct Script {
        // Called for each player's soldier asked for.
        std::function<void(GlobalDefines::EInfantryType type, const platform::Vector3& position,
                           Tent* tent, bool animate)>
            onSpawnPVPMan;
    };
    static Script& _pScript();

    // One of the player's soldiers at the position, for the tent.
    static void SpawnPVPMan(GlobalDefines::EInfantryType type, const platform::Vector3& position,
                            Tent* tent, bool animate);
};
