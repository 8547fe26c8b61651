/*
 * Turns elapsed time into a loop number and a position within that loop, and passes the position
 * to ApplyAt to be shown. Frame steps, jumps and moves by a sequence meet in GotoFull, which
 * clamps the time, fires callbacks and ends the tween. EnsureStarted has to run before it, so that
 * start values exist when the first position is applied. A callback can kill the tween, which is
 * why active_ is tested again between steps. UpdateFast keeps fast_ in line with the rest of the
 * state, and so decides between the inline Step and StepSlow.
 */
#include "platform/tween/Tween.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "platform/core/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/tween/Tweens.h"

namespace platform {

// Members initialise in declaration order and curve_ comes before ease_, so the curve is looked up
// from the default setting, not from ease_.
Tween::Tween()
    : curve_(EaseCurveOf(Tweens::defaultEaseType())),
      overshoot_(Tweens::defaultEaseOvershoot()),
      ease_(Tweens::defaultEaseType()) {}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
    return SetEase(ease, Tweens::defaultEaseOvershoot());
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    ease_ = ease == Ease::Unset ? Tweens::defaultEaseType() : ease;
    curve_ = EaseCurveOf(ease_);
    overshoot_ = overshoot;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = Mathf::Max(0.0f, seconds);
    // A longer delay can put a started tween back into waiting: with 1 second of delay elapsed, a
    // new delay of 3 takes it off the inline step for 2 more seconds.
    UpdateFast();
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Negative counts become -1, and 0 becomes 1.
    loops_ = loops < 0 ? -1 : Mathf::Max(1, loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    target_ = target ? target->life() : nullptr;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    timeScale_ = scale;
    return *this;
}

Tween& Tween::OnStart(TweenCallback callback) {
    callbacks().onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(TweenCallback callback) {
    callbacks().onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(TweenCallback callback) {
    callbacks().onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(TweenCallback callback) {
    callbacks().onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(TweenCallback callback) {
    callbacks().onKill = std::move(callback);
    return *this;
}

void Tween::Play() {
    if (active_ && !complete_) playing_ = true;
    UpdateFast();
}

void Tween::Pause() {
    if (active_) playing_ = false;
    UpdateFast();
}

// started_ stays set, so a replay keeps the start values captured the first time and does not fire
// onStart again. A tween inside a sequence is left alone.
void Tween::Restart(bool includeDelay) {
    if (targetGone()) return KillQuietly();
    if (!active_ || sequence_) return;
    complete_ = false;
    completedLoops_ = 0;
    if (includeDelay) delayElapsed_ = 0.0f;
    playing_ = true;
    if (started_) GotoFull(0.0f);
    UpdateFast();
}

void Tween::Complete() {
    if (targetGone()) return KillQuietly();
    if (!active_ || complete_) return;
    delayElapsed_ = delay_;
    EnsureStarted();
    if (!active_) return;
    if (loops_ < 0 && !sequence_) {
        // An endless tween ends where its current loop ends.
        const float end = static_cast<float>(completedLoops_ + 1) * duration_;
        GotoFull(end);
        // With no duration, GotoFull has already completed it. Otherwise an endless tween has no
        // end to reach there, so the completion steps follow by hand.
        if (!active_ || complete_) return;
        complete_ = true;
        playing_ = false;
        fast_ = false;
        Fire(&Callbacks::onComplete, "OnComplete");
        if (autoKill_ && active_) Kill(false);
        return;
    }
    GotoFull(std::numeric_limits<float>::infinity());
}

void Tween::Kill(bool complete) {
    if (!active_ || sequence_) return;
    // Nothing more runs for a tween whose target is gone, not even its kill callback.
    if (targetGone()) return KillQuietly();
    if (complete) {
        Complete();
        // Completing may already have killed it, through auto-kill for one; going on would fire
        // onKill a second time.
        if (!active_) return;
    }
    // Cleared before the callback, so a Kill from inside onKill returns at once.
    active_ = false;
    playing_ = false;
    fast_ = false;
    Fire(&Callbacks::onKill, "OnKill");
}

void Tween::KillQuietly() {
    active_ = false;
    playing_ = false;
    fast_ = false;
}

void Tween::Goto(float position, bool andPlay) {
    if (targetGone()) return KillQuietly();
    if (!active_) return;
    delayElapsed_ = delay_;
    EnsureStarted();
    if (!active_) return;
    GotoFull(position);
    if (active_ && !complete_) playing_ = andPlay;
    UpdateFast();
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops) return full_;
    // At the end completedLoops_ counts the last loop too: 3 loops of 2 seconds would give 6 - 6 =
    // 0 instead of 2.
    if (complete_) return duration_;
    return full_ - static_cast<float>(completedLoops_) * duration_;
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    const float length = Duration(includeLoops);
    if (!(length > 0.0f)) return complete_ ? 1.0f : 0.0f;
    if (std::isinf(length)) return 0.0f;
    return Elapsed(includeLoops) / length;
}

float Tween::FullLength() const {
    return delay_ + duration_ * static_cast<float>(loops_ < 0 ? 1 : loops_);
}

void Tween::AttachToSequence(Sequence* sequence) {
    sequence_ = sequence;
}

bool Tween::StepSlow(float deltaTime, float unscaledDeltaTime) {
    if (!active_) return false;
    if (target_ && !target_->object) {
        // The target is gone: the tween ends without a word and without callbacks.
        KillQuietly();
        return false;
    }
    // True keeps a paused tween in the manager's list.
    if (!playing_) return true;
    float dt = (unscaled_ ? unscaledDeltaTime : deltaTime) * timeScale_;
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return true;
        // Time beyond the delay goes into the loops: a delay of 0.5 with 0.4 elapsed and a step of
        // 0.25 leaves 0.15.
        dt = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    }
    EnsureStarted();
    if (!active_) return false;
    GotoFull(full_ + dt);
    UpdateFast();
    return active_;
}

void Tween::GotoFromSequence(float time) {
    if (time < delay_) {
        // Before its start: untouched until first reached; after that it shows its start.
        if (!started_) return;
        time = delay_;
    }
    delayElapsed_ = delay_;
    EnsureStarted();
    GotoFull(time - delay_);
}

void Tween::EnsureStarted() {
    if (started_) return;
    // Set first, so an onStart callback that jumps the tween does not start it again.
    started_ = true;
    Startup();
    Fire(&Callbacks::onStart, "OnStart");
}

// Example with a duration of 2 and 3 loops: a time of 2.5 gives loop index 1, position 0.5 and one
// completed loop, and on yoyo that leg runs backwards. A time of 6 or more gives index 2, position
// 2 and three completed loops.
void Tween::GotoFull(float full) {
    const int loops = loops_ < 0 ? (sequence_ ? 1 : -1) : loops_;
    const float total =
        loops < 0 ? std::numeric_limits<float>::infinity() : duration_ * static_cast<float>(loops);
    // Written as a negation so that NaN becomes 0, just as negative times do.
    if (!(full >= 0.0f)) full = 0.0f;
    if (full > total) full = total;
    const int previousLoops = completedLoops_;
    int loopIndex = 0;
    float position = 0.0f;
    bool done = false;
    if (!(duration_ > 0.0f)) {
        // Nothing to play: straight to the end, whatever the loops.
        completedLoops_ = loops < 0 ? 1 : loops;
        loopIndex = completedLoops_ - 1;
        position = duration_;
        done = true;
    } else if (full >= total) {
        // The division below would give an index one past the last loop, at position 0.
        loopIndex = loops - 1;
        position = duration_;
        completedLoops_ = loops;
        done = true;
    } else {
        loopIndex = static_cast<int>(std::floor(full / duration_));
        position = full - static_cast<float>(loopIndex) * duration_;
        completedLoops_ = loopIndex;
    }
    full_ = full;
    position_ = position;
    const bool backwards = loopType_ == LoopType::Yoyo && loopIndex % 2 == 1;
    backwards_ = backwards;
    if (!done) complete_ = false;
    // appliedLoop_ is -1 until a position has been applied, so the first one signals no restart.
    if (loopType_ == LoopType::Restart && appliedLoop_ >= 0 && loopIndex != appliedLoop_)
        OnLoopRestart(loopIndex > appliedLoop_);
    appliedLoop_ = loopIndex;
    ApplyAt(position, backwards);
    if (!active_) return;
    Fire(&Callbacks::onUpdate, "OnUpdate");
    // One call for each loop finished in this move: going from 1 to 5 with a duration of 2 raises
    // the count from 0 to 2, so two calls. Moving back fires none.
    for (int i = previousLoops; i < completedLoops_ && active_; ++i)
        Fire(&Callbacks::onStepComplete, "OnStepComplete");
    UpdateFast();
    // complete_ is still set when a completed tween is moved to its end again, which keeps
    // onComplete from repeating.
    if (!active_ || !done || complete_) return;
    complete_ = true;
    playing_ = false;
    fast_ = false;
    Fire(&Callbacks::onComplete, "OnComplete");
    if (autoKill_ && !sequence_ && active_) Kill(false);
}

void Tween::FireUpdate() {
    if (active_) Fire(&Callbacks::onUpdate, "OnUpdate");
}

Tween::Callbacks& Tween::callbacks() {
    if (!callbacks_) callbacks_ = std::make_unique<Callbacks>();
    return *callbacks_;
}

// Exceptions are logged and stop here, so the state changes that follow a callback still run.
void Tween::Fire(TweenCallback Callbacks::*which, const char* name) {
    if (!callbacks_) return;
    // A copy: the callback may replace itself.
    const TweenCallback callback = (*callbacks_).*which;
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("Tween.{}: {}", name, e.what()));
    } catch (...) {
        Debug::LogError(fmt::format("Tween.{}: unknown exception", name));
    }
}

}  // namespace platform
