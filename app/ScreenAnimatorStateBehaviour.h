#pragma once

#include <cstdint>

#include "platform/anim/StateMachineBehaviour.h"

// Sits on an animator state and ends the ScreenAnimator's show (or exit) tween when the
// animator leaves that state.
class ScreenAnimatorStateBehaviour : public platform::StateMachineBehaviour {
public:
    static constexpr const char* LOG_TAG = "[ScreenAnimatorStateBehaviour] ";

    enum class EAnimationType : std::int32_t { NULL_ = 0, TWEEN_IN = 1, TWEEN_OUT = 2 };

    ScreenAnimatorStateBehaviour() = default;

    // Designer-set.
    EAnimationType _animationType = EAnimationType::NULL_;

    void OnStateExit(platform::Animator* animator, const platform::AnimatorStateInfo& state,
                     int layerIndex) override;
};
