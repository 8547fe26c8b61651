#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Lets the owner of a delayed task call it off.
class CancellationToken {
public:
    CancellationToken() : cancelled_(std::make_shared<bool>(false)) {}
    void Cancel() { *cancelled_ = true; }
    bool IsCancellationRequested() const { return *cancelled_; }

private:
    std::shared_ptr<bool> cancelled_;
};

// `co_await Delay{ms, token}` inside a Task: resumes on the main thread after that many
// milliseconds of real time; yields false when the token was cancelled first.
// Not an aggregate on purpose: g++ 12 destroys an aggregate temporary in a co_await
// expression twice.
struct Delay {
    explicit Delay(int ms, CancellationToken cancel = {})
        : milliseconds(ms), token(std::move(cancel)) {}
    int milliseconds;
    CancellationToken token;
};

// A main-thread task that is not tied to any behaviour. It runs at once up to its first
// wait and frees itself when it ends.
class Task {
public:
    struct promise_type {
        Task get_return_object() { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct DelayAwaiter {
            promise_type* promise;
            bool await_ready() const { return false; }
            void await_suspend(std::coroutine_handle<promise_type> handle);
            bool await_resume() const { return !promise->waitToken.IsCancellationRequested(); }
        };
        DelayAwaiter await_transform(Delay delay) {
            waitMilliseconds = delay.milliseconds;
            waitToken = std::move(delay.token);
            return DelayAwaiter{this};
        }

        int waitMilliseconds = 0;
        CancellationToken waitToken;
    };
};

// The waiting tasks and delayed callbacks; the frame loop polls them once a frame.
class DelayedTasks {
public:
    static DelayedTasks& Instance();

    // Calls `then` after the delay unless the token is cancelled first.
    void Run(int milliseconds, std::function<void()> then, CancellationToken token = {});
    void RunDue();
    // Drops every waiting task (a fresh engine).
    void Clear();
    std::size_t count() const { return waiting_.size(); }

private:
    friend struct Task::promise_type::DelayAwaiter;
    struct Waiting {
        double due;
        CancellationToken token;
        std::coroutine_handle<> handle;  // a suspended task, or none
        std::function<void()> callback;
    };
    std::vector<Waiting> waiting_;
};

}  // namespace platform
