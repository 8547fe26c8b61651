/*
 * Checks three on-screen debug tools by running the engine frame by frame and reading the state
 * they leave behind. Floating labels come from a pool and go back to it at the end of the frame,
 * so they are counted from a component inside the frame and again once it is over. The frame
 * counter is driven by a fixed frame length, and the console by direct log calls and scripted
 * keys.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "devtools/ConsoleToGUI.h"
#include "devtools/DebugFloatingText.h"
#include "devtools/FPSCounter.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadedObjects.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

namespace {

// Draws a floating text every frame while `drawing`, and notes how many labels were out
// after the frame's updates.
class Drawer final : public platform::Behaviour {
public:
    bool drawing = true;
    std::vector<int> outAfterUpdate;

protected:
    void Update() override {
        if (drawing)
            DebugFloatingText::Draw(platform::Vector3(1, 2, 3), platform::Vector3(0, 0, 0), "hp 5",
                                    platform::Color::red(), nullptr);
    }
    // LateUpdate runs after the Update calls of the same frame, so the count includes the label
    // drawn in this frame and is taken before labels are returned. With no pool yet the entry is
    // 0.
    void LateUpdate() override {
        auto* pool = DebugFloatingTextPool::_pInstance();
        outAfterUpdate.push_back(pool ? pool->_pActiveCount() : 0);
    }
};

class OverlaysTest : public EngineTest {
protected:
    // The shipped template of the floating texts, in the test's content.
    void ShipFloatingTextTemplate() {
        std::ifstream in(std::string(VEMLAK_SOURCE_ROOT) +
                         "/content/resources/DebugFloatingText.json");
        std::stringstream text;
        text << in.rdbuf();
        WriteContent("resources/DebugFloatingText.json", text.str());
    }
};

TEST_F(OverlaysTest, AFloatingTextLastsItsFrameUnlessDrawnAgain) {
    ShipFloatingTextTemplate();
    auto* drawer = platform::GameObject::Create("Drawer")->AddComponent<Drawer>();
    Frames(3);
    // A label that outlived its frame would pile up here as 1, 2, 3.
    EXPECT_EQ(drawer->outAfterUpdate, (std::vector<int>{1, 1, 1}));
    auto* pool = DebugFloatingTextPool::_pInstance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->_pActiveCount(), 0) << "returned at the end of each frame";
    EXPECT_FALSE(log_.Contains("[E]"));

    drawer->drawing = false;
    Frames(2);
    EXPECT_EQ(drawer->outAfterUpdate.back(), 0);

    // Drawn between frames, so the label stays out until the next frame ends and can be inspected
    // here.
    DebugFloatingText::Draw(platform::Vector3(0, 1, 0), platform::Vector3(0, 0, 0), "once",
                            platform::Color::white(), nullptr);
    ASSERT_EQ(pool->_pActiveCount(), 1);
    auto labels = platform::LoadedObjects::OfType<DebugFloatingText>();
    bool found = false;
    // The active check leaves out labels lying idle in the pool.
    for (DebugFloatingText* label : labels)
        if (label->gameObject()->activeInHierarchy() && label->_uiText &&
            label->_uiText->text() == "once") {
            found = true;
            EXPECT_EQ(label->transform()->position(), platform::Vector3(0, 1, 0));
        }
    EXPECT_TRUE(found);
    Frames(1);
    EXPECT_EQ(pool->_pActiveCount(), 0);
}

TEST_F(OverlaysTest, TheFrameCounterShowsWholeSecondsOfFrames) {
    platform::EngineOptions options;
    // Four frames of 0.25 s make one second. The total appears on the fifth frame, which is itself
    // counted as the first of the next second.
    options.frameSeconds = 0.25f;
    StartEngine(options);
    auto* go = platform::GameObject::Create("Fps");
    auto* text = go->AddComponent<platform::Text>();
    auto* counter = go->AddComponent<FPSCounter>();
    counter->text = platform::Ref(text);
    Frames(4);
    EXPECT_EQ(text->text(), "");
    Frames(1);
    EXPECT_EQ(text->text(), "4");
    EXPECT_EQ(counter->framesCount, 1) << "counting starts again with this frame";
    Frames(4);
    EXPECT_EQ(text->text(), "4");
}

TEST_F(OverlaysTest, TheConsoleKeepsTheLogTailAndSpaceToggles) {
    auto* console = platform::GameObject::Create("Console")->AddComponent<ConsoleToGUI>();
    EXPECT_EQ(console->myLog, "*begin log");
    // Each message adds 99 characters and a line break. Eight of them after the 10 characters of
    // "*begin log" would make 810, so the front is cut and the last 700, the messages 'b' to 'h',
    // remain.
    for (int i = 0; i < 8; ++i) platform::Debug::Log(std::string(99, static_cast<char>('a' + i)));
    ASSERT_EQ(console->myLog.size(), 700u);
    EXPECT_TRUE(console->myLog.ends_with(std::string(99, 'h')));
    const std::string before = console->myLog;
    platform::Debug::LogWarning("not shown");
    EXPECT_EQ(console->myLog, before);
    platform::Debug::LogError("shown");
    EXPECT_TRUE(console->myLog.ends_with("\nshown"));

    EXPECT_TRUE(console->doShow);
    // The key stays down over several frames, so a toggle on the held state instead of the press
    // would flip doShow repeatedly.
    uitest::Script("1 key down Space\n6 key up Space\n");
    Frames(8);
    EXPECT_FALSE(console->doShow) << "held for five frames, toggled once";
    uitest::Script("1 key press Space\n");
    Frames(3);
    EXPECT_TRUE(console->doShow);
}

}  // namespace
