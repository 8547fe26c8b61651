/*
 * Lays child tweens and callbacks on one time line and plays them as its position moves. The
 * adding methods store entries and stretch duration_; ApplyAt turns the given time into a
 * position, and RunTo applies what lies between last_ and there. Children and callbacks may end
 * the sequence while it runs, so RunTo checks IsActive after each.
 */
#include "platform/tween/Sequence.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/tween/Tweens.h"

namespace platform {

Sequence::Sequence() {
    ease_ = Ease::Linear;
    curve_ = EaseCurveOf(ease_);
}

// On false the tween must not be touched, since it may be null.
bool Sequence::Adopt(const TweenPtr& tween) {
    if (!IsActive()) return false;
    if (!tween || !tween->IsActive() || tween->IsNested() || tween.get() == this) {
        Debug::LogWarning(
            "Sequence: a tween that is killed, nested or the sequence itself "
            "cannot be added");
        return false;
    }
    tween->AttachToSequence(this);
    Tweens::Detach(tween.get());
    return true;
}

// duration_ includes intervals: after a 2 s tween and a 1 s interval the next tween starts at 3.
Sequence& Sequence::Append(const TweenPtr& tween) {
    return Insert(duration_, tween);
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    return Insert(lastStart_, tween);
}

Sequence& Sequence::Insert(float atTime, const TweenPtr& tween) {
    if (!Adopt(tween)) return *this;
    atTime = Mathf::Max(0.0f, atTime);
    children_.push_back({atTime, tween});
    lastStart_ = atTime;
    // A child that ends inside the time line leaves the duration as it is.
    duration_ = Mathf::Max(duration_, atTime + tween->FullLength());
    return *this;
}

Sequence& Sequence::Append(Tween& tween) {
    return Append(Tweens::Find(&tween));
}

Sequence& Sequence::Join(Tween& tween) {
    return Join(Tweens::Find(&tween));
}

Sequence& Sequence::Insert(float atTime, Tween& tween) {
    return Insert(atTime, Tweens::Find(&tween));
}

// An interval is stored only as added duration, so Join still uses the last tween's start.
Sequence& Sequence::AppendInterval(float seconds) {
    duration_ += Mathf::Max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    return InsertCallback(duration_, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atTime, TweenCallback callback) {
    atTime = Mathf::Max(0.0f, atTime);
    callbacks_.push_back({atTime, std::move(callback)});
    duration_ = Mathf::Max(duration_, atTime);
    return *this;
}

void Sequence::ApplyAt(float time, bool backwards) {
    // Backwards, time 1 of 4 is position 3; the ease is applied after this mirroring.
    float t = backwards ? duration_ - time : time;
    // The sequence's own ease bends its time line.
    if (ease_ != Ease::Linear && duration_ > 0.0f)
        t = EaseProgress(ease_, t, duration_, overshoot_) * duration_;
    RunTo(t);
}

void Sequence::RunTo(float t) {
    const float from = last_;
    // Set before anything runs, so an early return still leaves the new position.
    last_ = t;
    const bool forward = t >= from;
    const float lo = forward ? from : t, hi = forward ? t : from;
    for (const Child& child : children_) {
        const float end = child.start + child.tween->FullLength();
        // Both ends of the step on the same side of the child: it does not move.
        if ((lo < child.start && hi < child.start) || (lo > end && hi > end)) continue;
        // A child whose target is destroyed is left out; the rest play on.
        if (child.tween->targetGone()) continue;
        // The local time can be negative or beyond the child's length when the step passes its
        // edge.
        child.tween->GotoFromSequence(t - child.start);
        if (!IsActive()) return;
    }
    if (!forward) return;
    for (const Callback& c : callbacks_) {
        // Open at from and closed at t, so adjoining steps do not fire a callback twice.
        if (c.time > from && c.time <= t && c.callback) {
            try {
                c.callback();
            } catch (const std::exception& e) {
                Debug::LogError(fmt::format("Tween.SequenceCallback: {}", e.what()));
            }
            if (!IsActive()) return;
        }
    }
}

void Sequence::OnLoopRestart(bool forward) {
    if (forward) {
        // Plays the rest of the loop, so entries near its end are not lost when a frame jumps past
        // it.
        RunTo(duration_);
        // Children show their start again, the earliest last so that it wins.
        for (auto it = children_.rbegin(); it != children_.rend(); ++it)
            if (!it->tween->targetGone()) it->tween->GotoFromSequence(0.0f);
    }
    // Starting below 0 lets a callback at time 0 fire again.
    last_ = -1.0f;
}

}  // namespace platform
