#pragma once

#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {
struct TypeInfo;
}

// Registers its object under a name, so that code can find scene objects and components by
// name. A second reference with a taken name is refused (logged) and, when it goes, leaves the
// first one's entry alone.
class SceneObjectReference : public platform::Behaviour {
public:
    static constexpr const char* LOG_TAG = "[SceneObjectReference] ";

    SceneObjectReference() = default;

    // Designer-set.
    std::string _nameOverride;
    platform::Ref<platform::Component> _component;

    // The run-time type of _component, or the game object's type without one.
    const platform::TypeInfo* _type = nullptr;

    // _nameOverride when it is not empty, else the object's name.
    std::string _pName() const;
    // Sets _type only.
    void Initialize();

    static void RegisterReference(SceneObjectReference* reference);
    static void UnregisterReference(SceneObjectReference* reference);

    static platform::GameObject* FindObject(std::string_view name);
    // _component when it is a T; otherwise the first T on the reference's object.
    template <typename T>
    static T* FindComponent(std::string_view name) {
        SceneObjectReference* reference = Find(name);
        if (!reference) return nullptr;
        if (auto* component = dynamic_cast<T*>(reference->_component.get())) return component;
        return reference->gameObject()->template GetComponent<T>();
    }
    // The reference's type is the type or derives from it.
    static bool DoesReferenceMatchType(const SceneObjectReference* reference,
                                       const platform::TypeInfo* type);
    static bool DoesReferenceExactlyMatchType(const SceneObjectReference* reference,
                                              const platform::TypeInfo* type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static SceneObjectReference* Find(std::string_view name);
};
