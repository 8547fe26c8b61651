#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Object.h"

namespace platform {

namespace detail {
// Reports a dereference of an empty or dead reference, naming the type, and aborts.
[[noreturn]] void DeadRefAccess(const std::type_info& type, const char* operation, bool assigned);
}  // namespace detail

// A weak reference to an engine object. It compares by identity and reads as none once
// the object is destroyed, so it never dangles. Made from a pointer only explicitly, so a
// holder's type says where a reference is kept. In debug builds '->' and '*' on an empty or
// dead reference stop the program with the type's name instead of dereferencing null.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(T* object) {
        if (object) {
            life_ = static_cast<const Object*>(object)->life();
            ptr_ = object;
        }
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.get())) {
        // Keep the identity of a destroyed object too.
        if (!ptr_) life_ = other.lifeHandle();
    }

    T* get() const { return (life_ && life_->object) ? ptr_ : nullptr; }
    T* operator->() const { return Checked("->"); }
    T& operator*() const { return *Checked("*"); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    // True when the reference was set to an object, destroyed since or not.
    bool assigned() const { return life_ != nullptr; }
    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    const std::shared_ptr<detail::ObjectLife>& lifeHandle() const { return life_; }

    // A destroyed object equals none, as an engine object does in every presence test.
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.alive(); }
    // Identity: the same object, alive or destroyed.
    template <typename U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return a.life_ == b.lifeHandle();
    }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* Checked([[maybe_unused]] const char* operation) const {
        T* object = get();
#ifndef NDEBUG
        if (!object) detail::DeadRefAccess(typeid(T), operation, assigned());
#endif
        return object;
    }

    std::shared_ptr<detail::ObjectLife> life_;
    T* ptr_ = nullptr;
};

}  // namespace platform

template <typename T>
struct std::hash<platform::Ref<T>> {
    std::size_t operator()(const platform::Ref<T>& r) const {
        return std::hash<const void*>()(r.lifeHandle().get());
    }
};
