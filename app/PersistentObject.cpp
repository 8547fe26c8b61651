/*
 * Makes one call on Awake to keep its object through scene loads; nothing here undoes it.
 */
#include "app/PersistentObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

void PersistentObject::Awake() {
    platform::Object::DontDestroyOnLoad(gameObject());
}

VEMLAK_REGISTER_TYPE(PersistentObject, "PersistentObject", "PersistentObject") {
    type.Base<platform::Behaviour>();
}
