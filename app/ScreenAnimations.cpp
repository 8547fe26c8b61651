/*
 * Plays one clip for a show and one for an exit, and reports a tween as running for as long as the
 * Animation plays. The begin methods set _animState and start the clip; the tweening queries
 * combine that state with isPlaying, so a tween ends by itself when its clip stops. Without an
 * Animation component nothing plays and no tween counts as running.
 */
#include "app/ScreenAnimations.h"

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

void ScreenAnimations::Awake() {
    _animation = platform::Ref(GetComponent<platform::Animation>());
    // Otherwise the Animation could start its default clip by itself, outside a show or exit.
    if (platform::Animation* animation = _animation.get()) animation->playAutomatically(false);
}

bool ScreenAnimations::_pIsAutoTweenIn() const {
    return !_showScreenAnimID.empty() || _showScreenAnimClip;
}

bool ScreenAnimations::_pIsAutoTweenOut() const {
    return !_exitScreenAnimID.empty() || _exitScreenAnimClip;
}

bool ScreenAnimations::IsPlaying() const {
    platform::Animation* animation = _animation.get();
    return animation && animation->isPlaying();
}

// _animState stays SHOW after the clip ends, so the state alone doesn't mean that a tween runs.
bool ScreenAnimations::_pIsTweeningIn() const {
    return _animState == EAnimState::SHOW && IsPlaying();
}

bool ScreenAnimations::_pIsTweeningOut() const {
    return _animState == EAnimState::EXIT && IsPlaying();
}

void ScreenAnimations::PlayClip(const platform::Ref<platform::AnimationClip>& clip,
                                const std::string& id) {
    platform::Animation* animation = _animation.get();
    if (!animation) return;
    // The clip is started by its name, so the Animation has to know it under that name.
    if (platform::AnimationClip* c = clip.get())
        animation->Play(c->name());
    else
        animation->Play(id);
}

void ScreenAnimations::BeginAutoTweenIn() {
    _animState = EAnimState::SHOW;
    PlayClip(_showScreenAnimClip, _showScreenAnimID);
}

void ScreenAnimations::BeginAutoTweenOut() {
    _animState = EAnimState::EXIT;
    PlayClip(_exitScreenAnimClip, _exitScreenAnimID);
}

void ScreenAnimations::ForceEndTween() {
    _animState = EAnimState::NULL_;
    if (platform::Animation* animation = _animation.get()) animation->Stop();
}

VEMLAK_REGISTER_TYPE(ScreenAnimations, "ScreenAnimations", "ScreenAnimations") {
    type.Base<platform::Behaviour>()
        .Field("_showScreenAnimID", &ScreenAnimations::_showScreenAnimID)
        .Field("_exitScreenAnimID", &ScreenAnimations::_exitScreenAnimID)
        .Field("_showScreenAnimClip", &ScreenAnimations::_showScreenAnimClip)
        .Field("_exitScreenAnimClip", &ScreenAnimations::_exitScreenAnimClip)
        .Field("_isShowScreenAnimBlocking", &ScreenAnimations::_isShowScreenAnimBlocking)
        .Field("_isExitScreenAnimBlocking", &ScreenAnimations::_isExitScreenAnimBlocking);
}
