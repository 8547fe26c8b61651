#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/TypeNames.h"
#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"

// The scene-object members of Extensions: cloning, names, searches and recursive setters.
namespace Extensions {

namespace detail {
void LogNoTemplate(std::string_view templateName);
void LogMissingComponent(const platform::GameObject* clone, const std::string& typeName);
}  // namespace detail

// A clone of the template object (no parent, the template's own position and rotation),
// and its component of type T. A clone without one is reported and stays in the scene.
// `o` only anchors the call.
template <typename T>
T* Instantiate(const platform::Object* o, const platform::GameObject* templateObject) {
    (void)o;
    if (!templateObject) return nullptr;
    platform::GameObject* clone = platform::Instantiate(templateObject);
    if (!clone) return nullptr;
    T* component = clone->GetComponent<T>();
    if (!component) detail::LogMissingComponent(clone, TypeNames<T>::Full());
    return component;
}

// The same from the template resource of that name; none (with an error) when it is not
// found.
template <typename T>
T* Instantiate(const platform::Object* o, std::string_view templateName) {
    platform::Ref<platform::GameObject> loaded;
    if (platform::Resources::Exists(templateName))
        loaded = platform::Resources::Load<platform::GameObject>(templateName);
    if (!loaded) {
        detail::LogNoTemplate(templateName);
        return nullptr;
    }
    return Instantiate<T>(o, loaded.get());
}

// The names from the root down to the object, each after the separator: "/A/B".
std::string GetFullName(const platform::GameObject* gob, char separator = '/');
std::string GetFullName(const platform::Component* component, char separator = '/');

// The engine's lookup by name or path on targ, then the same search on each child in index
// order; the first hit, or none.
platform::Transform* FindChildDeep(const platform::Transform* targ, std::string_view name);

// Every transform under parent (parent included) with the tag, depth first, parents before
// children. One shared list is refilled by every call, so use or copy it before the next.
const std::vector<platform::Transform*>& FindChildrenWithTag(const platform::Transform* parent,
                                                             std::string_view tag);

// The layer on the object and every descendant, inactive ones too. A layer outside 0..31
// is logged as "Layer: N" and nothing changes, since the engine has no such layer.
void SetLayerRecursively(platform::GameObject* targ, int layer);
void SetTagRecursively(platform::GameObject* targ, const std::string& tag);

// Destroys the object (at the end of the frame), then makes and destroys an empty object
// the same way, and empties the caller's pointer.
void hardDestroyObject(platform::GameObject*& objectToDestroy);

}  // namespace Extensions
