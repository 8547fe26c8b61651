#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "online/TimeSourceFakes.h"
#include "persistence/LocalStoreUtils.h"
#include "platform/text/DateTime.h"
#include "platform/text/TimeSpan.h"
#include "support/TempDir.h"

namespace {

using ZarvikEngine::LocalStoreUtils;

struct Output {
    int exitCode;
    std::string text;
};

// Runs a command through the shell, collecting standard output and error.
Output Shell(const std::string& command) {
    Output out{-1, {}};
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out.text += buffer.data();
    int status = ::pclose(pipe);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

// Runs of the executable on one data folder, the internet clock pointed at a closed local
// port so that it tells device time, with the store read and edited through the sqlite3 shell.
class SessionRun : public ::testing::Test {
protected:
    void Run() {
        const std::string timeSource =
            "http://127.0.0.1:" + std::to_string(TimeSourceServer::ClosedPort()) + "/";
        Output run =
            Shell("VEMLAK_TIME_SOURCE_URL=" + Quote(timeSource) + " " + std::string(VEMLAK_BINARY) +
                  " --headless --frames 120 --data-dir " + Quote(data_));
        ASSERT_EQ(run.exitCode, 0) << run.text;
    }

    // The stored text of a key, or "" when it is missing.
    std::string Stored(const std::string& key) {
        Output read = Sql("SELECT value FROM prefs WHERE key = '" + key + "';");
        EXPECT_EQ(read.exitCode, 0) << read.text;
        if (!read.text.empty() && read.text.back() == '\n') read.text.pop_back();
        return read.text;
    }
    double StoredNumber(const std::string& key) { return std::stod(Stored(key)); }

    Output Sql(const std::string& statement) {
        // The statement's own quotes are single ones.
        return Shell("sqlite3 " + Quote(data_ + "/prefs.sqlite3") + " \"" + statement + "\"");
    }

    TempDir dir_{"sessions"};
    std::string data_ = (dir_ / "data").string();
};

TEST_F(SessionRun, AQuickRestartResumesAndALongAbsenceBeginsANewSession) {
    // 120 frames: the open at the first, 119 frames of 1/60 s counted.
    constexpr double kRunSecs = 119.0 / 60.0;

    Run();
    EXPECT_EQ(Stored("SSFC_INS"), "1");
    EXPECT_NEAR(StoredNumber("SSFC_CSLN"), kRunSecs, 1e-3);
    EXPECT_EQ(Stored("SSFC_PSLN"), "");
    // No timer is made, so the timers' group stores nothing.
    EXPECT_EQ(Sql("SELECT count(*) FROM prefs WHERE key LIKE 'SAFETIMER%';").text, "0\n");

    Run();  // seconds after the first close
    EXPECT_EQ(Stored("SSFC_INS"), "0");
    EXPECT_NEAR(StoredNumber("SSFC_CSLN"), 2 * kRunSecs, 1e-3);
    EXPECT_EQ(Stored("SSFC_PSLN"), "");

    // Move the stored close time back 11 minutes, past the 600 s limit.
    platform::DateTime closed;
    ASSERT_TRUE(LocalStoreUtils::TryParseDateTime(Stored("AOCE_ACT"), closed));
    const std::string earlier =
        LocalStoreUtils::DateTimeToString(closed - platform::TimeSpan::FromMinutes(11));
    ASSERT_EQ(Sql("UPDATE prefs SET value = '" + earlier + "' WHERE key = 'AOCE_ACT';").exitCode,
              0);

    Run();
    EXPECT_EQ(Stored("SSFC_INS"), "1");
    // The ended session's two runs went into the earlier sessions' total; the new one holds
    // this run only.
    EXPECT_NEAR(StoredNumber("SSFC_PSLN"), 2 * kRunSecs, 1e-3);
    EXPECT_NEAR(StoredNumber("SSFC_CSLN"), kRunSecs, 1e-3);
    // The app's lifetime open time, for comparison.
    EXPECT_NEAR(StoredNumber("AOCE_SAOL"), 3 * kRunSecs, 1e-3);
}

}  // namespace
