/*
 * Creates, equips and looks up scene objects, mostly by handing the work to the current World.
 * Creation, activation and attachment go straight to it, and both AddComponent forms meet in
 * Attach. The lookups pass it a visitor that compares names or tags.
 */
#include "platform/core/GameObject.h"

#include <stdexcept>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    return World::Current().CreateGameObject(std::move(name));
}

void GameObject::layer(int value) {
    // Checked before the store, so a refused value such as 32 leaves the old layer in place.
    if (value < 0 || value > 31) throw std::invalid_argument("A layer is between 0 and 31");
    layer_ = value;
}

void GameObject::SetActive(bool value) {
    World::Current().SetActive(this, value);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    World::Current().AttachComponent(this, std::move(component));
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (!info || !info->factory) return nullptr;
    auto object = info->factory();
    auto* component = dynamic_cast<Component*>(object.get());
    if (!component) return nullptr;
    // Ownership is let go only after the cast has succeeded; until then the early return frees an
    // object that is not a component.
    object.release();
    Attach(std::unique_ptr<Component>(component));
    return component;
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out, bool includeInactive) const {
    // An inactive object cuts off its whole branch: its children are not visited either.
    if (!includeInactive && !activeInHierarchy_) return;
    out.push_back(const_cast<GameObject*>(this));
    for (Transform* child : transform_->children()) {
        child->gameObject()->CollectSubtree(out, includeInactive);
    }
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    World::Current().ForEachObject(
        [&](GameObject* go) {
            if (go->name() == name) found = go;
            // False after the first match asks the walk to end there; no match leaves null.
            return found == nullptr;
        },
        false);
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    World::Current().ForEachObject(
        [&](GameObject* go) {
            if (go->tag() == tag) found = go;
            return found == nullptr;
        },
        false);
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World::Current().ForEachObject(
        [&](GameObject* go) {
            if (go->tag() == tag) out.push_back(go);
            // True each time, so the walk goes on and gathers further matches.
            return true;
        },
        false);
    return out;
}

}  // namespace platform
