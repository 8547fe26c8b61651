#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace platform {

// A weak reference to an engine object. It compares by identity and reads as none once
// the object is destroyed, so it never dangles.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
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
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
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
