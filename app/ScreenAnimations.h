/*
 * Declares a tweener that a screen drives through IScreenTweener: the settings decide whether a
 * show or exit is animated and whether a transition waits for it, and _animState together with the
 * Animation tells whether one is running.
 */
#pragma once

#include <cstdint>
#include <string>

#include "app/IScreenTweener.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Animation;
}

// Animates a screen's show and exit with legacy clips on the Animation of its own object:
// the clip when one is set, else the clip named by the id.
class ScreenAnimations : public platform::Behaviour, public IScreenTweener {
public:
    static constexpr const char* LOG_TAG = "[ScreenAnimations] ";

    // Names the last tween begun, not whether it still runs: SHOW and EXIT stay until the next
    // begin or ForceEndTween.
    enum class EAnimState : std::int32_t { NULL_ = 0, SHOW = 1, EXIT = 2 };

    ScreenAnimations() = default;

    // Designer-set.
    std::string _showScreenAnimID;
    std::string _exitScreenAnimID;
    platform::Ref<platform::AnimationClip> _showScreenAnimClip;
    platform::Ref<platform::AnimationClip> _exitScreenAnimClip;
    // A blocking tween holds back the second stage of a screen transition; a non-blocking one may
    // still be running when the other screen starts.
    bool _isShowScreenAnimBlocking = true;
    bool _isExitScreenAnimBlocking = true;

    bool _pIsAutoTweenIn() const override;
    bool _pIsAutoTweenOut() const override;
    bool _pIsAutoTweenInBlocking() const override { return _isShowScreenAnimBlocking; }
    bool _pIsAutoTweenOutBlocking() const override { return _isExitScreenAnimBlocking; }
    bool _pIsTweeningIn() const override;
    bool _pIsTweeningOut() const override;
    void BeginAutoTweenIn() override;
    void BeginAutoTweenOut() override;
    void ForceEndTween() override;

    EAnimState _pAnimState() const { return _animState; }

protected:
    void Awake() override;

private:
    bool IsPlaying() const;
    void PlayClip(const platform::Ref<platform::AnimationClip>& clip, const std::string& id);

    platform::Ref<platform::Animation> _animation;
    EAnimState _animState = EAnimState::NULL_;
};
