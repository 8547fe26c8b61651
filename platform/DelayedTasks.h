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
    };
};

// `co_await Delay{ms, token}` inside a Task: resumes on the main thread after that many
// milliseconds of real time; yields false when the token was cancelled first.
struct Delay {
    int milliseconds;
    CancellationToken token;

    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> handle);
    bool await_resume() const { return !token.IsCancellationRequested(); }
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
    friend struct Delay;
    struct Waiting {
        double due;
        CancellationToken token;
        std::coroutine_handle<> handle;  // a suspended task, or none
        std::function<void()> callback;
    };
    std::vector<Waiting> waiting_;
};

}  // namespace platform
