/*
 * Runs coroutines step by step against the frame clock. Start takes over the coroutine frame,
 * links its promise to a shared RoutineState and runs the first step. Each wait records in that
 * state what it waits for and suspends, and the phase functions later resume the routines that are
 * due. Finish destroys the frame at once, but the entry stays in routines_ until Compact runs
 * outside every phase. A step may start or stop routines, so the loops go by index and hold their
 * own shared pointer.
 */
#include "platform/core/RoutineScheduler.h"

#include <stdexcept>

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace platform {

using detail::RoutineState;
using Wait = RoutineState::Wait;

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler scheduler;
    return scheduler;
}

Coroutine RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    // After Release the Routine no longer owns the frame, so a refused start has to destroy it
    // here.
    auto handle = routine.Release();
    if (!handle) return Coroutine();
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        std::string name = owner && owner->gameObject() ? owner->gameObject()->name() : "?";
        Debug::LogError(
            "Coroutine couldn't be started because the the game object '" + name + "' is inactive!",
            owner);
        handle.destroy();
        return Coroutine();
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = handle;
    state->owner = Ref<Behaviour>(owner);
    // The raw pointer serves only for comparison in StopAll, which can then still match an owner
    // whose Ref already reads as none.
    state->ownerRaw = owner;
    // Must be set before the first Resume, since every wait in the body writes through this
    // pointer.
    handle.promise().state = state.get();
    ++owner->routineCount_;
    // Listed before its first step, so a StopAll made from inside that step finds it.
    routines_.push_back(state);
    // The first step runs now.
    Resume(state);
    return Coroutine(state);
}

void RoutineScheduler::Finish(RoutineState& s) {
    // Destroying the frame runs the destructors of its locals, which may call back into Stop.
    // Setting done first makes such a call return early, so the frame is destroyed and the owner's
    // count lowered only once.
    if (s.done) return;
    s.done = true;
    s.wait = Wait::None;
    s.condition = nullptr;
    s.other.reset();
    if (s.handle) {
        s.handle.destroy();
        s.handle = {};
    }
    if (Behaviour* owner = s.owner.get()) --owner->routineCount_;
}

void RoutineScheduler::Stop(const Coroutine& routine) {
    RoutineState* s = routine.state().get();
    if (!s || s->done) return;
    // A frame cannot be destroyed while it executes. The flag makes Resume finish the routine at
    // its next suspension.
    if (s->running) {
        s->stopRequested = true;
        return;
    }
    Finish(*s);
    Compact();
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (s->done || s->ownerRaw != owner) continue;
        if (s->running)
            s->stopRequested = true;
        else
            Finish(*s);
    }
    Compact();
}

// Coroutine handles held elsewhere share these states, so marking them done keeps those handles
// truthful after the list is emptied.
void RoutineScheduler::Clear() {
    for (auto& s : routines_) {
        if (s->handle) s->handle.destroy();
        s->handle = {};
        s->done = true;
    }
    routines_.clear();
    current_ = nullptr;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& keep) {
    RoutineState& s = *keep;
    if (s.done || !s.handle) return;
    // The old wait is cleared before the step because the step records its next one.
    s.wait = Wait::None;
    s.condition = nullptr;
    s.other.reset();
    s.running = true;
    // Steps nest: when A starts B, current_ goes from A to B and back to A.
    RoutineState* previous = current_;
    current_ = &s;
    s.handle.resume();
    current_ = previous;
    s.running = false;
    // Copies the exception pointer out of the promise, which Finish destroys along with the frame.
    if (auto error = s.handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            World::ReportHookException(s.owner.get(), "Coroutine", &e);
        } catch (...) {
            World::ReportHookException(s.owner.get(), "Coroutine", nullptr);
        }
        // The routine also ends here if its owner was destroyed during the step.
        Finish(s);
    } else if (s.handle.done() || s.stopRequested || !s.owner) {
        Finish(s);
    }
}

// The frame test holds a wait parked in frame 10 until frame 11 at the earliest, even for zero
// seconds, and a condition is not called before then. Wait::Other has no such test, so a waiter
// resumes in the same pass if the awaited routine finished earlier in it. End-of-frame and
// fixed-update waits give false, which leaves them to their own phases.
bool RoutineScheduler::Ready(const RoutineState& s) const {
    long long frame = Time::clock().frameCount;
    switch (s.wait) {
        case Wait::NextFrame:
            return frame > s.frame;
        case Wait::Seconds:
            return frame > s.frame && Time::timeAsDouble() >= s.until;
        case Wait::Realtime:
            return frame > s.frame && Time::realtimeSinceStartupAsDouble() >= s.until;
        case Wait::Until:
            return frame > s.frame && s.condition && s.condition();
        case Wait::While:
            return frame > s.frame && !(s.condition && s.condition());
        case Wait::Other:
            return !s.other || s.other->done;
        default:
            return false;
    }
}

void RoutineScheduler::Compact() {
    // Erasing during a phase would shift later entries under its index and skip some.
    if (iterating_ > 0) return;
    std::erase_if(routines_, [](const auto& s) { return s->done; });
}

void RoutineScheduler::RunFramePhase() {
    ++iterating_;
    // Routines started during this phase wait for the next frame.
    std::size_t n = routines_.size();
    // The second bound matters when a step empties the list through Clear.
    for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (s->done || s->running) continue;
        try {
            if (Ready(*s)) Resume(s);
        } catch (const std::exception& e) {
            // A throwing condition ends its routine.
            World::ReportHookException(s->owner.get(), "Coroutine", &e);
            Finish(*s);
        }
    }
    --iterating_;
    Compact();
}

void RoutineScheduler::RunEndOfFramePhase() {
    ++iterating_;
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
        auto s = routines_[i];
        // Each entry is visited once per pass, so a routine that waits for the end of frame again
        // is not resumed twice.
        if (!s->done && !s->running && s->wait == Wait::EndOfFrame) Resume(s);
    }
    --iterating_;
    Compact();
}

void RoutineScheduler::RunFixedPhase() {
    ++iterating_;
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (!s->done && !s->running && s->wait == Wait::FixedUpdate) Resume(s);
    }
    --iterating_;
    Compact();
}

bool Coroutine::done() const {
    // An empty handle counts as done, so waiting on a refused start does not block.
    return !state_ || state_->done;
}

// ---------------------------------------------------------------- awaiting

namespace {
std::suspend_always Park(RoutineState* s, Wait wait) {
    s->wait = wait;
    s->frame = Time::clock().frameCount;
    return {};
}
}  // namespace

std::suspend_always Routine::promise_type::yield_value(std::nullptr_t) {
    return Park(state, Wait::NextFrame);
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    return Park(state, Wait::NextFrame);
}
std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    // Waiting 1.5 seconds from time 12.0 gives 13.5; the first later frame phase at or past that
    // resumes the routine.
    state->until = Time::timeAsDouble() + w.seconds;
    return Park(state, Wait::Seconds);
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    state->until = Time::realtimeSinceStartupAsDouble() + w.seconds;
    return Park(state, Wait::Realtime);
}
std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return Park(state, Wait::EndOfFrame);
}
std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate) {
    return Park(state, Wait::FixedUpdate);
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    // Moved into the state because the condition must outlive this call and be tested in later
    // frames.
    state->condition = std::move(w.condition);
    return Park(state, Wait::Until);
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    state->condition = std::move(w.condition);
    return Park(state, Wait::While);
}
std::suspend_always Routine::promise_type::await_transform(Coroutine other) {
    state->other = other.state();
    return Park(state, Wait::Other);
}
std::suspend_always Routine::promise_type::await_transform(Routine other) {
    Behaviour* owner = state->owner.get();
    // If the owner is gone, the inner routine is not started and its frame goes with the
    // parameter.
    Coroutine started = owner ? owner->StartCoroutine(std::move(other)) : Coroutine();
    state->other = started.state();
    return Park(state, Wait::Other);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    // Only a routine that was never released still has a frame to destroy here.
    if (handle_) handle_.destroy();
}

}  // namespace platform
