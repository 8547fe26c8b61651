/*
 * Hands a despawn request to the spawner that the object itself reports.
 */
#include "foundation/SpawnObjectUtils.h"

#include <string>

#include "platform/core/Debug.h"

namespace ZarvikEngine {

void SpawnObjectUtils::Despawn(ObjectSpawner::ISpawnObject* spawnObj) {
    // A null object is treated like one without a spawner, and the warning then carries no context
    // object.
    ObjectSpawner* spawner = spawnObj ? spawnObj->_pSpawner() : nullptr;
    if (!spawner) {
        platform::Debug::LogWarning(std::string(LOG_TAG) + "Despawn: No spawner",
                                    spawnObj ? spawnObj->_pObject() : nullptr);
        return;
    }
    spawner->DespawnObject(spawnObj->_pObject());
}

}  // namespace ZarvikEngine
