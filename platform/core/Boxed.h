#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace platform {

struct TypeInfo;
template <typename T>
const TypeInfo* TypeOf();

// A value of any type, as the system's "object": none, a copied scalar, or an instance
// that is shared, not copied. A value read from a member that is a class or a list is that
// member itself and keeps its owner alive, so changing it changes the owner. The type is
// the run-time type: a polymorphic instance of a registered derived type reports that type.
class Boxed {
public:
    Boxed() = default;

    // A new box holding a copy of the value.
    template <typename T>
    static Boxed Of(T value) {
        using V = std::remove_cvref_t<T>;
        auto held = std::make_shared<V>(std::move(value));
        return Share(std::move(held));
    }
    // The instance itself; none for a none pointer.
    template <typename T>
    static Boxed Share(std::shared_ptr<T> instance) {
        Boxed box;
        if (!instance) return box;
        box.type_ = TypeOf<std::remove_cv_t<T>>();
        box.address_ = const_cast<void*>(static_cast<const void*>(instance.get()));
        if constexpr (std::is_polymorphic_v<T>)
            box.UseDynamicType(
                typeid(*instance),
                dynamic_cast<void*>(const_cast<std::remove_cv_t<T>*>(instance.get())));
        box.holder_ = std::move(instance);
        return box;
    }
    // An instance the box does not keep alive (an engine object, a caller's local).
    template <typename T>
    static Boxed Borrow(T* instance) {
        return Share(std::shared_ptr<T>(std::shared_ptr<void>(), instance));
    }
    // A part of an owner's instance (a member or an element), kept alive with the owner.
    static Boxed Alias(const Boxed& owner, const TypeInfo* type, void* address) {
        Boxed box;
        if (!address) return box;
        box.type_ = type;
        box.address_ = address;
        box.holder_ = owner.holder_;
        return box;
    }

    // A box of `address` as `type` kept alive by `holder` (none: not kept alive), as an
    // earlier box had them: for those who keep only a weak hold on a value.
    static Boxed Rebuild(std::shared_ptr<void> holder, const TypeInfo* type, void* address) {
        Boxed box;
        if (!address) return box;
        box.type_ = type;
        box.address_ = address;
        box.holder_ = std::move(holder);
        return box;
    }

    bool isNone() const { return address_ == nullptr; }
    explicit operator bool() const { return address_ != nullptr; }
    const TypeInfo* type() const { return type_; }
    void* address() const { return address_; }
    const std::shared_ptr<void>& holder() const { return holder_; }

    // The instance as T: its own type or a registered base of it; none otherwise.
    template <typename T>
    T* As() const {
        return static_cast<T*>(AddressAs(TypeOf<std::remove_cv_t<T>>()));
    }
    void* AddressAs(const TypeInfo* wanted) const;

    // The same instance (identity, not equal content).
    bool SameInstance(const Boxed& other) const {
        return address_ == other.address_ && type_ == other.type_;
    }

    // The text form: a scalar's invariant text, a text itself, else the type's full name;
    // empty for none.
    std::string ToString() const;

private:
    void UseDynamicType(const std::type_info& dynamicType, void* mostDerived);

    const TypeInfo* type_ = nullptr;
    void* address_ = nullptr;
    std::shared_ptr<void> holder_;
};

}  // namespace platform

#include "platform/core/TypeRegistry.h"
