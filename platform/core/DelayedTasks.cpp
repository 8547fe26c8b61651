/*
 * Keeps suspended tasks and plain callbacks in one list, each with a due time in real seconds.
 * Awaiting a Delay stores the coroutine handle there, and RunDue later resumes it or calls the
 * callback. Exceptions from either kind are logged and go no further.
 */
#include "platform/core/DelayedTasks.h"

#include <exception>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace platform {

// Runs inside the coroutine's own handler, so the current exception is set. Returning normally
// lets the coroutine reach its final point, where its frame is freed.
void Task::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Debug::Write(LogType::Exception, std::string("Task: ") + e.what());
    } catch (...) {
        Debug::Write(LogType::Exception, "Task: unknown exception");
    }
}

void Task::promise_type::DelayAwaiter::await_suspend(std::coroutine_handle<promise_type> handle) {
    DelayedTasks::Instance().waiting_.push_back(
        {Time::realtimeSinceStartupAsDouble() + promise->waitMilliseconds / 1000.0,
         promise->waitToken,
         handle,
         {}});
}

DelayedTasks& DelayedTasks::Instance() {
    static DelayedTasks tasks;
    return tasks;
}

// A delay of 1500 ms requested at 10.0 s is due at 11.5 s.
void DelayedTasks::Run(int milliseconds, std::function<void()> then, CancellationToken token) {
    waiting_.push_back(
        {Time::realtimeSinceStartupAsDouble() + milliseconds / 1000.0, token, {}, std::move(then)});
}

void DelayedTasks::RunDue() {
    if (waiting_.empty()) return;
    double now = Time::realtimeSinceStartupAsDouble();
    std::vector<Waiting> due;
    std::vector<Waiting> later;
    for (auto& w : waiting_) {
        if (w.token.IsCancellationRequested() || w.due <= now)
            due.push_back(std::move(w));
        else
            later.push_back(std::move(w));
    }
    // The list is replaced before anything runs, so a task that waits again joins the new list and
    // not the one being walked.
    waiting_ = std::move(later);
    for (auto& w : due) {
        if (w.handle) {
            // A cancelled wait resumes too, so the task can end and free itself.
            w.handle.resume();
        } else if (!w.token.IsCancellationRequested() && w.callback) {
            try {
                w.callback();
            } catch (const std::exception& e) {
                Debug::Write(LogType::Exception, std::string("Task: ") + e.what());
            } catch (...) {
                Debug::Write(LogType::Exception, "Task: unknown exception");
            }
        }
    }
}

void DelayedTasks::Clear() {
    // Suspended coroutines own their frames, so dropping the handles alone would leak them.
    for (auto& w : waiting_)
        if (w.handle) w.handle.destroy();
    waiting_.clear();
}

}  // namespace platform
