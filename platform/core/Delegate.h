#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace platform {

// A callable that compares like a managed delegate: two delegates are equal when they
// call the same method on the same object, the same free function, or carry the same key.
// A delegate made from a plain lambda gets a fresh identity, which its copies share.
template <typename Signature>
class Delegate;

template <typename R, typename... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // Free function.
    Delegate(R (*fn)(Args...)) {
        if (!fn) return;
        fn_ = fn;
        kind_ = Kind::Function;
        target_ = reinterpret_cast<const void*>(fn);
    }

    // Method on an object; equal to any other delegate of the same method and object.
    template <typename T, typename M>
    requires std::is_member_function_pointer_v<M> Delegate(T* object, M method) {
        if (!object) throw std::invalid_argument("Delegate to a method needs an object");
        fn_ = [object, method](Args... args) -> R {
            return (object->*method)(std::forward<Args>(args)...);
        };
        kind_ = Kind::Method;
        target_ = static_cast<const void*>(object);
        static_assert(sizeof(M) <= sizeof(method_), "member pointer too large");
        std::memcpy(method_.data(), &method, sizeof(M));
    }

    // Any callable. Without a key it is equal only to its own copies.
    template <typename F>
    requires(std::is_invocable_r_v<R, F&, Args...> && !std::is_same_v<std::decay_t<F>, Delegate> &&
             !std::is_pointer_v<std::decay_t<F>> && !std::is_null_pointer_v<std::decay_t<F>>)
        Delegate(F&& callable)
        : fn_(std::forward<F>(callable)) {
        kind_ = Kind::Keyed;
        key_ = NextKey();
    }

    // Any callable with a caller-chosen identity (for example the owner's address and a tag).
    template <typename F>
    static Delegate Keyed(const void* owner, std::uintptr_t key, F&& callable) {
        Delegate d;
        d.fn_ = std::forward<F>(callable);
        d.kind_ = Kind::Keyed;
        d.target_ = owner;
        d.key_ = key;
        return d;
    }

    explicit operator bool() const { return kind_ != Kind::None; }
    bool operator==(std::nullptr_t) const { return kind_ == Kind::None; }

    R operator()(Args... args) const {
        if (kind_ == Kind::None) throw std::logic_error("Invoking an empty delegate");
        return fn_(std::forward<Args>(args)...);
    }

    // The object a method delegate calls, or none.
    const void* Target() const { return kind_ == Kind::Method ? target_ : nullptr; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.kind_ == b.kind_ && a.target_ == b.target_ && a.key_ == b.key_ &&
               a.method_ == b.method_;
    }

private:
    enum class Kind : std::uint8_t { None, Function, Method, Keyed };

    static std::uintptr_t NextKey() {
        // Keys of anonymous callables live in a range that caller keys are unlikely to use.
        static std::atomic<std::uintptr_t> next{std::uintptr_t(1) << (sizeof(void*) * 8 - 2)};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    std::function<R(Args...)> fn_;
    Kind kind_ = Kind::None;
    const void* target_ = nullptr;
    std::uintptr_t key_ = 0;
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
};

}  // namespace platform
