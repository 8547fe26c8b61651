#pragma once

#include <functional>
#include <vector>

#include "game/GlobalDefines.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class BattleAI;
class Tent;

// The soldier spawner, as a stand-in until the soldiers are built: it spawns nothing and
// keeps the player's group, the battle flags and the group centres that tests script
// through _pScript().
class AISpawner : public platform::Behaviour {
public:
    struct Script {
        // Called for each player's soldier asked for.
        std::function<void(GlobalDefines::EInfantryType type, const platform::Vector3& position,
                           Tent* tent, bool animate)>
            onSpawnPVPMan;
        // The player's soldiers, in list order.
        std::vector<platform::Ref<BattleAI>> group;
        platform::Vector3 groupPos;
        platform::Vector3 pvpGroupPos;
        platform::Ref<Tent> activeTent;
        int instantMoves = 0;
        int groupPosRefreshes = 0;
        int celebrations = 0;
    };
    static Script& _pScript();

    // A battle is on.
    static bool& PVP_ATTACK();
    // The player's side is ready, and how many of his soldiers reported.
    static bool& PLAYER_INIT();
    static int& PLAYER_READY_COUNT();

    // One of the player's soldiers at the position, for the tent.
    static void SpawnPVPMan(GlobalDefines::EInfantryType type, const platform::Vector3& position,
                            Tent* tent, bool animate);
    // The player's soldiers that still exist.
    static std::vector<BattleAI*> GetGroup();
    static int GetGroupSize();
    static void SetActiveTent(Tent* tent);
    static void InstantMoveToPlayerAndTent();
    static platform::Vector3 ApproximateGroupPos();
    static platform::Vector3 ApproximatePVPGroupPos();
    static void RefreshCachedGroupPos();
    // Every soldier cheers.
    static void InstantCelebrate();
};
