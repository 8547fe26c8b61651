/*
 * Gives each engine object its id and shared life record, and forwards destruction and scene moves
 * to the current world. Without a world those requests do nothing.
 */
#include "platform/core/Object.h"

#include <atomic>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {
namespace {
// Starts at 1, so 0 is not handed out at first; atomic, so objects made on different threads get
// different ids.
std::atomic<int> g_nextInstanceId{1};
}

Object::Object()
    : life_(std::make_shared<detail::ObjectLife>(detail::ObjectLife{this})),
      instanceId_(g_nextInstanceId.fetch_add(1)) {}

Object::~Object() {
    // References share ownership of the record, so it can outlive the object and then reads as
    // null.
    life_->object = nullptr;
}

std::string Object::TypeName() const {
    return TypeRegistry::ShortNameOf(*this);
}
std::string Object::FullTypeName() const {
    return TypeRegistry::FullNameOf(*this);
}

void Object::Destroy(Object* object, float delay) {
    if (World* w = World::CurrentOrNull()) w->Destroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (World* w = World::CurrentOrNull()) w->DestroyImmediate(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    World* w = World::CurrentOrNull();
    if (!w || !object) return;
    // Other kinds, such as assets, match neither cast and are ignored.
    if (auto* go = dynamic_cast<GameObject*>(object))
        w->MoveToKeptScene(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        w->MoveToKeptScene(c->gameObject());
}

}  // namespace platform
