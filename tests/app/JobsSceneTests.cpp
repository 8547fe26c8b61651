/*
 * Runs the Jobs scene in two ways: as a separate headless process whose printed output is
 * searched, and inside the test on the real content folder, stepping frames until the facade
 * reports the end. Both compare against the same list of finish lines, so a job added to, removed
 * from or reordered in the scene has to be changed there too. The in-process test also pins the
 * frame total and the single completion call.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/InitialisationFacade.h"
#include "app/InitialisationObject.h"
#include "app/InitialisationProxy.h"
#include "app/TimedInitialisationTarget.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace {

// The start-up jobs of content/scenes/Jobs.json, in the order their numbered chain and
// explicit dependencies make them finish.
const std::vector<std::string> kFinishLines = {
    "[TimedInitialisationStep] Audio finished",
    "[TimedInitialisationStep] Services finished",
    "[TimedInitialisationStep] 1_Settings finished",
    "[TimedInitialisationStep] 2_Content finished",
    "[TimedInitialisationTarget] 2.1_Pools finished",
    "[TimedInitialisationStep] 3_Ready finished",
};

TEST(JobsScene, TheHeadlessRunFinishesEveryJobInChainOrder) {
    TempDir dir("jobs");
    CommandResult run = RunCommand(std::string(VEMLAK_BINARY) +
                                   " --headless --frames 30 --scene Jobs --data-dir '" +
                                   (dir / "data").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::size_t at = 0;
    for (const auto& line : kFinishLines) {
        // The search starts after the previous match, so a line that is present but printed too
        // early counts as not found; other output may stand between.
        std::size_t found = run.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n"
                                            << run.output;
        at = found + line.size();
    }
    EXPECT_EQ(run.output.find("[E]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[W]"), std::string::npos) << run.output;
}

class JobsSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::EngineOptions options;
        options.contentDir = std::filesystem::path(VEMLAK_SOURCE_ROOT) / "content";
        StartEngine(options);
    }
};

TEST_F(JobsSceneTest, LoadingTheSceneRunsStartUpToTheEnd) {
    ASSERT_TRUE(platform::SceneManager::LoadScene("Jobs"));
    InitialisationFacade* facade = InitialisationFacade::_pInstance();
    ASSERT_NE(facade, nullptr);
    EXPECT_TRUE(facade->_orderByNumberPrefix);
    EXPECT_FALSE(facade->_pHasFinished());
    std::vector<std::string> finishedAt;
    // Added before the first frame is stepped, so a completion in a later frame is counted; the
    // size check below expects exactly one.
    facade->_pOnFinished().Add(
        [&] { finishedAt.push_back(std::to_string(platform::Time::frameCount())); });

    std::vector<InitialisationObject*> jobs =
        platform::World::Current().FindObjectsOfType<InitialisationObject>();
    EXPECT_EQ(jobs.size(), kFinishLines.size());

    int frames = 0;
    // The bound turns a chain that never completes into a failed assertion instead of an endless
    // loop.
    while (!facade->_pHasFinished() && frames < 30) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(facade->_pHasFinished());
    EXPECT_EQ(finishedAt.size(), 1u);
    for (InitialisationObject* job : jobs)
        EXPECT_EQ(job->_pInitialisationState(), InitialisationState::FINISHED) << job->_pName();
    auto* pools = platform::GameObject::Find("2.1_Pools");
    ASSERT_NE(pools, nullptr);
    EXPECT_EQ(pools->GetComponent<TimedInitialisationTarget>()->_pInitialisationState(),
              InitialisationState::FINISHED);

    std::vector<std::string> logged;
    // Keeping just the step and target messages lets the whole list be compared, so an extra or
    // repeated finish line fails here, which the process test would not notice.
    for (const auto& line : log_.Lines())
        if (line.message.starts_with("[TimedInitialisation")) logged.push_back(line.message);
    EXPECT_EQ(logged, kFinishLines);
    // Audio 1 frame, Services 0 after it; the chain 3 + 2 + 1 + 0 frames after each start.
    EXPECT_EQ(frames, 7);
}

}  // namespace
