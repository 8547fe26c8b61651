#pragma once

#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace platform {

// Tweens, intervals and callbacks on one time line. A tween put in a sequence belongs to
// it: it no longer runs on its own and cannot be killed alone. Children are first touched
// when the time line reaches them (their start values are taken then); a frame that steps
// over a child leaves it at its end. Callbacks fire when the time line passes their time
// going forwards. A sequence eases linearly unless told otherwise.
class Sequence final : public Tween {
public:
    Sequence();

    // At the end of the time line.
    Sequence& Append(const TweenPtr& tween);
    // At the start of the last tween appended or inserted.
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(float atTime, const TweenPtr& tween);
    // The same for a tween as its settings chain hands it back.
    Sequence& Append(Tween& tween);
    Sequence& Join(Tween& tween);
    Sequence& Insert(float atTime, Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float atTime, TweenCallback callback);

    std::size_t childCount() const { return children_.size(); }

private:
    struct Child {
        float start;
        TweenPtr tween;
    };
    struct Callback {
        float time;
        TweenCallback callback;
    };

    bool Adopt(const TweenPtr& tween);
    void ApplyAt(float time, bool backwards) override;
    void OnLoopRestart(bool forward) override;
    void RunTo(float time);

    std::vector<Child> children_;
    std::vector<Callback> callbacks_;
    float lastStart_ = 0.0f;
    float last_ = -1.0f;  // the time line's last position; before 0 until first applied
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace platform
