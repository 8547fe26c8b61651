/*
 * Ends a ScreenAnimator's tween as the animator leaves a state, by setting its _animState to NULL_
 * when the configured direction is the one under way.
 */
#include "app/ScreenAnimatorStateBehaviour.h"

#include <string>

#include "app/ScreenAnimator.h"
#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

void ScreenAnimatorStateBehaviour::OnStateExit(platform::Animator* animator,
                                               const platform::AnimatorStateInfo& /*state*/,
                                               int /*layerIndex*/) {
    // The ScreenAnimator has to sit on the same object as the Animator.
    ScreenAnimator* screenAnimator = animator ? animator->GetComponent<ScreenAnimator>() : nullptr;
    if (!screenAnimator) {
        platform::Debug::LogError(std::string(LOG_TAG) + "Expected ScreenAnimator component");
        return;
    }
    using EAnimState = ScreenAnimator::EAnimState;
    // Leaving a TWEEN_IN state while the screen is already in EXIT changes nothing, so an
    // interrupted show can't end the exit. The default NULL_ type matches neither direction.
    if ((_animationType == EAnimationType::TWEEN_IN &&
         screenAnimator->_pAnimState() == EAnimState::SHOW) ||
        (_animationType == EAnimationType::TWEEN_OUT &&
         screenAnimator->_pAnimState() == EAnimState::EXIT))
        screenAnimator->_pAnimState(EAnimState::NULL_);
}

VEMLAK_REGISTER_TYPE(ScreenAnimatorStateBehaviour, "ScreenAnimatorStateBehaviour",
                     "ScreenAnimatorStateBehaviour") {
    type.Base<platform::StateMachineBehaviour>().Field(
        "_animationType", &ScreenAnimatorStateBehaviour::_animationType);
}
