// The remote back-end's local cache across runs of the app: a run that saved while the
// remote store failed leaves its text in the key-value store file; the next run of the same
// user reads it back, and a run of another user deletes it. The runs are this test
// executable started again with VEMLAK_REMOTE_RUN set; DISABLED_RemoteCacheChild.Run then
// brings up an engine on the folder in VEMLAK_REMOTE_DIR, as the user in VEMLAK_REMOTE_USER
// (the tracking user id, through a stand-in), and reports "RUN name=value" lines.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RemoteSaveFakes.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/io/KeyValueStore.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Result = FakeRemoteBackend::Base::ELoadSaveResult;

constexpr const char* kRunSetting = "VEMLAK_REMOTE_RUN";
constexpr const char* kDirSetting = "VEMLAK_REMOTE_DIR";
constexpr const char* kUserSetting = "VEMLAK_REMOTE_USER";
constexpr const char* kCacheKey = "SDBRSSLC_remote";

void Report(const std::string& name, const std::string& value) {
    const std::string line = "RUN " + name + "=" + value + "\n";
    [[maybe_unused]] ssize_t written = ::write(STDOUT_FILENO, line.data(), line.size());
}

const char* ResultName(Result r) {
    return r == Result::SUCCESS_REMOTE ? "remote" : r == Result::SUCCESS_LOCAL ? "local" : "fail";
}

// The remote store is out of reach in every run; only the saving run first finds it empty.
int ChildRun(const std::string& run, const fs::path& dataDir, const std::string& user) {
    platform::EngineOptions options;
    options.dataDir = dataDir;
    options.cacheDir = dataDir.parent_path() / "cache";
    options.openStore = true;
    options.loadFirstScene = false;
    platform::Engine engine(options);
    engine.Start();
    TrackingUserStandIn tracking(user);
    {
        FakeRemoteBackend backend("remote", nullptr, true);
        backend.answerAtOnce = true;
        backend.failSaves = true;
        backend.failLoads = run != "save";
        Result loaded = Result::FAIL;
        backend.Load(FakeRemoteBackend::DOnResult([&](Result r) { loaded = r; }));
        Report("load", ResultName(loaded));
        Report("coins", std::to_string(backend.GetInt("coins", -1)));
        if (run == "save") {
            backend.SetInt("coins", 42);
            Result saved = Result::FAIL;
            backend.Save(FakeRemoteBackend::DOnResult([&](Result r) { saved = r; }));
            Report("save", ResultName(saved));
        }
        Report("cached", platform::KeyValueStore::Device().HasKey(kCacheKey) ? "1" : "0");
    }
    platform::Application::Quit();
    return engine.Run(10);
}

TEST(DISABLED_RemoteCacheChild, Run) {
    const char* run = std::getenv(kRunSetting);
    const char* dir = std::getenv(kDirSetting);
    const char* user = std::getenv(kUserSetting);
    if (!run || !dir || !user) GTEST_SKIP() << "runs only as a child of RemoteCacheRuns";
    EXPECT_EQ(ChildRun(run, dir, user), 0);
}

std::map<std::string, std::string> RunChild(const std::string& run, const fs::path& dataDir,
                                            const std::string& user) {
    ChildProcess child(
        fs::read_symlink("/proc/self/exe").string(),
        {"--gtest_also_run_disabled_tests", "--gtest_filter=DISABLED_RemoteCacheChild.Run"},
        {{kRunSetting, run}, {kDirSetting, dataDir.string()}, {kUserSetting, user}});
    EXPECT_TRUE(child.started());
    const ChildProcess::Exit exit =
        child.Finish(std::chrono::steady_clock::now() + std::chrono::seconds(20));
    EXPECT_TRUE(exit.exited && exit.code == 0) << child.output();
    std::map<std::string, std::string> reports;
    std::istringstream lines(child.output());
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("RUN ", 0) != 0) continue;
        const auto eq = line.find('=');
        reports[line.substr(4, eq - 4)] = line.substr(eq + 1);
    }
    return reports;
}

TEST(RemoteCacheRuns, TheSameUserKeepsTheCacheAndAnotherUserClearsIt) {
    TempDir dir("remote-cache");
    const fs::path data = dir / "data";

    auto saved = RunChild("save", data, "alice");
    EXPECT_EQ(saved["load"], "remote");
    EXPECT_EQ(saved["save"], "local");
    EXPECT_EQ(saved["cached"], "1");

    auto same = RunChild("load", data, "alice");
    EXPECT_EQ(same["load"], "local");
    EXPECT_EQ(same["coins"], "42");

    auto other = RunChild("load", data, "bob");
    EXPECT_EQ(other["load"], "fail");
    EXPECT_EQ(other["coins"], "-1");
    EXPECT_EQ(other["cached"], "0");

    auto back = RunChild("load", data, "alice");
    EXPECT_EQ(back["load"], "fail");  // bob's run deleted alice's cache
    EXPECT_EQ(back["coins"], "-1");
}

}  // namespace
