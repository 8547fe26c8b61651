#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace platform {

class Behaviour;
class Routine;

// What a routine can wait on. `co_yield nullptr` (or `co_await NextFrame{}`) waits a frame.
struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
// g++ 12 destroys a temporary that lives in a co_await expression twice. The condition waits
// are therefore not aggregates, and a condition that owns something (a lambda capturing a
// shared pointer or a text) must be named before the co_await:
//   auto done = [request] { return request->isDone(); };
//   co_await WaitUntil(done);
// A condition with only trivial captures ([this], numbers) may be written in place.
namespace detail {
template <typename F>
constexpr bool SafeConditionArgument =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
}

struct WaitUntil {
    template <typename F>
    requires std::is_invocable_r_v<bool, F&>
    explicit WaitUntil(F&& c) : condition(std::forward<F>(c)) {
        static_assert(detail::SafeConditionArgument<F>,
                      "name a condition that owns resources before co_await (g++ 12 bug)");
    }
    std::function<bool()> condition;
};
struct WaitWhile {
    template <typename F>
    requires std::is_invocable_r_v<bool, F&>
    explicit WaitWhile(F&& c) : condition(std::forward<F>(c)) {
        static_assert(detail::SafeConditionArgument<F>,
                      "name a condition that owns resources before co_await (g++ 12 bug)");
    }
    std::function<bool()> condition;
};

namespace detail {
struct RoutineState;
}

// A started routine: a handle to stop it or to wait for it.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    explicit operator bool() const { return state_ != nullptr; }
    bool done() const;
    const std::shared_ptr<detail::RoutineState>& state() const { return state_; }
    friend bool operator==(const Coroutine& a, const Coroutine& b) { return a.state_ == b.state_; }

private:
    std::shared_ptr<detail::RoutineState> state_;
};

// The return type of a routine function. Nothing runs until it is started on a behaviour;
// its first step then runs at once, inside the start.
class Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForSeconds wait);
        std::suspend_always await_transform(WaitForSecondsRealtime wait);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitForFixedUpdate);
        std::suspend_always await_transform(WaitUntil wait);
        std::suspend_always await_transform(WaitWhile wait);
        std::suspend_always await_transform(Coroutine other);
        // Starts the routine on the same behaviour and waits for it to end.
        std::suspend_always await_transform(Routine other);
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame over to the scheduler.
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace platform
