// The screen start-up jobs: the screen loader's one template a frame and its show on load,
// and the first screen shown by name, with the hold of the scene loader and without a facade.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "app/InitialisationFacade.h"
#include "app/ScreenFacade.h"
#include "app/ScreenFlowInit.h"
#include "app/ScreenLoader.h"
#include "foundation/Facades.h"
#include "platform/core/GameObject.h"

namespace {

using namespace screentest;

// Runs the start-up jobs, ScreenLoader and ScreenFlowInit, against a facade and reads their
// progress from the initialisation state, the screens registered with the facade and the log.
// MakeJob configures a job on an inactive object and then activates it, after which the tests step
// frames until the state is FINISHED or a frame limit is reached. The loader copies templates into
// the facade and shows a marked copy, while ScreenFlowInit asks for a screen that the facade
// already knows by name. Most tests create the facade first and give it a frame; the last one
// creates it after the jobs.
class ScreenJobsTest : public ScreenTest {
protected:
    ScreenFacade* MakeFacade() {
        auto* go = platform::GameObject::Create("UI");
        return go->AddComponent<ScreenFacade>();
    }

    // An inactive object that stands for a screen template.
    ProbeScreen* Template(const std::string& name) { return MakeScreen(name); }

    // The component is added while the object is inactive, so configure can fill in its fields
    // before activation lets the job begin. Adding it to an active object could start a loader
    // with an empty list or a ScreenFlowInit without a name.
    template <typename T>
    T* MakeJob(const std::string& name, const std::function<void(T&)>& configure) {
        auto* go = platform::GameObject::Create(name);
        go->SetActive(false);
        T* job = go->AddComponent<T>();
        configure(*job);
        go->SetActive(true);
        return job;
    }

    // A null screen is allowed and makes an entry without a template, which the loader has to
    // skip.
    static std::shared_ptr<ScreenLoaderInfo> Entry(ScreenBase* screen, bool show = false) {
        auto info = std::make_shared<ScreenLoaderInfo>(screen);
        info->immediatelyShowOnLoad = show;
        return info;
    }

    // Copies registered by the facade, not counting its own screens.
    int Copies(ScreenFacade* facade, std::size_t own = 0) const {
        return static_cast<int>(facade->_pScreens().size() - own);
    }
};

TEST_F(ScreenJobsTest, ThreeTemplatesTakeThreeFramesAndTheMarkedOneShowsAtTheFourth) {
    ScreenFacade* facade = MakeFacade();
    Frames(1);
    ProbeScreen* t1 = Template("One");
    ProbeScreen* t2 = Template("Two");
    ProbeScreen* t3 = Template("Three");
    ScreenLoader* loader = MakeJob<ScreenLoader>("Loader", [&](ScreenLoader& l) {
        l.screensToLoad = {Entry(t1), Entry(t2, true), Entry(t3)};
    });

    // Frame by frame from the job's start: copies made, and the screen shown.
    std::vector<int> copies;
    std::vector<bool> finished;
    // The limit of 12 frames ends the loop even if the loader never finishes; the comparisons
    // below then fail instead of the test hanging.
    for (int i = 0; i < 12 && loader->_pInitialisationState() != InitialisationState::FINISHED;
         ++i) {
        Frames(1);
        // Frames before the job starts say nothing about its pace, so they are not recorded.
        if (loader->_pInitialisationState() == InitialisationState::WAITING_TO_START) continue;
        copies.push_back(Copies(facade));
        finished.push_back(loader->_pInitialisationState() == InitialisationState::FINISHED);
    }
    // The start may come in the frame of the first step or the one before it.
    if (!copies.empty() && copies.front() == 0) {
        // Both lists lose their first element together to stay aligned: {0, 1, 2, 3, 3} becomes
        // {1, 2, 3, 3}. Only one leading zero is dropped, so a second idle frame would still fail
        // the check.
        copies.erase(copies.begin());
        finished.erase(finished.begin());
    }
    // Three steps add one copy each; the fourth adds none, and it is the one that finishes the
    // job.
    EXPECT_EQ(copies, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(finished, (std::vector<bool>{false, false, false, true}));
    ScreenBase* shown = facade->_pCurrentScreen();
    ASSERT_NE(shown, nullptr);
    // A copy carries its template's name, so the name tells which entry was shown and the pointer
    // check below tells the copy from the template.
    EXPECT_EQ(shown->_pScreenName(), "Two");
    EXPECT_NE(shown, t2) << "the copy shows, not the template";
    // The cast holds because the registered screens are copies of ProbeScreen templates. A count
    // of 3 would mean that each copy was announced separately.
    for (const auto& s : facade->_pScreens())
        EXPECT_EQ(static_cast<ProbeScreen*>(s.get())->newScreensRegistered, 1)
            << "one batch: " << s->_pScreenName();
}

TEST_F(ScreenJobsTest, AnEmptyListOpensAndClosesTheBatchInOneStep) {
    ScreenFacade* facade = MakeFacade();
    ProbeScreen* own = MakeScreen("Own", facade->transform());
    Frames(1);
    // The facade's own start has already announced its screens once, so the 2 expected below is
    // exactly one more batch, opened and closed with nothing in it.
    ASSERT_EQ(own->newScreensRegistered, 1);
    ScreenLoader* loader = MakeJob<ScreenLoader>("Loader", [](ScreenLoader&) {});
    const int frames = FramesUntil(
        [&] { return loader->_pInitialisationState() == InitialisationState::FINISHED; }, 5);
    EXPECT_GE(frames, 1);
    EXPECT_EQ(own->newScreensRegistered, 2);
    EXPECT_EQ(facade->_pCurrentScreen(), nullptr);
}

TEST_F(ScreenJobsTest, EntriesWithoutATemplateAreSkippedAndTheFirstMarkedScreenShows) {
    ScreenFacade* facade = MakeFacade();
    Frames(1);
    ProbeScreen* a = Template("A");
    ProbeScreen* b = Template("B");
    ScreenLoader* loader = MakeJob<ScreenLoader>("Loader", [&](ScreenLoader& l) {
        // Two kinds of gap come first: an entry without a screen, marked to show, and a null
        // entry. Neither may use up the show, so it falls to A, and B stays hidden although it is
        // marked too.
        l.screensToLoad = {Entry(nullptr, true), nullptr, Entry(a, true), Entry(b, true)};
    });
    FramesUntil([&] { return loader->_pInitialisationState() == InitialisationState::FINISHED; },
                10);
    ASSERT_EQ(loader->_pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_EQ(Copies(facade), 2);
    ASSERT_NE(facade->_pCurrentScreen(), nullptr);
    EXPECT_EQ(facade->_pCurrentScreen()->_pScreenName(), "A");
    EXPECT_FALSE(facade->FindScreen("B")->_pIsShowing());
    // Skipping the two gaps is not reported as an error.
    EXPECT_TRUE(ErrorsBeyondSharedClasses().empty());
}

TEST_F(ScreenJobsTest, TheFirstScreenShowsByNameUnlessAllAreHeld) {
    ScreenFacade* facade = MakeFacade();
    ProbeScreen* hud = MakeScreen("HUD", facade->transform());
    Frames(1);
    BooleanStateRequests::Context sceneLoad("scene load");
    // The hold is set on the class and not on one job, so it reaches jobs that are created later.
    // It is lifted with the same context that made it.
    ScreenFlowInit::DisableAll(&sceneLoad);
    auto* held = MakeJob<ScreenFlowInit>("Held", [](ScreenFlowInit& j) { j._screenName = "HUD"; });
    FramesUntil([&] { return held->_pInitialisationState() == InitialisationState::FINISHED; }, 5);
    // A held job still finishes, without showing its screen, so initialisation that waits for it
    // can go on.
    EXPECT_EQ(held->_pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_FALSE(hud->_pIsShowing());

    ScreenFlowInit::ReenableAll(&sceneLoad);
    EXPECT_FALSE(ScreenFlowInit::_pIsDisableAll());
    auto* next = MakeJob<ScreenFlowInit>("Next", [](ScreenFlowInit& j) { j._screenName = "HUD"; });
    FramesUntil([&] { return next->_pInitialisationState() == InitialisationState::FINISHED; }, 5);
    EXPECT_TRUE(hud->_pIsShowing());

    auto* unknown =
        MakeJob<ScreenFlowInit>("Unknown", [](ScreenFlowInit& j) { j._screenName = "Nope"; });
    FramesUntil([&] { return unknown->_pInitialisationState() == InitialisationState::FINISHED; },
                5);
    // An unknown name is logged, but the job finishes all the same and does not block the
    // start-up.
    EXPECT_EQ(unknown->_pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_TRUE(log_.Contains("ScreenFacade: Failed to find screen: Nope"));
}

TEST_F(ScreenJobsTest, WithoutAFacadeBothJobsWaitAndGoOnOnceOneRegisters) {
    auto* init = MakeJob<ScreenFlowInit>("Init", [](ScreenFlowInit& j) { j._screenName = "HUD"; });
    auto* loader = MakeJob<ScreenLoader>("Loader", [](ScreenLoader&) {});
    // Ten frames without a facade give the jobs many chances to repeat their message; the counts
    // below allow one line from each.
    Frames(10);
    EXPECT_EQ(init->_pInitialisationState(), InitialisationState::WAITING_TO_START);
    // Weaker than the check on the other job: the loader may have started, but it must not have
    // finished.
    EXPECT_NE(loader->_pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_EQ(log_.Count("[ScreenFlowInit] Screen Facade not found!"), 1u);
    EXPECT_EQ(log_.Count("[ScreenLoader] Screen Facade not found!"), 1u);

    ScreenFacade* facade = MakeFacade();
    ProbeScreen* hud = MakeScreen("HUD", facade->transform());
    // Nothing restarts the jobs: they find the facade by themselves within these frames.
    Frames(3);
    EXPECT_EQ(init->_pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_EQ(loader->_pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_TRUE(hud->_pIsShowing());
    EXPECT_TRUE(InitialisationFacade::_pInstance()->_pHasFinished());
}

}  // namespace
