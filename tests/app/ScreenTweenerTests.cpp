// The screen tweeners: legacy clips, the animator's "SHOW" with its transitions, events and
// state behaviours, each driving a screen's show and exit.

#include <gtest/gtest.h>

#include <string>

#include "ScreenFixture.h"
#include "app/ScreenAnimations.h"
#include "app/ScreenAnimator.h"
#include "app/ScreenAnimatorStateBehaviour.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

namespace {

using namespace screentest;

// Base of the legacy clip test and, through ScreenAnimatorTest, of the animator tests. The checks
// count frames: at 60 frames a second, a 0.1 s tween takes about 6 of them.
class ScreenTweenerTest : public ScreenTest {
protected:
    // Builds a clip with one curve taking localScale.x from 1 at time 0 to 2 at the given length.
    // std::to_string writes 0.1f as 0.100000, which is a valid JSON number. A parse error is
    // recorded by EXPECT and the null is still returned, so the caller carries on with it.
    platform::AnimationClip* Clip(const std::string& name, float length) {
        std::string error;
        auto* clip = platform::AnimationClip::FromJson(
            name,
            nlohmann::ordered_json::parse(
                R"({"curves": [{"property": "localScale.x", "keys": [[0, 1], [)" +
                std::to_string(length) + R"(, 2]]}]})"),
            error);
        EXPECT_NE(clip, nullptr) << error;
        return clip;
    }
};

// Plays a 0.1 s show and a 0.2 s exit through the legacy Animation component. The show clip is
// given by reference and the exit clip by the name it was added under, so both ways of naming a
// clip are exercised.
TEST_F(ScreenTweenerTest, LegacyClipsPlayTheShowAndTheExit) {
    ProbeScreen* s = MakeScreen("S");
    auto* animation = s->gameObject()->AddComponent<platform::Animation>();
    platform::AnimationClip* show = Clip("Show", 0.1f);
    animation->AddClip(show, "Show");
    animation->AddClip(Clip("Exit", 0.2f), "Exit");
    auto* tweener = s->gameObject()->AddComponent<ScreenAnimations>();
    tweener->_showScreenAnimClip = platform::Ref(show);
    tweener->_exitScreenAnimID = "Exit";
    tweener->_isExitScreenAnimBlocking = false;
    // The tweener answers from its two clip fields and the blocking flag: having a clip for a
    // direction makes that direction an automatic tween.
    EXPECT_TRUE(tweener->_pIsAutoTweenIn());
    EXPECT_TRUE(tweener->_pIsAutoTweenOut());
    EXPECT_FALSE(tweener->_pIsAutoTweenOutBlocking());

    bool shown = false, exited = false;
    s->ShowScreen(flow_, false, [&] { shown = true; });
    EXPECT_FALSE(animation->playAutomatically()) << "turned off at creation";
    EXPECT_TRUE(animation->IsPlaying("Show"));
    EXPECT_TRUE(tweener->_pIsTweeningIn());
    // Three frames are 0.05 s, half of the show clip, so the callback must still be waiting. With
    // the 2 to 5 frames allowed below, the show ends 5 to 8 frames after it began, around the
    // expected 6.
    Frames(3);
    EXPECT_FALSE(shown);
    const int showFrames = FramesUntil([&] { return shown; }, 10);
    EXPECT_GE(showFrames, 2);
    EXPECT_LE(showFrames, 5);

    s->ExitScreen(false, false, [&] { exited = true; });
    EXPECT_TRUE(animation->IsPlaying("Exit"));
    EXPECT_TRUE(tweener->_pIsTweeningOut());
    // Six frames are 0.1 s, half of the 0.2 s exit clip.
    Frames(6);
    EXPECT_FALSE(exited);
    EXPECT_GE(FramesUntil([&] { return exited; }, 20), 1);
    EXPECT_FALSE(tweener->_pIsTweeningOut());
    // The object is switched off once the exit is complete, which follows the end of the tween.
    EXPECT_FALSE(s->gameObject()->activeSelf());
}

// Hidden and Shown; "SHOW" crosses between them in 0.1 s. Shown's clip calls the animator
// tween's end at 0.05 s when told to.
std::string ScreenController(bool withEvent) {
    // The events text brings its own leading comma, because it is spliced in right after the
    // curves array. Without an event the string is empty and the JSON stays well formed.
    const std::string events =
        withEvent ? R"(, "events": [{"time": 0.05, "function": "ANIM_EVENT_EndTweenIn"}])" : "";
    return R"({
      "parameters": [{"name": "SHOW", "type": "Bool"}],
      "layers": [{"states": [
        {"name": "Hidden", "transitions": [{"to": "Shown",
          "conditions": [{"parameter": "SHOW", "mode": "If"}], "duration": 0.1}]},
        {"name": "Shown", "clip": {"length": 1, "curves": [
            {"property": "localScale.y", "keys": [[0, 1], [1, 1]]}])" +
           events + R"(},
         "transitions": [{"to": "Hidden",
          "conditions": [{"parameter": "SHOW", "mode": "IfNot"}], "duration": 0.1}]}
      ]}]})";
}

class ScreenAnimatorTest : public ScreenTweenerTest {
protected:
    // Gives the screen an Animator with the parsed controller first and the ScreenAnimator after
    // it, with automatic, blocking tweens both ways. A failed parse is only recorded, since ASSERT
    // cannot be used in a function that returns a value.
    ScreenAnimator* Make(ProbeScreen* s, bool withEvent) {
        std::string error;
        auto* controller =
            platform::AnimatorController::Parse("Screen", ScreenController(withEvent), error);
        EXPECT_NE(controller, nullptr) << error;
        auto* animator = s->gameObject()->AddComponent<platform::Animator>();
        animator->runtimeAnimatorController(controller);
        // Kept so that a test can advance the animator by hand and read its parameters and
        // transitions.
        animator_ = animator;
        auto* tweener = s->gameObject()->AddComponent<ScreenAnimator>();
        tweener->_isAutoTweenIn = tweener->_isAutoTweenOut = true;
        tweener->_isAutoTweenInBlocking = tweener->_isAutoTweenOutBlocking = true;
        return tweener;
    }
    platform::Animator* animator_ = nullptr;
};

// The show lasts as long as the cross-fade on layer 0, without any event or clip end being needed.
TEST_F(ScreenAnimatorTest, ATweenCountsWhileTheBaseLayerCrossFades) {
    ProbeScreen* s = MakeScreen("S", nullptr, true);
    ScreenAnimator* tweener = Make(s, false);
    Frames(2);  // the layer enters Hidden
    bool shown = false;
    s->ShowScreen(flow_, false, [&] { shown = true; });
    EXPECT_TRUE(animator_->GetBool("SHOW"));
    EXPECT_EQ(tweener->_pAnimState(), ScreenAnimator::EAnimState::SHOW);
    // The frame's animation step starts the fade; here it has run once already.
    animator_->Advance(0.0f);
    ASSERT_TRUE(animator_->IsInTransition(0));
    // The fade takes 0.1 s, about 6 frames: it is unfinished after 3, and the bounds below accept
    // an end 5 to 8 frames in.
    Frames(3);
    EXPECT_FALSE(shown);
    const int frames = FramesUntil([&] { return shown; }, 10);
    EXPECT_GE(frames, 2);
    EXPECT_LE(frames, 5);

    bool exited = false;
    // The exit clears SHOW, which is the IfNot condition leading back to Hidden.
    s->ExitScreen(false, false, [&] { exited = true; });
    EXPECT_FALSE(animator_->GetBool("SHOW"));
    // No fade has started by the first count: the exit ends there.
    Frames(1);
    EXPECT_TRUE(exited);
}

// The event sits at 0.05 s, 3 frames in, while the fade needs 6. After 4 frames the event has
// fired and the fade is still going, so the two possible ends of the tween can be told apart.
TEST_F(ScreenAnimatorTest, AnAnimationEventEndsTheShowBeforeTheFade) {
    ProbeScreen* s = MakeScreen("S", nullptr, true);
    ScreenAnimator* tweener = Make(s, true);
    Frames(2);
    bool shown = false;
    s->ShowScreen(flow_, false, [&] { shown = true; });
    animator_->Advance(0.0f);
    Frames(4);  // 0.05 s into Shown's clip
    EXPECT_TRUE(shown);
    EXPECT_TRUE(animator_->IsInTransition(0)) << "the fade still runs";
    EXPECT_EQ(tweener->_pAnimState(), ScreenAnimator::EAnimState::NULL_);
}

// Calls OnStateExit by hand on a behaviour made on the stack, so no controller has to leave a
// state for it.
TEST_F(ScreenAnimatorTest, TheStateBehaviourEndsTheTweenOfItsKindOnly) {
    ProbeScreen* s = MakeScreen("S", nullptr, true);
    ScreenAnimator* tweener = Make(s, false);
    ScreenAnimatorStateBehaviour behaviour;
    platform::AnimatorStateInfo state;
    // Puts the tweener into SHOW directly, without going through the screen.
    tweener->BeginAutoTweenIn();
    behaviour._animationType = ScreenAnimatorStateBehaviour::EAnimationType::TWEEN_OUT;
    // A TWEEN_OUT behaviour must not end a show that is in progress, so the state stays at SHOW.
    behaviour.OnStateExit(animator_, state, 0);
    EXPECT_EQ(tweener->_pAnimState(), ScreenAnimator::EAnimState::SHOW);
    behaviour._animationType = ScreenAnimatorStateBehaviour::EAnimationType::TWEEN_IN;
    behaviour.OnStateExit(animator_, state, 0);
    EXPECT_EQ(tweener->_pAnimState(), ScreenAnimator::EAnimState::NULL_);

    // An Animator with no ScreenAnimator beside it has no tween to end: the behaviour logs what it
    // expected instead.
    auto* bare = platform::GameObject::Create("Bare")->AddComponent<platform::Animator>();
    behaviour.OnStateExit(bare, state, 0);
    EXPECT_TRUE(log_.Contains("[ScreenAnimatorStateBehaviour] Expected ScreenAnimator component"));
}

}  // namespace
