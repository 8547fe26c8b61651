#include "capture/AISpawner.h"

#include "foundation/StaticResets.h"
#include "platform/core/TypeRegistry.h"

AISpawner::Script& AISpawner::_pScript() {
    return ResettableStatic<Script>();
}

void AISpawner::SpawnPVPMan(GlobalDefines::EInfantryType type, const platform::Vector3& position,
                            Tent* tent, bool animate) {
    if (auto& spawn = _pScript().onSpawnPVPMan) spawn(type, position, tent, animate);
}

VEMLAK_REGISTER_TYPE(AISpawner, "AISpawner", "AISpawner") {
    type.Base<platform::Behaviour>();
}
