#pragma once

#include <memory>
#include <string>

#include "foundation/StaticResets.h"
#include "foundation/TypeNames.h"
#include "foundation/ZarvikDataAssetReference.h"
#include "platform/core/Assets.h"
#include "platform/core/Debug.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"

// Base of the data assets that exist once: T derives from ZarvikDataAssetSingleton<T>.
// The instance is the resource named after T's short name, else the first T listed on the
// scene's ZarvikDataAssetReference, else an empty T made in memory (with a warning).
template <typename T>
class ZarvikDataAssetSingleton : public platform::DataAsset {
public:
    // Never none.
    static T* _pInstance();
    // An instance is set and alive. Never resolves.
    static bool _pExists() { return State().instance.alive(); }

    // Runs after every fresh resolution.
    virtual void Initialise() {}

protected:
    ZarvikDataAssetSingleton() = default;

private:
    struct TypeState {
        platform::Ref<T> instance;
        // An instance made while no engine runs has no world to own it.
        std::unique_ptr<T> owned;
    };

    static TypeState& State() { return ResettableStatic<TypeState>(); }

    static T* MakeEmpty();
};

template <typename T>
T* ZarvikDataAssetSingleton<T>::_pInstance() {
    TypeState& s = State();
    if (T* live = s.instance.get()) return live;

    std::string shortName = TypeNames<T>::Short();
    T* found = platform::Resources::Load<T>(shortName).get();
    if (!found) found = ZarvikDataAssetReference::GetDataAsset<T>();
    if (!found) {
        platform::Debug::LogWarning(
            "ZarvikDataAssetSingleton instance of type [" + TypeNames<T>::Full() +
            "] couldn't be found. Does it exist? Is it in a Resources folder, or has it been "
            "added to the ZarvikDataAssetReference?");
        found = MakeEmpty();
        found->name(shortName);
    }
    s.instance = platform::Ref(found);
    static_cast<ZarvikDataAssetSingleton*>(found)->Initialise();
    return found;
}

template <typename T>
T* ZarvikDataAssetSingleton<T>::MakeEmpty() {
    auto made = std::unique_ptr<T>(new T());
    T* raw = made.get();
    if (platform::World* world = platform::World::CurrentOrNull())
        world->AdoptAsset(std::move(made));
    else
        State().owned = std::move(made);
    return raw;
}
