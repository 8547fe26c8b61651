/*
 * Lists the object with the world manager in Awake and takes it off in OnDestroy, so that a world
 * reset can shift it through ResetWorldPosition.
 */
#include "game/WorldResetMember.h"

#include "game/WorldManager.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

void WorldResetMember::Awake() {
    RegisterWorldResetMember();
}

void WorldResetMember::OnDestroy() {
    // The manager holds a raw pointer, so this must run before the object goes.
    UnRegisterWorldResetMember();
}

void WorldResetMember::RegisterWorldResetMember() {
    WorldManager::RegisterWorldResetMember(this);
}

void WorldResetMember::UnRegisterWorldResetMember() {
    WorldManager::UnRegisterWorldResetMember(this);
}

void WorldResetMember::ResetWorldPosition(float offsetPosition) {
    platform::Transform* t = transform();
    platform::Vector3 p = t->position();
    // The offset is subtracted: z 100 with an offset of 80 becomes 20.
    p.z -= offsetPosition;
    t->position(p);
}

VEMLAK_REGISTER_TYPE(WorldResetMember, "WorldResetMember", "WorldResetMember") {
    type.Base<platform::Behaviour>();
}
