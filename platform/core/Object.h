#pragma once

#include <memory>
#include <string>

namespace platform {

class Object;

namespace detail {
// Shared by an object and every reference to it; cleared when the object is destroyed.
struct ObjectLife {
    Object* object;
};
}  // namespace detail

// How an object shows in the authoring tools (the debug pages read them); flags combine.
enum class HideFlags : int {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

// Base of every engine object: game objects, components and assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Engine-wide, never reused within a run.
    int GetInstanceID() const { return instanceId_; }

    // A component shares its object's name.
    virtual const std::string& name() const { return name_; }
    virtual void name(std::string value) { name_ = std::move(value); }

    HideFlags hideFlags() const { return hideFlags_; }
    void hideFlags(HideFlags value) { hideFlags_ = value; }

    // The registered short type name, or the C++ type's name.
    std::string TypeName() const;
    // The registered full name with '.' between namespaces.
    std::string FullTypeName() const;

    // Deferred to the end of the frame, or after `delay` seconds of scaled time.
    static void Destroy(Object* object, float delay = 0.0f);
    static void DestroyImmediate(Object* object);
    // Moves a game object's root (or a component's object's root) into the scene that
    // survives scene loads.
    static void DontDestroyOnLoad(Object* object);

    const std::shared_ptr<detail::ObjectLife>& life() const { return life_; }

protected:
    // Called by the engine right before the object is freed.
    void MarkDead() { life_->object = nullptr; }
    friend class World;

private:
    std::shared_ptr<detail::ObjectLife> life_;
    int instanceId_;
    std::string name_;
    HideFlags hideFlags_ = HideFlags::None;
};

}  // namespace platform
