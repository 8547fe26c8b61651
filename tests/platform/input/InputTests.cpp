#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class InputTest : public EngineTest {
protected:
    void Script(const char* text) {
        std::string error;
        auto script = InputScript::Parse(text, error);
        ASSERT_TRUE(script) << error;
        Input::SetScript(script);
    }
};

TEST_F(InputTest, KeysDownHeldAndUpAcrossFrames) {
    Script(R"(
        # Space is held for frames 2 to 4; Escape pressed at 6; A goes down and up in frame 8.
        2 key down Space
        5 key up space
        6 key press Escape
        8 key down A
        8 key up A
    )");
    struct Frame {
        bool down, held, up, escapeDown, aDown, aUp;
    };
    const Frame frames[] = {
        {false, false, false, false, false, false}, {true, true, false, false, false, false},
        {false, true, false, false, false, false},  {false, true, false, false, false, false},
        {false, false, true, false, false, false},  {false, false, false, true, false, false},
        {false, false, false, false, false, false}, {false, false, false, false, true, true},
        {false, false, false, false, false, false},
    };
    int n = 1;
    for (const Frame& f : frames) {
        Frames(1);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), f.down) << "frame " << n;
        EXPECT_EQ(Input::GetKey(KeyCode::Space), f.held) << "frame " << n;
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), f.up) << "frame " << n;
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), f.escapeDown) << "frame " << n;
        EXPECT_EQ(Input::GetKeyDown(KeyCode::A), f.aDown) << "frame " << n;
        EXPECT_EQ(Input::GetKeyUp(KeyCode::A), f.aUp) << "frame " << n;
        EXPECT_FALSE(Input::GetKey(KeyCode::A)) << "frame " << n;
        ++n;
    }
}

TEST_F(InputTest, TouchesAndTheMouseAsTouchZero) {
    Script(R"(
        1 touch down 0 100 200
        2 touch down 1 300 400
        2 touch move 0 110 200
        4 touch up 0 110 200
        5 touch up 1 300 400
        7 mouse move 50 60
        8 mouse down 0
        9 mouse move 55 60
        10 mouse up 0
    )");
    struct Frame {
        int count;
        TouchPhase first;
    };
    const Frame frames[] = {
        {1, TouchPhase::Began}, {2, TouchPhase::Moved}, {2, TouchPhase::Stationary},
        {2, TouchPhase::Ended}, {1, TouchPhase::Ended}, {0, TouchPhase::Began},
        {0, TouchPhase::Began}, {1, TouchPhase::Began}, {1, TouchPhase::Moved},
        {1, TouchPhase::Ended}, {0, TouchPhase::Began}};
    int n = 1;
    for (const Frame& f : frames) {
        Frames(1);
        ASSERT_EQ(Input::touchCount(), f.count) << "frame " << n;
        if (f.count) {
            EXPECT_EQ(Input::GetTouch(0).phase, f.first) << "frame " << n;
        }
        ++n;
    }
    EXPECT_EQ(Input::mousePosition(), Vector3(55, 60, 0));
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, TouchDetails) {
    Script("1 touch down 3 10 20\n2 touch move 3 15 26\n");
    Frames(2);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.position, Vector2(15, 26));
    EXPECT_EQ(t.rawPosition, Vector2(10, 20));
    EXPECT_EQ(t.deltaPosition, Vector2(5, 6));
}

TEST_F(InputTest, AxesSmoothTowardsTheKeys) {
    // 1/60 s frames: the axis moves 3 units a second, 0.05 a frame.
    Script(R"(
        1 key down D
        11 key up D
        11 key down LeftArrow
        14 key up LeftArrow
    )");
    struct Frame {
        int frame;
        float axis, raw;
    };
    const Frame checks[] = {
        {1, 0.05f, 1},    {5, 0.25f, 1},
        {10, 0.5f, 1},    {11, -0.05f, -1},  // reversing snaps through zero
        {13, -0.15f, -1}, {14, -0.10f, 0},   // released: back towards zero
        {16, 0.0f, 0},
    };
    int frame = 0;
    for (const Frame& c : checks) {
        while (frame < c.frame) {
            Frames(1);
            ++frame;
        }
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.axis, 1e-4f) << "frame " << c.frame;
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.raw) << "frame " << c.frame;
        EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    }
    EXPECT_THROW(Input::GetAxis("Sideways"), std::invalid_argument);
    EXPECT_EQ(Input::gyro().rotationRate, Vector3::zero());
    EXPECT_FALSE(Input::gyro().enabled);
}

TEST_F(InputTest, DeviceEventsWaitForTheNextFrameAndAScriptReplacesThem) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = KeyCode::W;
    Input::PushDeviceEvent(e);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    Script("3 quit 4\n");
    e.key = KeyCode::S;
    Input::PushDeviceEvent(e);
    Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::S)) << "the script drives the input now";
    EXPECT_FALSE(Application::isQuitRequested());
    Frames(1);
    EXPECT_TRUE(Application::isQuitRequested());
    EXPECT_EQ(Application::exitCode(), 4);
}

TEST(InputScript, MalformedScriptsAreRefusedWithTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0 key down A", "line 1: a line starts with a frame number, 1 or more"},
        {"x key down A", "line 1: a line starts with a frame number, 1 or more"},
        {"\n\n3 key down Banana", "line 3: unknown key 'Banana'"},
        {"3 key tap A", "line 1: key needs down, up or press"},
        {"3 key down", "line 1: key needs down|up|press and a key name"},
        {"3 mouse move 1", "line 1: mouse move needs x and y"},
        {"3 mouse down 9", "line 1: a mouse button is 0 to 6"},
        {"3 touch down 1 2", "line 1: touch needs down|move|up, a finger, x and y"},
        {"3 touch down -1 2 3", "line 1: a finger is a number, 0 or more"},
        {"3 jump", "line 1: unknown command 'jump'"},
        {"3 quit now", "line 1: quit takes an exit code"},
        {"3 mouse move nan 4", "line 1: mouse move needs x and y"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(InputScript::Parse(c.text, error), nullptr) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    std::string error;
    auto ok =
        InputScript::Parse("# nothing but a comment\n\n  5 key press Space # trailing\n", error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->steps().size(), 2u);
    EXPECT_EQ(InputScript::Load("/nonexistent/script.txt", error), nullptr);
    EXPECT_EQ(error, "cannot read /nonexistent/script.txt");
}

TEST(KeyCodes, NamesRoundTrip) {
    for (KeyCode k :
         {KeyCode::Space, KeyCode::Escape, KeyCode::A, KeyCode::Z, KeyCode::Alpha7, KeyCode::F11,
          KeyCode::Keypad3, KeyCode::LeftArrow, KeyCode::Mouse2, KeyCode::RightShift}) {
        std::string_view name = KeyCodeName(k);
        ASSERT_FALSE(name.empty()) << static_cast<int>(k);
        EXPECT_EQ(ParseKeyCode(name), k) << name;
    }
    EXPECT_EQ(static_cast<int>(KeyCode::Escape), 27);
    EXPECT_EQ(static_cast<int>(KeyCode::Space), 32);
    EXPECT_EQ(static_cast<int>(KeyCode::UpArrow), 273);
    EXPECT_EQ(ParseKeyCode("escape"), KeyCode::Escape);
    EXPECT_EQ(ParseKeyCode("Nope"), std::nullopt);
}

}  // namespace
