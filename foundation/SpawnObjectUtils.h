#pragma once

#include "foundation/ObjectSpawner.h"

namespace ZarvikEngine {

class SpawnObjectUtils {
public:
    static constexpr const char* LOG_TAG = "[SpawnObjectUtils] ";

    // Asks the object's spawner to despawn it. Without a spawner nothing can be despawned:
    // a warning, nothing else.
    static void Despawn(ObjectSpawner::ISpawnObject* spawnObj);
};

}  // namespace ZarvikEngine
