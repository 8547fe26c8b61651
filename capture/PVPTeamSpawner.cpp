#include "capture/PVPTeamSpawner.h"

#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(PVPTeamSpawner, "PVPTeamSpawner", "PVPTeamSpawner") {
    type.Base<platform::Behaviour>()
        .Field("_teamDir", &PVPTeamSpawner::_teamDir)
        .Field("_groupSize", &PVPTeamSpawner::_groupSize);
}
