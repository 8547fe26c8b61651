#pragma once

#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace ZarvikEngine {

// A slot for one instance that is only taken when empty and only given up by its holder.
// The slot holds a reference, so a destroyed instance leaves it empty.
template <typename T>
requires std::is_base_of_v<platform::Object, T>
class Singleton {
public:
    T* _pInstance() const { return _instance.get(); }
    void _pInstance(T* value) {
        if (value)
            Set(value);
        else
            Unset(_instance.get());
    }
    bool _pExists() const { return _instance.alive(); }

    bool Set(T* inst) { return Set(_instance, inst); }
    bool Unset(T* inst) { return Unset(_instance, inst); }

    static bool Set(platform::Ref<T>& slot, T* inst) {
        if (!inst || slot) return false;
        slot = platform::Ref<T>(inst);
        return true;
    }
    static bool Unset(platform::Ref<T>& slot, T* inst) {
        if (!inst || slot.get() != inst) return false;
        slot.reset();
        return true;
    }

private:
    platform::Ref<T> _instance;
};

}  // namespace ZarvikEngine
