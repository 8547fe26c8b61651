#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace platform {

class Component;
class Transform;
struct SceneData;

// An object in a scene: a name, a tag, a layer, an active flag, a transform in a hierarchy
// and an ordered list of components.
class GameObject final : public Object {
public:
    // Made in the active scene, active, at the origin.
    static GameObject* Create(std::string name = "New Game Object");

    ~GameObject() override;

    Transform* transform() const { return transform_; }

    const std::string& tag() const { return tag_; }
    void tag(std::string value) { tag_ = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag_ == value; }
    int layer() const { return layer_; }
    void layer(int value);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    // The scene the object's root belongs to.
    SceneData* sceneData() const { return scene_; }

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        auto owned = std::unique_ptr<T>(new T(std::forward<A>(args)...));
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // Adds a component of a registered type by name; none when the name is unknown.
    Component* AddComponent(std::string_view typeName);

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <typename T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    // This object first, then its children depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its parents.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    std::size_t componentCount() const { return components_.size(); }

    // Active objects of the loaded scenes.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Internal: every object of the subtree, this one first, depth first.
    void CollectSubtree(std::vector<GameObject*>& out, bool includeInactive) const;

private:
    friend class World;
    friend class Transform;
    GameObject();
    void Attach(std::unique_ptr<Component> component);

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    SceneData* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform

#include "platform/core/GameObjectInl.h"
