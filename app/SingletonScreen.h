#pragma once

#include "app/ScreenBase.h"
#include "foundation/StaticResets.h"
#include "platform/core/Ref.h"

// A screen class with one static instance, through which the rest of the game reaches it.
// The instance is set when the facade registers the screen, and never cleared.
template <typename T>
class SingletonScreen : public ScreenBase {
public:
    static T* _pInstance() { return Instance().get(); }
    static void _pInstance(T* value) { Instance() = platform::Ref<T>(value); }

    void OnRegisterScreen() override {
        ScreenBase::OnRegisterScreen();
        _pInstance(static_cast<T*>(this));
    }

protected:
    SingletonScreen() = default;

private:
    struct Holder {
        platform::Ref<T> instance;
    };
    static platform::Ref<T>& Instance() { return ResettableStatic<Holder>().instance; }
};
