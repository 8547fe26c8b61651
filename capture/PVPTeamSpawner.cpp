#include "capture/PVPTeamSpawner.h"

#include "capture/Tent.h"
#include "platform/core/TypeRegistry.h"

void PVPTeamSpawner::SpawnTeamIdle(Tent* tent) {
    ++_spawnTeamIdleCalls;
    _idleTent = platform::Ref(tent);
}

VEMLAK_REGISTER_TYPE(PVPTeamSpawner, "PVPTeamSpawner", "PVPTeamSpawner") {
    type.Base<platform::Behaviour>()
        .Field("_teamDir", &PVPTeamSpawner::_teamDir)
        .Field("_groupSize", &PVPTeamSpawner::_groupSize)
        .Field("_teamCount", &PVPTeamSpawner::_teamCount);
}
