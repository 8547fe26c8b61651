#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// EnsureComponent, of the object members of Extensions.
namespace Extensions {

// The object's component of type T; when it has none, one is added, handed to onNewComponent
// (when given) and returned. None for no object.
template <typename T>
T* EnsureComponent(platform::GameObject* obj, const std::function<void(T*)>& onNewComponent = {}) {
    if (!obj) return nullptr;
    if (T* existing = obj->GetComponent<T>()) return existing;
    T* added = obj->AddComponent<T>();
    if (onNewComponent) onNewComponent(added);
    return added;
}

// The same on a component's object.
template <typename T>
T* EnsureComponent(platform::Component* component,
                   const std::function<void(T*)>& onNewComponent = {}) {
    return EnsureComponent<T>(component ? component->gameObject() : nullptr, onNewComponent);
}

}  // namespace Extensions
