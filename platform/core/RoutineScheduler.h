#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {

class Behaviour;

namespace detail {
struct RoutineState {
    enum class Wait {
        None,
        NextFrame,
        Seconds,
        Realtime,
        EndOfFrame,
        FixedUpdate,
        Until,
        While,
        Other
    };
    std::coroutine_handle<Routine::promise_type> handle;
    Ref<Behaviour> owner;
    Behaviour* ownerRaw = nullptr;
    Wait wait = Wait::None;
    double until = 0.0;
    long long frame = 0;  // frame in which the wait began
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> other;
    bool running = false;
    bool done = false;
    bool stopRequested = false;
};
}  // namespace detail

// Runs the routines of every behaviour. Each wait resumes in its phase of the frame:
// frame, time and condition waits after the per-frame hooks, end-of-frame waits after
// drawing, physics waits after each physics step.
class RoutineScheduler {
public:
    static RoutineScheduler& Instance();

    Coroutine Start(Behaviour* owner, Routine routine);
    void Stop(const Coroutine& routine);
    void StopAll(Behaviour* owner);
    // Every routine, for a fresh engine.
    void Clear();

    void RunFramePhase();
    void RunEndOfFramePhase();
    void RunFixedPhase();

    std::size_t count() const { return routines_.size(); }
    // The routine whose step is running now, if any.
    detail::RoutineState* current() const { return current_; }

private:
    void Resume(const std::shared_ptr<detail::RoutineState>& state);
    void Finish(detail::RoutineState& state);
    bool Ready(const detail::RoutineState& state) const;
    void Compact();

    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    detail::RoutineState* current_ = nullptr;
    int iterating_ = 0;
};

}  // namespace platform
