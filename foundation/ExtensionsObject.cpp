#include "foundation/ExtensionsObject.h"

#include <fmt/format.h>

namespace Extensions {
namespace detail {

void LogNoTemplate(std::string_view templateName) {
    platform::Debug::LogError(
        fmt::format("Couldn't load template \"{}\" from resources", templateName));
}

void LogMissingComponent(const platform::GameObject* clone, const std::string& typeName) {
    const std::string text = clone->name() + " (" + clone->FullTypeName() + ")";
    platform::Debug::LogError(
        fmt::format("Object \"{}\" does not have component \"{}\" attached", text, typeName));
}

}  // namespace detail

namespace {

std::vector<platform::Transform*>& DummyTransformList() {
    static std::vector<platform::Transform*> list;
    return list;
}

void CollectTagged(const platform::Transform* t, std::string_view tag,
                   std::vector<platform::Transform*>& out) {
    if (t->gameObject()->CompareTag(tag)) out.push_back(const_cast<platform::Transform*>(t));
    for (const platform::Transform* child : t->children()) CollectTagged(child, tag, out);
}

}  // namespace

std::string GetFullName(const platform::GameObject* gob, char separator) {
    if (!gob) return {};
    std::string name;
    for (const platform::Transform* t = gob->transform(); t; t = t->parent())
        name = separator + t->gameObject()->name() + name;
    return name;
}

std::string GetFullName(const platform::Component* component, char separator) {
    return GetFullName(component ? component->gameObject() : nullptr, separator);
}

platform::Transform* FindChildDeep(const platform::Transform* targ, std::string_view name) {
    if (!targ) return nullptr;
    if (platform::Transform* direct = targ->Find(name)) return direct;
    for (const platform::Transform* child : targ->children())
        if (platform::Transform* hit = FindChildDeep(child, name)) return hit;
    return nullptr;
}

const std::vector<platform::Transform*>& FindChildrenWithTag(const platform::Transform* parent,
                                                             std::string_view tag) {
    std::vector<platform::Transform*>& list = DummyTransformList();
    list.clear();
    if (!parent) {
        platform::Debug::LogError("FindChildrenWithTag() - Argument \"parent\" is null");
        return list;
    }
    CollectTagged(parent, tag, list);
    return list;
}

void SetLayerRecursively(platform::GameObject* targ, int layer) {
    if (!targ) return;
    if (layer < 0 || layer > 31) {
        platform::Debug::Log("Layer: " + std::to_string(layer));
        return;
    }
    const auto transforms = targ->GetComponentsInChildren<platform::Transform>(true);
    for (auto it = transforms.rbegin(); it != transforms.rend(); ++it)
        (*it)->gameObject()->layer(layer);
}

void SetTagRecursively(platform::GameObject* targ, const std::string& tag) {
    if (!targ) return;
    const auto transforms = targ->GetComponentsInChildren<platform::Transform>(true);
    for (auto it = transforms.rbegin(); it != transforms.rend(); ++it)
        (*it)->gameObject()->tag(tag);
}

void hardDestroyObject(platform::GameObject*& objectToDestroy) {
    platform::Object::Destroy(objectToDestroy);
    platform::Object::Destroy(platform::GameObject::Create());
    objectToDestroy = nullptr;
}

}  // namespace Extensions
