/*
 * Passes each trigger callback on as an event carrying the other collider's object.
 */
#include "game/TriggerCollisionSender.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace {
platform::GameObject* ObjectOf(platform::Collider* c) {
    // A missing collider gives a null object and the event is still raised, so listeners must
    // check what they receive.
    return c ? c->gameObject() : nullptr;
}
}  // namespace

void TriggerCollisionSender::OnTriggerEnter(platform::Collider* other) {
    _OnTriggerEnter.Invoke(ObjectOf(other));
}
void TriggerCollisionSender::OnTriggerStay(platform::Collider* other) {
    _OnTriggerStay.Invoke(ObjectOf(other));
}
void TriggerCollisionSender::OnTriggerExit(platform::Collider* other) {
    _OnTriggerExit.Invoke(ObjectOf(other));
}

VEMLAK_REGISTER_TYPE(TriggerCollisionSender, "TriggerCollisionSender", "TriggerCollisionSender") {
    type.Base<platform::Behaviour>();
}
