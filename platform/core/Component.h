#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace platform {

class GameObject;
class Transform;

// Something attached to a game object. The object owns its components.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    // A component shares its object's name.
    const std::string& name() const override;
    void name(std::string value) override;

    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
};

}  // namespace platform
