#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Delegate.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace platform {

using TweenCallback = Delegate<void()>;

enum class LoopType : std::uint8_t { Restart = 0, Yoyo = 1 };

class Sequence;

// Something that plays over time: a tweener (one value) or a sequence of tweens. Made by
// the Tweens factories, which keep it running until it completes or is killed; a handle
// (std::shared_ptr) held after that reads inactive, and calls on it do nothing.
//
// Time starts with the delay, then the loops; a yoyo loop plays backwards, ease and all.
// Settings take `Tween&` chains: Tweens::To(...)->SetEase(Ease::Linear).SetDelay(1);
class Tween {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings. Ease::Unset takes the default ease when the tween is made.
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshoot);
    Tween& SetDelay(float seconds);
    // -1 loops for ever (taken as one loop inside a sequence).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: runs on unscaled time, so it goes on while the time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    // The engine object it works on: killed and asked for by target, and ended quietly
    // once the target is destroyed.
    Tween& SetTarget(Object* target);
    // False: stays alive (paused at the end) after completing, to be replayed.
    Tween& SetAutoKill(bool autoKill);
    Tween& SetTimeScale(float scale);

    // Callbacks. An exception from one is logged; the tween goes on.
    Tween& OnStart(TweenCallback callback);         // the first time it plays after its delay
    Tween& OnUpdate(TweenCallback callback);        // every step that moved it
    Tween& OnStepComplete(TweenCallback callback);  // at the end of each loop
    Tween& OnComplete(TweenCallback callback);      // at the end of the last loop
    Tween& OnKill(TweenCallback callback);          // when killed, completed or not

    // Control.
    void Play();
    void Pause();
    // Back to the start (before the delay unless told otherwise) and playing.
    void Restart(bool includeDelay = true);
    // Jumps to the end of the last loop with the end callbacks; endless loops stop where
    // the current loop ends.
    void Complete();
    // Stops it for good; with complete, it first jumps to the end with its callbacks.
    void Kill(bool complete = false);
    // To a time after the delay, counted over the loops.
    void Goto(float position, bool andPlay = false);

    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && playing_; }
    bool IsComplete() const { return complete_; }
    bool IsNested() const { return sequence_ != nullptr; }
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const { return completedLoops_; }
    int Loops() const { return loops_; }
    float Delay() const { return delay_; }
    Ease ease() const { return ease_; }
    bool unscaledTime() const { return unscaled_; }
    float timeScale() const { return timeScale_; }
    Object* target() const { return target_ ? target_->object : nullptr; }
    // It had a target, and the target is destroyed.
    bool targetGone() const { return target_ && !target_->object; }

    // Internal: the frame step by the manager, with the frame's scaled and unscaled time.
    // False once the tween is no longer active. The common case, a playing tween moving
    // on within its loop, is inline; the rest is StepSlow.
    bool Step(float deltaTime, float unscaledDeltaTime) {
        if (!fast_ || (target_ && !target_->object)) return StepSlow(deltaTime, unscaledDeltaTime);
        const float dt = (unscaled_ ? unscaledDeltaTime : deltaTime) * timeScale_;
        const float position = position_ + dt;
        if (!(dt >= 0.0f) || !(position < duration_)) return StepSlow(deltaTime, unscaledDeltaTime);
        position_ = position;
        full_ += dt;
        ApplyAt(position, backwards_);
        if (callbacks_) FireUpdate();
        return active_;
    }
    // Internal: a sequence moves its child to a time counted from the child's insertion.
    void GotoFromSequence(float time);
    // Internal: the full length, delay and loops included (endless counts once).
    float FullLength() const;
    void AttachToSequence(Sequence* sequence);
    // Internal: ends without a callback (target destroyed, the engine reset).
    void KillQuietly();

protected:
    Tween();
    // Capture start values: once, when it first plays after its delay.
    virtual void Startup() {}
    // Shows the tween at a time within one loop, 0..duration; backwards on yoyo legs.
    virtual void ApplyAt(float time, bool backwards) = 0;
    // A restart loop begins again (forward) or the tween was sent back to an earlier loop.
    virtual void OnLoopRestart(bool /*forward*/) {}

private:
    friend class Sequence;
    // Callbacks live apart, made on first use: most tweens have none, and the frame step
    // stays on small objects.
    struct Callbacks {
        TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;
    };
    Callbacks& callbacks();
    bool StepSlow(float deltaTime, float unscaledDeltaTime);
    void FireUpdate();
    void GotoFull(float full);
    void Fire(TweenCallback Callbacks::*which, const char* name);
    void EnsureStarted();

    // Playing, started, past its delay and inside a loop: the inline step may run.
    void UpdateFast() {
        fast_ = active_ && playing_ && started_ && delayElapsed_ >= delay_ && appliedLoop_ >= 0;
    }

    // The inline step reads the first 64 bytes (the vtable pointer among them) and the
    // plug-in after the object; the rest of the state follows the hot part.
protected:
    EaseCurves::Curve curve_;  // of ease_

private:
    Sequence* sequence_ = nullptr;
    std::shared_ptr<detail::ObjectLife> target_;  // the target's life: none once it died

protected:
    float duration_ = 0.0f;
    float overshoot_;

private:
    float full_ = 0.0f;      // time after the delay, over the loops
    float position_ = 0.0f;  // time within the current loop
    float timeScale_ = 1.0f;
    bool fast_ = false;
    bool active_ = true;
    bool backwards_ = false;
    bool unscaled_ = false;
    // Cold state.
    bool playing_ = true;
    bool started_ = false;
    bool complete_ = false;
    bool autoKill_ = true;
    LoopType loopType_ = LoopType::Restart;

protected:
    Ease ease_ = Ease::Unset;

private:
    float delay_ = 0.0f;
    float delayElapsed_ = 0.0f;
    int loops_ = 1;
    int completedLoops_ = 0;
    int appliedLoop_ = -1;
    std::unique_ptr<Callbacks> callbacks_;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace platform
