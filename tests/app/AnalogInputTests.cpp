/*
 * Drives an analog button and a directional pad through frames of known length and checks the
 * values and edges they report. The button moves a time between 0 and 1 and reads its value from
 * one curve while down and another while up, so the tests check time and value separately. The pad
 * is a plain object that reads the input axes when OnUpdate is called, so each test calls it by
 * hand after a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AnalogButton.h"
#include "app/AnalogDpad.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

using namespace platform;

namespace {

// Frames of 0.1 s.
class AnalogButtonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EngineOptions options;
        options.frameSeconds = 0.1f;
        StartEngine(options);
    }

    // Rises linearly over downTime, falls from 2 down to 1 over upTime.
    AnalogButton* Make(const std::string& name, float downTime = 1.0f, float upTime = 1.0f) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        auto* button = go->AddComponent<AnalogButton>();
        button->_params._downTime = downTime;
        button->_params._downCurve = AnimationCurve::Linear(0, 0, 1, 1);
        button->_params._upTime = upTime;
        button->_params._upCurve = AnimationCurve::Linear(0, 1, 1, 2);
        go->SetActive(true);
        // One frame passes before the test presses anything, so the frames counted later all move
        // a button that has started.
        Frames(1);
        return button;
    }
};

TEST_F(AnalogButtonTest, TheValueFollowsTheCurveOfTheCurrentStateAtTheSameTime) {
    AnalogButton* button = Make("B");
    button->OnPressed();
    Frames(5);
    EXPECT_NEAR(button->_pCore()->_pTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(button->_pValue(), 0.5f, 1e-5f);
    button->OnReleased();
    EXPECT_NEAR(button->_pValue(), 1.5f, 1e-5f) << "jumps to the up curve on release";
    // The time falls from 0.5 to 0.3, which the up curve maps to 1.3. Ten more frames would take
    // it below 0, but it stops there, at the value 1.
    Frames(2);
    EXPECT_NEAR(button->_pValue(), 1.3f, 1e-5f);
    Frames(10);
    EXPECT_NEAR(button->_pValue(), 1.0f, 1e-5f);
}

TEST_F(AnalogButtonTest, ATimeOfZeroJumpsToTheCurvesEnd) {
    AnalogButton* button = Make("B", 0.0f, 0.0f);
    button->OnPressed();
    EXPECT_FLOAT_EQ(button->_pCore()->_pTime(), 1.0f);
    EXPECT_FLOAT_EQ(button->_pValue(), 1.0f);
    button->OnReleased();
    EXPECT_FLOAT_EQ(button->_pCore()->_pTime(), 0.0f);
    // The value is 1 at both ends, down at time 1 and up at time 0, so only the time above shows
    // that the button moved.
    EXPECT_FLOAT_EQ(button->_pValue(), 1.0f);
}

TEST_F(AnalogButtonTest, AToggleFlipsOnEachPressAndIgnoresReleases) {
    AnalogButton* button = Make("T");
    button->_isToggle = true;
    button->OnPressed();
    button->OnReleased();
    EXPECT_TRUE(button->_pButtonDown());
    Frames(3);
    EXPECT_NEAR(button->_pCore()->_pTime(), 0.3f, 1e-5f);
    button->OnPressed();
    EXPECT_FALSE(button->_pButtonDown());
}

TEST_F(AnalogButtonTest, WhileTheOppositeButtonIsHeldThisOneStartsAgainEachFrame) {
    // With an up time of 10 s the released button falls by just 0.01 a frame, from 0.5 to 0.49, so
    // a time of 0 can only come from the restart.
    AnalogButton* left = Make("Left", 1.0f, 10.0f);
    AnalogButton* right = Make("Right");
    left->_oppositeButton = Ref(right);
    left->OnPressed();
    Frames(5);
    left->OnReleased();
    ASSERT_GT(left->_pCore()->_pTime(), 0.4f);
    right->OnPressed();
    Frames(1);
    EXPECT_FLOAT_EQ(left->_pCore()->_pTime(), 0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(left->_pCore()->_pTime(), 0.0f);
    right->OnReleased();
    left->OnPressed();
    Frames(2);
    EXPECT_NEAR(left->_pCore()->_pTime(), 0.2f, 1e-5f) << "this one held is not reset";
}

// The digital axes move 3 units a second, so one frame of `seconds` takes the vertical
// axis to 3 x seconds.
class AnalogDpadTest : public EngineTest {
protected:
    void StartWithFrames(float seconds) {
        EngineOptions options;
        options.frameSeconds = seconds;
        StartEngine(options);
    }
};

TEST_F(AnalogDpadTest, TheThresholdItselfPresses) {
    struct Case {
        float frame;
        bool up;
    } cases[] = {{0.3f, true}, {0.89f / 3.0f, false}};
    // 3 x 0.3 gives 0.9, which presses; the second case gives 0.89, just below, which does not.
    // Each round gets a new engine and a new pad, so no key or pressed state carries over.
    for (const Case& c : cases) {
        StartWithFrames(c.frame);
        AnalogDpad dpad;
        uitest::Script("1 key down W");
        Frames(1);
        dpad.OnUpdate();
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.frame * 3.0f, 1e-6f);
        EXPECT_EQ(dpad._pIsPressedUp(), c.up) << c.frame;
        EXPECT_FALSE(dpad._pIsPressedDown());
    }
}

TEST_F(AnalogDpadTest, EdgesRaiseTheirEventsOnce) {
    // 3 x 0.34 is 1.02, so a single frame takes the axis from rest past the threshold, and a
    // single frame brings it back.
    StartWithFrames(0.34f);
    AnalogDpad dpad;
    std::vector<std::string> events;
    dpad._pOnJustPressedRight().Add([&] { events.push_back("pressed right"); });
    dpad._pOnJustReleasedRight().Add([&] { events.push_back("released right"); });
    dpad._pOnJustPressedLeft().Add([&] { events.push_back("pressed left"); });
    // The numbers are frames: D goes down in the first, is held through the second and released in
    // the third, and A goes down in the fourth. OnUpdate must follow each frame, as an edge is the
    // difference between two calls.
    uitest::Script("1 key down D\n3 key up D\n4 key down A");
    Frames(1);
    dpad.OnUpdate();
    EXPECT_TRUE(dpad._pIsJustPressedRight());
    Frames(1);
    dpad.OnUpdate();
    EXPECT_TRUE(dpad._pIsPressedRight());
    EXPECT_FALSE(dpad._pIsJustPressedRight());
    Frames(1);
    dpad.OnUpdate();
    EXPECT_TRUE(dpad._pIsJustReleasedRight());
    Frames(1);
    dpad.OnUpdate();
    EXPECT_TRUE(dpad._pIsPressedLeft());
    EXPECT_EQ(events,
              (std::vector<std::string>{"pressed right", "released right", "pressed left"}));
}

}  // namespace
