#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/OverridableInput.h"
#include "app/OverridableInputModule.h"
#include "app/SimulateButtonPress.h"
#include "app/UiInputBlocker.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

using namespace platform;

namespace {

class InputOverrideTest : public EngineTest {
protected:
    // A button of 100 x 100 pixels at the centre of the screen (270, 480).
    uitest::CountedButton MakeButton() {
        Canvas* canvas = uitest::MakeCanvas();
        return uitest::MakeButton(canvas, "Button", Vector2::zero(), Vector2(100, 100));
    }
    // A tap at the button's centre over the next two frames.
    static void Tap() { uitest::Script("1 touch down 0 270 480\n2 touch up 0 270 480"); }

    BooleanStateRequests::Context a_{"A"}, b_{"B"};
};

TEST_F(InputOverrideTest, TheSameEventSystemComesBackOnlyWhenEveryRequesterWithdraws) {
    EventSystem* system = uitest::MakeEventSystem();
    UiInputBlocker::RequestInputBlocked(true, &a_, 0);
    UiInputBlocker::RequestInputBlocked(true, &b_, 0);
    EXPECT_TRUE(UiInputBlocker::_pIsInputBlocked());
    EXPECT_FALSE(system->enabled());
    EXPECT_EQ(EventSystem::current(), nullptr);

    UiInputBlocker::RequestInputBlocked(false, &a_, 0);
    EXPECT_FALSE(system->enabled());
    UiInputBlocker::RequestInputBlocked(false, &b_, 0);
    EXPECT_TRUE(system->enabled());
    EXPECT_FALSE(UiInputBlocker::_pIsInputBlocked());
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(InputOverrideTest, OneRequesterAtTwoPrioritiesKeepsOneRequest) {
    EventSystem* system = uitest::MakeEventSystem();
    UiInputBlocker::RequestInputBlocked(true, &a_, 0);
    UiInputBlocker::RequestInputBlocked(true, &a_, 5);
    EXPECT_FALSE(system->enabled());
    UiInputBlocker::RequestInputBlocked(false, &a_, 5);
    EXPECT_TRUE(system->enabled()) << "its one request is gone";
}

TEST_F(InputOverrideTest, BlockingWithoutAnEventSystemIsReportedAndTriedAgainOnTheNextChange) {
    UiInputBlocker::RequestInputBlocked(true, &a_, 0);
    EXPECT_EQ(log_.Messages(LogType::Error),
              std::vector<std::string>{"[UiInputBlocker] SetInputBlocked: No current EventSystem"});
    EXPECT_FALSE(UiInputBlocker::_pIsInputBlocked());

    EventSystem* system = uitest::MakeEventSystem();
    UiInputBlocker::RequestInputBlocked(true, &b_, 0);
    EXPECT_TRUE(UiInputBlocker::_pIsInputBlocked());
    EXPECT_FALSE(system->enabled());

    // A blocked system that goes (a scene load) reads as unblocked: the standing request
    // looks for a system to block again, and the last withdrawal has nothing to switch on.
    Object::DestroyImmediate(system->gameObject());
    EXPECT_FALSE(UiInputBlocker::_pIsInputBlocked());
    log_.Clear();
    UiInputBlocker::RequestInputBlocked(false, &a_, 0);
    EXPECT_EQ(log_.Messages(LogType::Error),
              std::vector<std::string>{"[UiInputBlocker] SetInputBlocked: No current EventSystem"});
    log_.Clear();
    UiInputBlocker::RequestInputBlocked(false, &b_, 0);
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(InputOverrideTest, AClickDoesNotReachAButtonWhileInputIsBlocked) {
    uitest::MakeEventSystem();
    uitest::CountedButton button = MakeButton();
    UiInputBlocker::RequestInputBlocked(true, &a_, 0);
    Tap();
    Frames(3);
    EXPECT_EQ(*button.clicks, 0);

    UiInputBlocker::RequestInputBlocked(false, &a_, 0);
    Tap();
    Frames(3);
    EXPECT_EQ(*button.clicks, 1);
}

TEST_F(InputOverrideTest, ASimulatedPressAnswersOneBeganThenEndedTouchThenTheRealInput) {
    GameObject* go = GameObject::Create("EventSystem");
    go->AddComponent<OverridableInputModule>();
    OverridableInput* input = OverridableInput::_pInstance();
    ASSERT_NE(input, nullptr);
    ASSERT_NE(go->GetComponent<EventSystem>(), nullptr);
    uitest::CountedButton button = MakeButton();
    Canvas::ForceUpdateCanvases();

    SimulateButtonPress::SimulateButtonPressAttempt(button.button);
    EXPECT_EQ(input->touchCount(), 1);
    const Touch began = input->GetTouch(0);
    EXPECT_EQ(began.phase, TouchPhase::Began);
    EXPECT_EQ(began.fingerId, 1);
    EXPECT_EQ(began.tapCount, 0);
    EXPECT_EQ(began.position, Vector2(270, 480));
    EXPECT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->GetTouch(7).phase, TouchPhase::Ended);
    EXPECT_EQ(input->touchCount(), Input::touchCount());
    EXPECT_FALSE(input->_pGetTouchOverride());
    EXPECT_FALSE(input->_pGetTouchCountOverride());
}

TEST_F(InputOverrideTest, ASimulatedPressClicksThroughTheEventSystemOnTheFrameAfterItBegins) {
    GameObject* go = GameObject::Create("EventSystem");
    go->AddComponent<OverridableInputModule>();
    uitest::CountedButton button = MakeButton();
    Frames(1);

    SimulateButtonPress::SimulateButtonPressAttempt(button.button);
    Frames(1);
    EXPECT_EQ(*button.clicks, 0) << "the press begins";
    Frames(1);
    EXPECT_EQ(*button.clicks, 1) << "and ends on the next frame";
    Frames(2);
    EXPECT_EQ(*button.clicks, 1);

    // The real input works again afterwards.
    Tap();
    Frames(3);
    EXPECT_EQ(*button.clicks, 2);
}

TEST_F(InputOverrideTest, ASecondOverridableInputLeavesTheFirstAsTheInstance) {
    auto* first = GameObject::Create("First")->AddComponent<OverridableInput>();
    auto* second = GameObject::Create("Second")->AddComponent<OverridableInput>();
    EXPECT_EQ(OverridableInput::_pInstance(), first);
    Object::DestroyImmediate(second->gameObject());
    EXPECT_EQ(OverridableInput::_pInstance(), first);
    Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(OverridableInput::_pInstance(), nullptr);
}

TEST_F(InputOverrideTest, PressesWithoutAnOverridableInputOrDirectly) {
    uitest::CountedButton button = MakeButton();
    SimulateButtonPress::SimulateButtonPressAttempt(button.button);
    EXPECT_TRUE(log_.Contains(
        "[SimulateButtonPress] Cannot simulate button press without OverridableInput"));
    button.button->interactable(false);
    SimulateButtonPress::SimulateButtonPressSuccess(button.button);
    EXPECT_EQ(*button.clicks, 1) << "the click event is raised directly";
}

}  // namespace
