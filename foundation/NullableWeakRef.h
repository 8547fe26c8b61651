#pragma once

#include <memory>
#include <optional>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// A weak reference made at the first assignment. An engine object is held by Ref and reads
// as none once destroyed; any other type is held by weak_ptr and reads as none once freed.
template <typename T>
class NullableWeakRef {
public:
    static constexpr bool kIsEngineObject = std::is_base_of_v<platform::Object, T>;
    using Target = std::conditional_t<kIsEngineObject, T*, std::shared_ptr<T>>;
    using Weak = std::conditional_t<kIsEngineObject, platform::Ref<T>, std::weak_ptr<T>>;

    Target _pTarget() const {
        if (!_ref) return Target{};
        if constexpr (kIsEngineObject)
            return _ref->get();
        else
            return _ref->lock();
    }
    void _pTarget(const Target& value) { _ref = Weak(value); }

private:
    std::optional<Weak> _ref;
};
