#pragma once

#include <string>

#include "foundation/StaticResets.h"
#include "foundation/TypeNames.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

template <typename T>
class ZarvikSceneSingleton;

// Registers the three designer-set fields of a scene singleton on a deriving type D:
//   VEMLAK_REGISTER_TYPE(Foo, "Foo", "Foo") {
//       type.Base<platform::Behaviour>();
//       DescribeSceneSingletonFields<Foo>(type);
//       type.Field("_own", &Foo::_own);
//   }
template <typename T, typename D>
void DescribeSceneSingletonFields(platform::TypeBuilder<D>& type);

// Base of the components that exist once: T derives from ZarvikSceneSingleton<T>.
//
// Each T is Empty (no instance), Live, or Gone: once a live instance is destroyed while
// destroying was not allowed, the type never makes or finds an instance again for the rest
// of the run. At quit every object is destroyed, so every caller of _pInstance() must
// handle none.
//
// The creation hook is Awake and the destruction hook OnDestroy; a deriving class that
// overrides either calls the base's first.
template <typename T>
class ZarvikSceneSingleton : public platform::Behaviour {
public:
    // The existing instance; else the first T among the active objects of the loaded
    // scenes; else a copy of the resource named after T's short name; else a new object
    // named after T's full name. None once the type is Gone.
    static T* _pInstance();
    // An instance is set and alive. Never resolves.
    static bool _pExists() { return State().instance.alive(); }
    static bool _pIsInitialised() { return _pExists() && State().hasBeenInitialised; }

    // Runs the one-time set-up. It does not test whether that already ran; callers do.
    void Initialise() {
        OnInitialise();
        State().hasBeenInitialised = true;
    }

protected:
    ZarvikSceneSingleton() = default;

    virtual void OnInitialise() {}
    // Called on the live instance when another T is created. True when this instance dealt
    // with the newcomer itself (kept or destroyed it); false has the newcomer's object
    // destroyed.
    virtual bool OnResolveSingletonConflict(T* /*newInstance*/) { return false; }

    void Awake() override;
    void OnDestroy() override;

    bool _keepAcrossScenes = true;
    bool _isAutoInitialise = true;
    bool _allowBeingDestroyed = false;

private:
    template <typename U, typename D>
    friend void DescribeSceneSingletonFields(platform::TypeBuilder<D>& type);

    struct TypeState {
        platform::Ref<T> instance;
        bool hasBeenInitialised = false;
        bool hasBeenFinalDestroyed = false;
    };

    static TypeState& State() { return ResettableStatic<TypeState>(); }
    // An instance that never woke dies without its destruction hook; its set-up goes with
    // it, so that the next instance is initialised in turn.
    static void ForgetDeadInstance(TypeState& s) {
        if (s.instance.assigned() && !s.instance) {
            s.instance.reset();
            s.hasBeenInitialised = false;
        }
    }

    static ZarvikSceneSingleton* AsBase(T* t) { return static_cast<ZarvikSceneSingleton*>(t); }
    T* Self() { return static_cast<T*>(this); }
    bool IsInstance() const { return State().instance.lifeHandle() == life(); }

    static T* FromResourceCopy();
};

template <typename T, typename D>
void DescribeSceneSingletonFields(platform::TypeBuilder<D>& type) {
    type.Field("_keepAcrossScenes", &ZarvikSceneSingleton<T>::_keepAcrossScenes)
        .Field("_isAutoInitialise", &ZarvikSceneSingleton<T>::_isAutoInitialise)
        .Field("_allowBeingDestroyed", &ZarvikSceneSingleton<T>::_allowBeingDestroyed);
}

template <typename T>
T* ZarvikSceneSingleton<T>::_pInstance() {
    TypeState& s = State();
    if (s.hasBeenFinalDestroyed) return nullptr;
    if (T* live = s.instance.get()) return live;
    ForgetDeadInstance(s);

    platform::World* world = platform::World::CurrentOrNull();
    // Nothing is found or made again while the app shuts down.
    if (!world || world->tearingDown()) return nullptr;

    T* found = world->FindObjectOfType<T>();
    if (!found) found = FromResourceCopy();
    if (!found) {
        // Its creation hook runs inside the add and claims the instance.
        found = platform::GameObject::Create(TypeNames<T>::Full())->template AddComponent<T>();
    }
    s.instance = platform::Ref(found);

    if (!s.hasBeenInitialised) {
        if (AsBase(found)->_isAutoInitialise)
            AsBase(found)->Initialise();
        else
            platform::Debug::LogError(TypeNames<T>::Full() +
                                      " was not initialised before it's instance was accessed!");
    }
    return found;
}

template <typename T>
T* ZarvikSceneSingleton<T>::FromResourceCopy() {
    std::string shortName = TypeNames<T>::Short();
    if (!platform::Resources::Exists(shortName)) return nullptr;
    platform::Ref<platform::GameObject> original =
        platform::Resources::Load<platform::GameObject>(shortName);
    if (!original) return nullptr;
    platform::GameObject* copy = platform::Instantiate(original.get());
    if (!copy) return nullptr;
    // The copy's creation hook has claimed the instance when the copy is active.
    if (T* claimed = State().instance.get()) return claimed;
    if (T* t = copy->GetComponent<T>()) return t;
    // Leave no stray copy behind the new object that replaces it.
    platform::Debug::LogError("Resource '" + shortName + "' has no " + TypeNames<T>::Full() +
                              " component; its copy is destroyed");
    platform::Object::DestroyImmediate(copy);
    return nullptr;
}

template <typename T>
void ZarvikSceneSingleton<T>::Awake() {
    if (_keepAcrossScenes) platform::Object::DontDestroyOnLoad(gameObject());

    TypeState& s = State();
    if (s.hasBeenFinalDestroyed) {
        platform::Debug::LogWarning(TypeNames<T>::Full() +
                                        " created after its instance was finally destroyed; it "
                                        "does not become the instance",
                                    this);
        return;
    }
    ForgetDeadInstance(s);
    T* current = s.instance.get();
    if (!current) {
        s.instance = platform::Ref(Self());
        if (_isAutoInitialise && !s.hasBeenInitialised) Initialise();
        return;
    }
    if (current == Self()) return;
    if (!AsBase(current)->OnResolveSingletonConflict(Self()))
        platform::Object::Destroy(gameObject());
}

template <typename T>
void ZarvikSceneSingleton<T>::OnDestroy() {
    if (!IsInstance()) return;
    TypeState& s = State();
    s.instance.reset();
    s.hasBeenFinalDestroyed = !_allowBeingDestroyed;
    s.hasBeenInitialised = false;
}
