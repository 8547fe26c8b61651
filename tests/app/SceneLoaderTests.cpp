/*
 * Exercises scene loading against small scene files written for each test, through a loader
 * component and through the shared default loader. Two logs carry the evidence: one takes an entry
 * whenever the engine reports a loaded scene, the other whenever a recorded callback answers, both
 * stamped with the frame. Tests start requests, step frames and compare the logs, since which
 * entries come, and when, tells a served, refused or replaced request apart. The list of loaded
 * names and the loading flag are static state shared by all loaders.
 */
#include "app/SceneLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/DefaultSceneLoader.h"
#include "app/InitialisationFacade.h"
#include "app/SceneObjectReference.h"
#include "app/ScreenFlowInit.h"
#include "foundation/FileHelper.h"
#include "online/DownloadRequest.h"
#include "platform/core/AssetBundle.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "support/BundleWriter.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::GameObject;
using platform::Scene;
using platform::SceneManager;

// Small scenes at a fixed step; every engine load is counted by scene name with its frame.
class SceneLoaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Level1 is listed but gets no scene file here: its content can come only from a bundle.
        WriteContent("scenes/build.json",
                     R"({"scenes": ["Empty", "A", "B", "WithJobs", "Level1"]})");
        WriteContent("scenes/Empty.json", R"({"objects": []})");
        WriteContent("scenes/A.json", R"({"objects": [{"name": "InA"}]})");
        WriteContent("scenes/B.json", R"({"objects": [{"name": "InB"}]})");
        // The 3-frame job keeps start-up unfinished for some frames after the load, which the
        // waiting test needs.
        WriteContent("scenes/WithJobs.json", R"({"objects": [{"name": "Job", "components": [
            {"type": "TimedInitialisationStep", "fields": {"_frames": 3}}]}]})");
        SceneManager::sceneLoaded().Add([this](Scene scene, platform::LoadSceneMode) {
            loads_.push_back(scene.name() + "@" + std::to_string(platform::Time::frameCount()));
        });
    }

    SceneLoader* MakeLoader(const std::string& level, bool async = true, bool additive = false) {
        auto* loader = GameObject::Create("Loader")->AddComponent<SceneLoader>();
        loader->levelName = level;
        loader->loadAsync = async;
        loader->loadAdditively = additive;
        return loader;
    }

    // Callbacks record "name:result@frame".
    SceneLoader::DOnLoadComplete Record(const std::string& name) {
        // name is captured by value, as an async callback runs long after Record has returned.
        return [this, name](bool ok) {
            calls_.push_back(name + ":" + (ok ? "true" : "false") + "@" +
                             std::to_string(platform::Time::frameCount()));
        };
    }

    std::vector<std::string> loads_;
    std::vector<std::string> calls_;
};

TEST_F(SceneLoaderTest, AnAsyncLoadBeginsAfterTwoFrameEndsAndABlockingOneAtOnce) {
    SceneLoader* loader = MakeLoader("A");
    ASSERT_TRUE(loader->AttemptLoadLevel(Record("a")));
    EXPECT_TRUE(SceneLoader::_pIsLoadingScene());
    Frames(1);
    EXPECT_EQ(loader->levelLoader, nullptr);
    Frames(1);  // its end began the engine load
    ASSERT_NE(loader->levelLoader, nullptr);
    EXPECT_TRUE(loader->isLoading());
    EXPECT_TRUE(loads_.empty());
    // From request to arrival an async load takes 4 frames here; the overlap tests count on the
    // same figure.
    Frames(2);
    EXPECT_EQ(loads_, (std::vector<std::string>{"A@4"}));
    EXPECT_EQ(calls_, (std::vector<std::string>{"a:true@4"}));
    EXPECT_FALSE(SceneLoader::_pIsLoadingScene());
    EXPECT_EQ(loader->levelLoader, nullptr);

    // Additive, so that A stays in the list; with no frame stepped, load and callback both carry
    // frame 4.
    SceneLoader* blocking = MakeLoader("B", false, true);
    ASSERT_TRUE(blocking->AttemptLoadLevel(Record("b")));
    EXPECT_EQ(loads_.back(), "B@4");
    EXPECT_EQ(calls_.back(), "b:true@4");
    EXPECT_EQ(SceneLoader::_sLoadedSceneNames(), (std::vector<std::string>{"A", "B"}));
}

struct LoadedNamesCase {
    const char* name;
    std::vector<std::pair<std::string, bool>> before;  // loads made first: scene, additive
    std::string scene;
    bool additive;
    bool force;
    // What AttemptLoadLevel returns; the callback gets true in both cases.
    bool started;
    std::vector<std::string> names;
};

// googletest finds this overload by the argument's namespace and prints the name, not the bytes of
// the struct, when a case fails.
void PrintTo(const LoadedNamesCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadedNames : public SceneLoaderTest,
                    public ::testing::WithParamInterface<LoadedNamesCase> {};

TEST_P(LoadedNames, FollowTheLoads) {
    const LoadedNamesCase& c = GetParam();
    for (const auto& [scene, additive] : c.before) {
        SceneLoader* loader = MakeLoader(scene, false, additive);
        loader->forceLoadIfAlreadyLoaded = true;
        ASSERT_TRUE(loader->AttemptLoadLevel(nullptr));
    }
    SceneLoader* loader = MakeLoader(c.scene, false, c.additive);
    loader->forceLoadIfAlreadyLoaded = c.force;
    EXPECT_EQ(loader->AttemptLoadLevel(Record("x")), c.started);
    // The callback runs at once either way: the blocking load completes, the refusal answers.
    EXPECT_EQ(calls_, (std::vector<std::string>{"x:true@0"}));
    EXPECT_EQ(SceneLoader::_sLoadedSceneNames(), c.names);
}

// All cases start from the list A, B. A forced additive load of A moves its entry to the end
// instead of adding a second one; a single load of A drops B; without force the listed A starts
// nothing and the list keeps its order.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadedNames,
    ::testing::Values(
        LoadedNamesCase{"AdditiveMovesToTheEnd",
                        {{"A", false}, {"B", true}},
                        "A",
                        true,
                        true,
                        true,
                        {"B", "A"}},
        LoadedNamesCase{"AdditiveOfTheLastStays",
                        {{"A", false}, {"B", true}},
                        "B",
                        true,
                        true,
                        true,
                        {"A", "B"}},
        LoadedNamesCase{
            "SingleReplacesTheList", {{"A", false}, {"B", true}}, "A", false, true, true, {"A"}},
        LoadedNamesCase{"AlreadyLoadedWithoutReload",
                        {{"A", false}, {"B", true}},
                        "A",
                        true,
                        false,
                        false,
                        {"A", "B"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoaderTest, TheDefaultLoaderAnswersAtOnceForTheLastSceneWithoutReload) {
    ASSERT_TRUE(DefaultSceneLoader::LoadLevel("Empty", false, false, false, nullptr, false, false));
    int completed = 0;
    // false here means that no load was started, not a failure: the callback still runs, once,
    // before the call returns.
    EXPECT_FALSE(DefaultSceneLoader::LoadLevel(
        "Empty", true, false, false, [&] { ++completed; }, false, false));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(GameObject::Find("DefaultSceneLoader")->GetComponent<SceneLoader>(),
              DefaultSceneLoader::_pInstance());
}

TEST_F(SceneLoaderTest, TheDefaultLoaderRefusesMissingAndUnknownNames) {
    EXPECT_FALSE(DefaultSceneLoader::ReloadLevel(nullptr, false, false));
    EXPECT_TRUE(log_.Contains("[DefaultSceneLoader] LoadLevel() - sceneName is null or empty"));
    // Names are matched whole and with case: "empty" is not "Empty", and "Level" is not "Level1".
    EXPECT_FALSE(DefaultSceneLoader::LoadLevel("empty", true, false, false, nullptr, false, false));
    EXPECT_TRUE(log_.Contains(
        "[DefaultSceneLoader] LoadLevel() - Scene \"empty\" is not in build settings"));
    EXPECT_TRUE(DefaultSceneLoader::IsInBuildSettings("Level1"));
    EXPECT_FALSE(DefaultSceneLoader::IsInBuildSettings("Level"));
}

TEST_F(SceneLoaderTest, WaitingForSceneInitCompletesInTheFrameItsLastJobFinishes) {
    InitialisationFacade* facade = InitialisationFacade::_pInstance();
    Frames(2);  // the facade's first frame; nothing to run
    // The facade has already finished once here, so the load must not take that old state for the
    // new scene's.
    ASSERT_TRUE(facade->_pHasFinished());
    int completedAt = -1;
    int loadedAt = -1;
    ASSERT_TRUE(DefaultSceneLoader::LoadLevel(
        "WithJobs", true, false, false, [&] { completedAt = platform::Time::frameCount(); }, true,
        false));
    int finishedAt = -1;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        if (loadedAt < 0 && !loads_.empty()) loadedAt = platform::Time::frameCount();
        // Looked at only from the load on, or the earlier finished state would be recorded. The
        // strict comparison below also needs the facade to report unfinished by the end of the
        // loading frame.
        if (loadedAt >= 0 && finishedAt < 0 && facade->_pHasFinished())
            finishedAt = platform::Time::frameCount();
    }
    ASSERT_GT(loadedAt, 0);
    EXPECT_GT(finishedAt, loadedAt);
    EXPECT_EQ(completedAt, finishedAt);
}

// Two requests to one loader, the second after some frames: one engine load of each scene at
// most, the second callback once and after its own load, the first answered false.
struct OverlapCase {
    const char* name;
    // 1 falls before the engine load begins at the end of frame 2, 3 falls after it.
    int framesBetween;
    std::vector<std::string> loads;
};

void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class OverlappingRequests : public SceneLoaderTest,
                            public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlappingRequests, TheNewerRequestIsServedOnce) {
    const OverlapCase& c = GetParam();
    SceneLoader* loader = MakeLoader("A", true, true);
    ASSERT_TRUE(loader->AttemptLoadLevel(Record("first")));
    Frames(c.framesBetween);
    loader->levelName = "B";
    const int secondAt = platform::Time::frameCount();
    ASSERT_TRUE(loader->AttemptLoadLevel(Record("second")));
    EXPECT_EQ(calls_, (std::vector<std::string>{"first:false@" + std::to_string(secondAt)}));
    Frames(12);
    EXPECT_EQ(loads_, c.loads);
    ASSERT_EQ(calls_.size(), 2u);
    // Dropping the two characters "B@" leaves the load's frame, so the callback must come in the
    // very frame B arrives. This works for one-letter scene names only.
    EXPECT_EQ(calls_[1], "second:true@" + loads_.back().substr(2));
    EXPECT_FALSE(SceneLoader::_pIsLoadingScene());
    EXPECT_TRUE(SceneLoader::IsSceneLoaded("B"));
}

// A load arrives 4 frames after its request: made at frame 1, B comes at 5; made at 3, it comes at
// 7. In the second case A arrives as well, at 4, yet its callback has already answered false.
INSTANTIATE_TEST_SUITE_P(
    Table, OverlappingRequests,
    ::testing::Values(OverlapCase{"BeforeTheDelayEnds", 1, {"B@5"}},
                      // The first engine load has begun: its scene still arrives, once.
                      OverlapCase{"AfterItsEngineLoadBegan", 3, {"A@4", "B@7"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoaderTest, AReplacedLoadWithNoNewerLoadLowersTheLoadingFlag) {
    SceneLoader* warmUp = MakeLoader("Empty", false);
    ASSERT_TRUE(warmUp->AttemptLoadLevel(nullptr));
    SceneLoader* loader = MakeLoader("A", true, true);
    ASSERT_TRUE(loader->AttemptLoadLevel(Record("first")));
    Frames(3);                    // its engine load runs
    loader->levelName = "Empty";  // listed already: this attempt starts nothing
    EXPECT_FALSE(loader->AttemptLoadLevel(Record("second")));
    // The replaced engine load runs on: A still arrives at 4 and is listed, but no callback
    // follows it. With no newer load to lower the loading flag, it must come down all the same.
    Frames(5);
    EXPECT_EQ(calls_, (std::vector<std::string>{"first:false@3", "second:true@3"}));
    EXPECT_EQ(loads_, (std::vector<std::string>{"Empty@0", "A@4"}));
    EXPECT_EQ(SceneLoader::_sLoadedSceneNames(), (std::vector<std::string>{"Empty", "A"}));
    EXPECT_FALSE(SceneLoader::_pIsLoadingScene());
}

TEST_F(SceneLoaderTest, TheScreenFlowHoldOutlivesAnOverlappedRequest) {
    int firstDone = 0, secondDone = 0;
    ASSERT_TRUE(DefaultSceneLoader::LoadLevel(
        "A", true, false, true, [&] { ++firstDone; }, false, true));
    EXPECT_TRUE(ScreenFlowInit::_pIsDisableAll());
    ASSERT_TRUE(DefaultSceneLoader::LoadLevel(
        "B", true, false, true, [&] { ++secondDone; }, false, true));
    EXPECT_EQ(firstDone, 1);  // the first request ended with the second's attempt
    // The hold belongs to the newer request now; were it released when the first ended, the flag
    // would drop while B is still to be loaded.
    EXPECT_TRUE(ScreenFlowInit::_pIsDisableAll());
    Frames(12);
    EXPECT_EQ(secondDone, 1);
    EXPECT_FALSE(ScreenFlowInit::_pIsDisableAll());
}

TEST_F(SceneLoaderTest, AMissingBundleCallsBackFalseAtOnce) {
    SceneLoader* loader = MakeLoader("Level1");
    loader->assetbundle = true;
    // No bundle file was written, and that is found before any frame is stepped: the call itself
    // returns false and the loading flag is down.
    EXPECT_FALSE(loader->AttemptLoadLevel(Record("bundle")));
    EXPECT_EQ(calls_, (std::vector<std::string>{"bundle:false@0"}));
    EXPECT_FALSE(SceneLoader::_pIsLoadingScene());
    // As a start-up job it finishes at once.
    loader->OnStartInitialising();
    // A failed load must still finish as a job, or start-up jobs that wait for it would never run.
    EXPECT_EQ(loader->_pInitialisationState(), InitialisationState::FINISHED);
}

TEST_F(SceneLoaderTest, ABundleSceneLoadsThroughTheDownloadQueueAndTheBundleGoes) {
    SceneLoader* loader = MakeLoader("Level1");
    loader->assetbundle = true;
    const std::string bundle =
        MakeBundle({{"scenes/Level1.json", R"({"objects": [{"name": "FromTheBundle"}]})"}});
    // The loader looks for the file by its path; the local-only request for the copy named
    // after the file's whole address.
    const std::string path = loader->_pPackagedBundlePath();
    WriteContent("streaming/Android/Level1.assetbundle", bundle);
    const std::string copy =
        DownloadRequest::GenerateFileNameFromURL(FileHelper::AddLocalFileUrlScheme(path));
    std::ofstream(dir_ / "content" / "streaming" / copy, std::ios::binary) << bundle;

    ASSERT_TRUE(loader->AttemptLoadLevel(Record("bundle")));
    // The number of frames the queue takes is not pinned: the loop ends at the first callback, and
    // only the text before the frame number is compared.
    for (int i = 0; i < 20 && calls_.empty(); ++i) Frames(1);
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].substr(0, 12), "bundle:true@");
    EXPECT_NE(GameObject::Find("FromTheBundle"), nullptr);
    EXPECT_EQ(SceneLoader::_sLoadedSceneNames(), std::vector<std::string>{"Level1"});
    // The bundle is unloaded a frame after the callback at the latest, and objects made from it
    // stay.
    Frames(1);
    EXPECT_TRUE(platform::AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_NE(GameObject::Find("FromTheBundle"), nullptr);
}

TEST_F(SceneLoaderTest, ABundleTheRequestCannotFindCallsBackFalse) {
    SceneLoader* loader = MakeLoader("Level1");
    loader->assetbundle = true;
    // The file at this path satisfies the loader's first look, so the attempt returns true; the
    // request by the copy's name then fails, and the false arrives through the callback.
    WriteContent("streaming/Android/Level1.assetbundle", "not read: no copy by the URL's name");
    ASSERT_TRUE(loader->AttemptLoadLevel(Record("bundle")));
    for (int i = 0; i < 20 && calls_.empty(); ++i) Frames(1);
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].substr(0, 13), "bundle:false@");
    EXPECT_FALSE(SceneLoader::_pIsLoadingScene());
    EXPECT_TRUE(loads_.empty());
}

TEST_F(SceneLoaderTest, ClearingResourcesWaitsOnRealTimeSoATimeScaleOfZeroCannotHoldIt) {
    // Scaled time stands still from here, so a wait counted in it would never end and calls_ would
    // stay empty. 0.1 s at 1/60 s a frame is 6 frames, which after frame 5 gives 11.
    platform::Time::timeScale(0.0f);
    SceneLoader* loader = MakeLoader("A");
    loader->_isClearResourcesOnLoadComplete = true;
    ASSERT_TRUE(loader->AttemptLoadLevel(Record("a")));
    Frames(30);
    ASSERT_EQ(calls_.size(), 1u);
    // Loaded at 4, the resources unloaded at 5, then 0.1 s of frames at 1/60 s.
    EXPECT_EQ(calls_[0], "a:true@11");
}

TEST_F(SceneLoaderTest, ObjectReferencesAreFoundByNameAndADuplicateLeavesTheFirst) {
    auto* first = GameObject::Create("Door")->AddComponent<SceneObjectReference>();
    auto* duplicate = GameObject::Create("Door")->AddComponent<SceneObjectReference>();
    EXPECT_TRUE(log_.Contains("[SceneObjectReference] Already registered reference named 'Door'"));
    EXPECT_EQ(SceneObjectReference::FindObject("Door"), first->gameObject());
    EXPECT_EQ(SceneObjectReference::FindComponent<SceneObjectReference>("Door"), first);
    EXPECT_EQ(SceneObjectReference::FindObject(""), nullptr);
    EXPECT_EQ(SceneObjectReference::FindObject("Window"), nullptr);
    EXPECT_TRUE(
        SceneObjectReference::DoesReferenceExactlyMatchType(first, platform::TypeOf<GameObject>()));

    // Drops the duplicate's message, so the later checks see only what destruction logs.
    log_.Clear();
    // The duplicate shares the name but does not own the entry, so its removal must leave the
    // first one's registration in place. DestroyImmediate makes the effect visible without a
    // frame.
    platform::Object::DestroyImmediate(duplicate->gameObject());
    EXPECT_EQ(SceneObjectReference::FindObject("Door"), first->gameObject());
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
    platform::Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(SceneObjectReference::FindObject("Door"), nullptr);
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

}  // namespace
