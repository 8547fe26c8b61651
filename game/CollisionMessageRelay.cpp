/*
 * Turns six physics callbacks into three named messages. Each callback unwraps the other object
 * and hands it to Relay with the name for enter, stay or exit, and Relay sends it upwards from
 * this object.
 */
#include "game/CollisionMessageRelay.h"

#include "platform/core/Collision.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageReceivers.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

// An empty name switches that message off, so a designer fills in just the contacts of interest.
void CollisionMessageRelay::Relay(const std::string& message, platform::GameObject* other) {
    if (message.empty()) return;
    platform::MessageReceivers::SendMessageUpwards(gameObject(), message, other);
}

void CollisionMessageRelay::OnCollisionEnter(platform::Collision* c) {
    // A missing collision still sends the message, with a null object, so receivers must accept
    // null.
    Relay(onEnter, c ? c->gameObject() : nullptr);
}
void CollisionMessageRelay::OnCollisionStay(platform::Collision* c) {
    Relay(onStay, c ? c->gameObject() : nullptr);
}
void CollisionMessageRelay::OnCollisionExit(platform::Collision* c) {
    Relay(onExit, c ? c->gameObject() : nullptr);
}
void CollisionMessageRelay::OnTriggerEnter(platform::Collider* other) {
    // Uses the same name as OnCollisionEnter, so a receiver can't tell from the message whether a
    // trigger or a collision raised it.
    Relay(onEnter, other ? other->gameObject() : nullptr);
}
void CollisionMessageRelay::OnTriggerStay(platform::Collider* other) {
    Relay(onStay, other ? other->gameObject() : nullptr);
}
void CollisionMessageRelay::OnTriggerExit(platform::Collider* other) {
    Relay(onExit, other ? other->gameObject() : nullptr);
}

VEMLAK_REGISTER_TYPE(CollisionMessageRelay, "CollisionMessageRelay", "CollisionMessageRelay") {
    using T = CollisionMessageRelay;
    type.Base<platform::Behaviour>()
        .Field("onEnter", &T::onEnter)
        .Field("onStay", &T::onStay)
        .Field("onExit", &T::onExit);
}
