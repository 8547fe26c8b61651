/*
 * Checks the order in which an engine start runs its load hooks, and how pause, resume and quit
 * reach live behaviours. The hooks write to a shared list while a flag is set, and the first test
 * compares that list after starting the engine itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/LoadHooks.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Load hooks are process-wide; these only record while a test listens.
bool g_listening = false;
std::vector<std::string> g_order;

void Record(const char* what) {
    if (g_listening) g_order.push_back(what);
}

// The hooks are declared out of order, "b" before "a" and late before early, so declaration order
// cannot produce the expected list.
VEMLAK_LOAD_HOOK(LoadHookPhase::BeforeFirstScene, 5, "test.b") {
    Record("before-scene b");
}
VEMLAK_LOAD_HOOK(LoadHookPhase::AfterStartup, 10, "test.late") {
    Record("startup late");
}
VEMLAK_LOAD_HOOK(LoadHookPhase::BeforeFirstScene, 5, "test.a") {
    // Shares phase and order 5 with "test.b", so only the name decides that it runs first.
    Record(SceneManager::sceneCount() == 0 ? "before-scene a, no scene yet" : "before-scene a");
}
VEMLAK_LOAD_HOOK(LoadHookPhase::AfterStartup, -10, "test.early") {
    Record("startup early");
}

class PauseProbe : public Behaviour {
public:
    std::vector<std::string> seen;

protected:
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
};

class EngineLifecycleTest : public EngineTest {
protected:
    void SetUp() override {}  // each test starts its own engine
    void TearDown() override {
        // Stops recording before the base class takes the engine down.
        g_listening = false;
        EngineTest::TearDown();
    }
};

TEST_F(EngineLifecycleTest, LoadHooksRunByPhaseThenOrderThenName) {
    g_order.clear();
    g_listening = true;
    StartEngine();
    EXPECT_EQ(g_order,
              (std::vector<std::string>{"startup early", "startup late",
                                        "before-scene a, no scene yet", "before-scene b"}));
}

TEST_F(EngineLifecycleTest, PauseResumeAndQuitReachLiveBehaviours) {
    StartEngine();
    auto* probe = GameObject::Create("probe")->AddComponent<PauseProbe>();
    Frames(1);
    engine_->Pause(true);
    // Pausing twice must notify once: `seen` ends up with a single "pause".
    engine_->Pause(true);
    EXPECT_TRUE(Application::isPaused());
    engine_->Pause(false);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"pause", "resume"}));
    probe->seen.clear();
    // The raw pointer dangles once the engine has quit, so the last check goes through a Ref.
    Ref<PauseProbe> ref(probe);
    Application::Quit();
    EXPECT_EQ(engine_->Run(100), 0) << "a quit request ends the run before its next frame";
    EXPECT_FALSE(ref) << "quit destroys every object";
}

}  // namespace
