/*
 * Checks its object's height every frame and destroys the whole game object, not just this
 * component, once y drops below -200; exactly -200 stays.
 */
#include "game/OutDestroyer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

void OutDestroyer::Update() {
    if (transform()->position().y < -200.0f) platform::Object::Destroy(gameObject());
}

VEMLAK_REGISTER_TYPE(OutDestroyer, "OutDestroyer", "OutDestroyer") {
    type.Base<platform::Behaviour>();
}
