/*
 * Exercises the small helpers that run while the app starts: URL checking, version parsing, the
 * first-scene marker, the sleep timeout and the web boot job. Tests call the static helpers
 * directly or add a component to a new object, then read back the state it left. The captured log
 * is shared within a test, so it is cleared before a count or an expectation of silence. Most
 * tests use the engine the fixture has already started; the escaped-folder one starts it again on
 * a folder of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/AppVersionFacade.h"
#include "app/BootParams.h"
#include "app/InitialisationFacade.h"
#include "app/RunFromMain.h"
#include "app/SetScreenSleepTimeout.h"
#include "app/TarrowBuildInfo.h"
#include "app/WebGLBootParams.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

namespace {

using platform::GameObject;
using Version = AppVersionFacade::Version;

class BootHelpersTest : public EngineTest {};

TEST_F(BootHelpersTest, ValidateUrlKeepsWebAddressesAndPutsFileNamesUnderTheDataFolder) {
    // Built from the running engine's data path, so the cases hold wherever the content folder
    // lies.
    const std::string base = "file:///" + platform::Application::dataPath();
    EXPECT_EQ(BootParams::FULL_DATA_PATH(), base);
    struct Case {
        const char* url;
        std::string expected;
    };
    // The check sees unescaped text, since "a/%2E%2E/b" is refused like a plain "..". Only a whole
    // ".." segment counts, so "..name.txt" passes, and a backslash separates segments too.
    const Case cases[] = {
        // Escapes in a web address mean something there, so they stay.
        {"http://example.com/a%20b?path=%2Fx", "http://example.com/a%20b?path=%2Fx"},
        {"https://example.com/file.json", "https://example.com/file.json"},
        {"a%20b.txt", base + "/a b.txt"},
        {"bundles/level%201.assetbundle", base + "/bundles/level 1.assetbundle"},
        {"..name.txt", base + "/..name.txt"},
        // Anything that could climb out of the folder is refused.
        {"../prefs.sqlite3", ""},
        {"a/../../b", ""},
        {"a/%2E%2E/b", ""},
        {"a\\..\\b", ""},
        {"..", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Without this, the count below would include warnings from earlier URLs.
        log_.Clear();
        EXPECT_EQ(BootParams::ValidateURL(c.url), c.expected);
        EXPECT_EQ(log_.WarningsAndErrors().size(), c.expected.empty() ? 1u : 0u);
    }
    // Relies on the last case being a refused one, as each pass clears the log first.
    EXPECT_TRUE(log_.Contains("[BootParams] ValidateURL: "));
    EXPECT_EQ(BootParams::GetBootParam("lang", true), std::nullopt);
}

// The folder's name holds a literal "%20". FULL_DATA_PATH returns it untouched, while ValidateURL
// unescapes the folder part along with the file name.
TEST_F(BootHelpersTest, TheDataFoldersEscapedBlanksReadAsBlanks) {
    auto root = dir_ / "my%20content";
    std::filesystem::create_directories(root);
    platform::EngineOptions options;
    options.contentDir = root;
    StartEngine(options);
    EXPECT_EQ(BootParams::FULL_DATA_PATH(), "file:///" + root.string());
    EXPECT_EQ(BootParams::ValidateURL("x.txt"),
              "file:///" + (dir_ / "my content").string() + "/x.txt");
}

TEST_F(BootHelpersTest, VersionsParseFromTwoToFourNonNegativeParts) {
    struct Case {
        const char* text;
        std::optional<Version> expected;
    };
    // Blanks around a part are dropped, but an empty part is not: "1..2" and "1.2." both fail.
    // 99999999999 does not fit a 32-bit integer and gives no version instead of a wrapped number.
    const Case cases[] = {
        {"1.2", Version{1, 2}},
        {"1.2.3", Version{1, 2, 3}},
        {"10.0.3.4", Version{10, 0, 3, 4}},
        {" 1 . 2 ", Version{1, 2}},
        {"1", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"1.-2", std::nullopt},
        {"1..2", std::nullopt},
        {"1.2.", std::nullopt},
        {"a.b", std::nullopt},
        {"1.99999999999", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AppVersionFacade::ParseVersion(c.text), c.expected);
    }
    // A missing part is not the same as zero: 1.2 sorts before 1.2.0.
    EXPECT_LT((Version{1, 2}), (Version{1, 2, 0}));
    EXPECT_EQ((Version{1, 2, 3}).ToString(), "1.2.3");
}

TEST_F(BootHelpersTest, TheAppVersionComesFromTheBundleVersion) {
    TarrowBuildInfo::Initialize("APP_NAME=Test\nBUNDLE_VERSION=2.5.1\n");
    EXPECT_EQ(AppVersionFacade::_pAppVersionString(), "2.5.1");
    EXPECT_EQ(AppVersionFacade::_pAppVersion(), (Version{2, 5, 1}));
    EXPECT_TRUE(log_.WarningsAndErrors().empty());

    // The default bundle version "0" is not a version.
    TarrowBuildInfo::Initialize("APP_NAME=Test\n");
    // The second Initialize replaces the first entirely, so 2.5.1 is gone and the default "0" is
    // parsed. With one part it falls short of the two required.
    EXPECT_EQ(AppVersionFacade::_pAppVersion(), std::nullopt);
    EXPECT_TRUE(log_.Contains("[AppVersionFacade] _pAppVersion: Not a version: 0"));
}

TEST_F(BootHelpersTest, RunFromMainTellsWhetherTheFirstScenesMarkerWasMade) {
    EXPECT_FALSE(RunFromMain::_pDidRunFromMain());
    EXPECT_TRUE(log_.Contains("[RunFromMain] Did not run from Main"));
    // The query above logged its message; clearing it lets the last check prove that a query with
    // the marker present logs nothing.
    log_.Clear();
    GameObject::Create("Main")->AddComponent<RunFromMain>();
    EXPECT_TRUE(RunFromMain::_pDidRunFromMain());
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(BootHelpersTest, TheSleepTimeoutIsAskedForAtCreation) {
    EXPECT_EQ(SetScreenSleepTimeout::_pRequestedSleepTimeout(), std::nullopt);
    GameObject* go = GameObject::Create("Sleep");
    // The component makes its request when it first becomes active. Keeping the object inactive
    // leaves time to set the field; otherwise the default SYSTEM_SETTING would be requested.
    go->SetActive(false);
    go->AddComponent<SetScreenSleepTimeout>()->_sleepTimeout =
        SetScreenSleepTimeout::ESleepTimeout::NEVER_SLEEP;
    go->SetActive(true);
    EXPECT_EQ(SetScreenSleepTimeout::_pRequestedSleepTimeout(),
              SetScreenSleepTimeout::ESleepTimeout::NEVER_SLEEP);
    EXPECT_EQ(platform::Screen::sleepTimeout(), platform::Screen::SleepTimeout::NeverSleep);
    // An untouched component asks for the default, and the latest request replaces NEVER_SLEEP.
    GameObject::Create("Default")->AddComponent<SetScreenSleepTimeout>();
    EXPECT_EQ(SetScreenSleepTimeout::_pRequestedSleepTimeout(),
              SetScreenSleepTimeout::ESleepTimeout::SYSTEM_SETTING);
    EXPECT_EQ(ESleepTimeoutName(SetScreenSleepTimeout::ESleepTimeout::NEVER_SLEEP), "NEVER_SLEEP");
}

TEST_F(BootHelpersTest, WebBootParamsIsAJobThatFinishesAtOnceAndOutlivesSceneLoads) {
    auto* job = GameObject::Create("Boot")->AddComponent<WebGLBootParams>();
    EXPECT_EQ(job->_editorBootParams, "lang=EN");
    // The move to the kept scene has happened by the time AddComponent returns, before any frame.
    EXPECT_EQ(job->gameObject()->sceneData(), world().keptScene());
    Frames(1);
    EXPECT_EQ(job->_pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_TRUE(InitialisationFacade::_pInstance()->_pHasFinished());
}

}  // namespace
