#pragma once

#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

class Transform;

// Deep copies of a game object or template: the copy is named "<name>(Clone)", and
// references into the original's own hierarchy point into the copy. A copy of an
// inactive original stays inactive; its creation hooks wait for its first activation.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);

namespace detail {
// The copy's component at the place the original's has in its object.
Component* Counterpart(const Component* original, GameObject* copy);
}  // namespace detail

template <typename T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original,
                                                        Transform* parent = nullptr,
                                                        bool worldPositionStays = false) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), parent, worldPositionStays);
    return dynamic_cast<T*>(detail::Counterpart(original, copy));
}

template <typename T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, const Vector3& position,
                                                        const Quaternion& rotation,
                                                        Transform* parent = nullptr) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), position, rotation, parent);
    return dynamic_cast<T*>(detail::Counterpart(original, copy));
}

}  // namespace platform
