#pragma once

#include <utility>

#include "platform/tween/Tween.h"

namespace platform {

// A tween of one value over its duration: eased progress in, the value set out. What it
// sets is a plug-in: an object with Startup() (take the start values) and Apply(progress).
class Tweener : public Tween {
public:
    explicit Tweener(float duration) { duration_ = duration < 0.0f ? 0.0f : duration; }

protected:
    float ProgressAt(float time, bool backwards) const {
        return curve_(backwards ? duration_ - time : time, duration_, overshoot_);
    }
};

template <typename Plugin>
class TweenerOf final : public Tweener {
public:
    TweenerOf(Plugin plugin, float duration) : Tweener(duration), plugin_(std::move(plugin)) {}
    Plugin& plugin() { return plugin_; }

private:
    void Startup() override { plugin_.Startup(); }
    void ApplyAt(float time, bool backwards) override {
        plugin_.Apply(ProgressAt(time, backwards));
    }
    Plugin plugin_;
};

}  // namespace platform
