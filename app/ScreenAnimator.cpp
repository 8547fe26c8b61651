/*
 * Turns a screen's show and exit into the Animator's SHOW bool and tracks which of the two is
 * under way. The begin methods set _animState and the bool; the animation events set the state
 * back to NULL_, which can end the tween before the transition does.
 */
#include "app/ScreenAnimator.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

void ScreenAnimator::Awake() {
    _animator = platform::Ref(GetComponent<platform::Animator>());
}

bool ScreenAnimator::InTransition() const {
    platform::Animator* animator = _animator.get();
    // Without an Animator no tween counts as running.
    return animator && animator->IsInTransition(0);
}

bool ScreenAnimator::_pIsTweeningIn() const {
    return _animState == EAnimState::SHOW && InTransition();
}

bool ScreenAnimator::_pIsTweeningOut() const {
    return _animState == EAnimState::EXIT && InTransition();
}

void ScreenAnimator::BeginAutoTweenIn() {
    _animState = EAnimState::SHOW;
    if (platform::Animator* animator = _animator.get()) animator->SetBool(ANIM_PARAM_SHOW, true);
}

void ScreenAnimator::BeginAutoTweenOut() {
    _animState = EAnimState::EXIT;
    if (platform::Animator* animator = _animator.get()) animator->SetBool(ANIM_PARAM_SHOW, false);
}

void ScreenAnimator::ANIM_EVENT_EndTweenIn() {
    // An event from the show clip that arrives after an exit has begun must not end that exit.
    if (_animState == EAnimState::SHOW) _animState = EAnimState::NULL_;
}

void ScreenAnimator::ANIM_EVENT_EndTweenOut() {
    if (_animState == EAnimState::EXIT) _animState = EAnimState::NULL_;
}

// The two event methods are registered too, because animation events find their method by name.
VEMLAK_REGISTER_TYPE(ScreenAnimator, "ScreenAnimator", "ScreenAnimator") {
    type.Base<platform::Behaviour>()
        .Field("_isAutoTweenIn", &ScreenAnimator::_isAutoTweenIn)
        .Field("_isAutoTweenOut", &ScreenAnimator::_isAutoTweenOut)
        .Field("_isAutoTweenInBlocking", &ScreenAnimator::_isAutoTweenInBlocking)
        .Field("_isAutoTweenOutBlocking", &ScreenAnimator::_isAutoTweenOutBlocking)
        .Method("ANIM_EVENT_EndTweenIn", &ScreenAnimator::ANIM_EVENT_EndTweenIn)
        .Method("ANIM_EVENT_EndTweenOut", &ScreenAnimator::ANIM_EVENT_EndTweenOut);
}
