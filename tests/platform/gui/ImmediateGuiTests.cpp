#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/gui/GUI.h"
#include "platform/gui/ImmediateGui.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class Panel final : public Behaviour {
public:
    int calls = 0;
    int clicks = 0;
    bool inFrame = true;

protected:
    void OnGUI() override {
        ++calls;
        inFrame = inFrame && ImmediateGui::inFrame();
        GUI::Box(Rect(10, 10, 200, 100), "Debug");
        GUI::Label(Rect(20, 20, 180, 20), "fps 60");
        // GUI pixels from the top left: this button spans y 50..90, screen y 870..910.
        if (GUI::Button(Rect(20, 50, 120, 40), "Press")) ++clicks;
    }
};

class ImmediateGuiTest : public EngineTest {};

TEST_F(ImmediateGuiTest, HeadlessRunsOnGuiInsideAnUndrawnFrame) {
    auto* panel = GameObject::Create("Panel")->AddComponent<Panel>();
    int before = ImmediateGui::framesBegun();
    Frames(3);
    EXPECT_EQ(panel->calls, 3);
    EXPECT_TRUE(panel->inFrame);
    EXPECT_EQ(ImmediateGui::framesBegun(), before + 3);
    EXPECT_FALSE(ImmediateGui::inFrame()) << "closed at the end of the frame";
    EXPECT_EQ(panel->clicks, 0);
}

TEST_F(ImmediateGuiTest, AScriptedClickPressesAButtonHeadless) {
    auto* panel = GameObject::Create("Panel")->AddComponent<Panel>();
    std::string error;
    // The default screen is 540 x 960; screen y counts from the bottom.
    Input::SetScript(InputScript::Parse("2 mouse move 60 890\n4 mouse click 0\n", error));
    Frames(8);
    EXPECT_EQ(panel->clicks, 1);
    Input::SetScript(InputScript::Parse("2 mouse move 400 100\n4 mouse click 0\n", error));
    // The script counts frames of the run, which has passed frame 4.
    Frames(4);
    EXPECT_EQ(panel->clicks, 1);
}

}  // namespace
