#pragma once

#include <type_traits>

#include "foundation/StaticResets.h"
#include "foundation/TypeNames.h"
#include "platform/core/Debug.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// One registered instance per type, reached statically. The slot holds a reference, so a
// destroyed registrant reads as none; it still counts as registered for the overwrite
// warning.
template <typename T>
requires std::is_base_of_v<platform::Object, T>
class Facades {
public:
    static void Register(T* instance) {
        platform::Ref<T>& slot = _instance();
        if (instance && slot.assigned())
            platform::Debug::LogWarning("Overwritten pre-existing singleton reference for " +
                                        TypeNames<T>::Full());
        slot = platform::Ref<T>(instance);
    }

    static platform::Ref<T> Instance() { return _instance(); }

private:
    static platform::Ref<T>& _instance() {
        static platform::Ref<T> instance;
        static const bool registered = [] {
            StaticResets::Register([] { instance.reset(); });
            return true;
        }();
        (void)registered;
        return instance;
    }
};
