// The online demo scene: the analytics facade starts its social back-end, which waits for the
// social facade to initialise the client and then sends the launch events.

#include <gtest/gtest.h>

#include <string>

#include "platform/io/KeyValueStore.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"
#include "support/VemlakProcess.h"

namespace {

TEST(OnlineDemo, TheInstallEventGoesOutOnceAndTheLaunchEventEveryRun) {
    TempDir dir("online-demo");
    const auto data = dir / "data";
    const std::string run = std::string(VEMLAK_BINARY) +
                            " --headless --scene OnlineDemo --frames 30 --data-dir " +
                            ShellQuote(data.string());
    const std::string install = "[SocialSdk] LogAppEvent AppInstall {}";
    const std::string launch = "[SocialSdk] LogAppEvent AppLaunch {}";
    const std::string ready = "[TimedInitialisationStep] AnalyticsReady finished";

    CommandResult first = RunCommand(run);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto installAt = first.output.find(install);
    const auto launchAt = first.output.find(launch);
    ASSERT_NE(installAt, std::string::npos) << first.output;
    ASSERT_NE(launchAt, std::string::npos) << first.output;
    EXPECT_LT(installAt, launchAt);
    // The step that waits for the analytics job finishes after it.
    EXPECT_GT(first.output.find(ready), launchAt) << first.output;
    EXPECT_EQ(first.output.find("[E]"), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("[W]"), std::string::npos) << first.output;
    {
        platform::KeyValueStore store;
        ASSERT_TRUE(store.Open(data / "prefs.sqlite3"));
        EXPECT_EQ(store.GetInt("AS_FaA_HSIE", -1), 1);
        store.Close();
    }

    CommandResult second = RunCommand(run);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find(install), std::string::npos) << second.output;
    EXPECT_EQ(LinesWith(second.output, launch).size(), 1u) << second.output;
    EXPECT_NE(second.output.find(ready), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("[E]"), std::string::npos) << second.output;
}

}  // namespace
