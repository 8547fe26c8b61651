#pragma once

#include <cstdint>

#include "app/IScreenTweener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
}

// Animates a screen's show and exit through the Animator of its own object: the bool "SHOW"
// goes true for a show and false for an exit. A tween counts as running only while the base
// layer is in a transition, and ends at the first of: its animation event, the state
// behaviour on the state it leaves, or the end of that transition (or its absence when the
// screen first counts).
class ScreenAnimator : public platform::Behaviour, public IScreenTweener {
public:
    static constexpr const char* LOG_TAG = "[ScreenAnimator] ";
    static constexpr const char* ANIM_PARAM_SHOW = "SHOW";

    enum class EAnimState : std::int32_t { NULL_ = 0, SHOW = 1, EXIT = 2 };

    ScreenAnimator() = default;

    // Designer-set.
    bool _isAutoTweenIn = false;
    bool _isAutoTweenOut = false;
    bool _isAutoTweenInBlocking = false;
    bool _isAutoTweenOutBlocking = false;

    bool _pIsAutoTweenIn() const override { return _isAutoTweenIn; }
    bool _pIsAutoTweenOut() const override { return _isAutoTweenOut; }
    bool _pIsAutoTweenInBlocking() const override { return _isAutoTweenInBlocking; }
    bool _pIsAutoTweenOutBlocking() const override { return _isAutoTweenOutBlocking; }
    bool _pIsTweeningIn() const override;
    bool _pIsTweeningOut() const override;
    void BeginAutoTweenIn() override;
    void BeginAutoTweenOut() override;
    // Leaves the animator as it is.
    void ForceEndTween() override { _animState = EAnimState::NULL_; }

    // Animation events placed on the clips.
    void ANIM_EVENT_EndTweenIn();
    void ANIM_EVENT_EndTweenOut();

    EAnimState _pAnimState() const { return _animState; }
    void _pAnimState(EAnimState value) { _animState = value; }

protected:
    void Awake() override;

private:
    bool InTransition() const;

    platform::Ref<platform::Animator> _animator;
    EAnimState _animState = EAnimState::NULL_;
};
