// An autopilot route played by the binary, from the state a won battle at Tent_1 leaves: 12
// wood and Tent_1 neutral. It levels the home tent, captures Tent_1 and quits.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/io/KeyValueStore.h"
#include "platform/render/Png.h"
#include "support/GameRunChecks.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// From "PlayerStart" to the home tent's upgrader until level 2, round the west side of the
// home tent and up the open column to Tent_1's upgrader, heading north so that the player
// never faces a plot for sale, until Tent_1 is captured.
constexpr const char* kLevelAndCapture = R"([
  {"goal": "walk", "to": [3.0, -1.25]},
  {"goal": "stand", "until": {"condition": "tentLevel", "tent": 0, "level": 2}},
  {"goal": "walk", "to": [-2.2, -1.8]},
  {"goal": "walk", "to": [-2.2, 9.0]},
  {"goal": "walk", "to": [2.6, 9.0]},
  {"goal": "walk", "to": [2.6, 17.75]},
  {"goal": "stand", "until": {"condition": "tentCaptured", "tent": 1}},
  {"goal": "stand", "seconds": 3},
  {"goal": "quit"}
])";

fs::path RouteFile(const fs::path& dir) {
    const fs::path route = dir / "level-and-capture.json";
    std::ofstream(route) << kLevelAndCapture;
    return route;
}

// A data folder whose store holds 12 wood and a neutral Tent_1.
fs::path SeededData(const fs::path& dir) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    platform::KeyValueStore store;
    EXPECT_TRUE(store.Open(data / "prefs.sqlite3"));
    store.SetString("sk_res", "0-12|1-0|2-0|3-0|4-0");
    store.SetInt("T-0_21_Camptent1_isNeutral", 1);
    EXPECT_TRUE(store.Close());
    return data;
}

std::string RouteLog(const std::string& output) {
    std::istringstream lines(output);
    std::string out;
    for (std::string line; std::getline(lines, line);)
        if (line.find("[Autopilot]") != std::string::npos) out += line + "\n";
    return out;
}

TEST(AutopilotRun, ARouteLevelsTheHomeTentAndCapturesTent1) {
    TempDir dir("autopilot-run");
    const fs::path data = SeededData(dir.path());
    CommandResult run = RunCommand(std::string(VEMLAK_BINARY) + " --headless --seed 7 --data-dir " +
                                   ShellQuote(data.string()) + " --autopilot " +
                                   ShellQuote(RouteFile(dir.path()).string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Faults(run.output), "");
    EXPECT_NE(run.output.find("[Autopilot] quits"), std::string::npos) << RouteLog(run.output);

    platform::KeyValueStore store;
    ASSERT_TRUE(store.Open(data / "prefs.sqlite3"));
    // The home tent at level 2: its level-1 place is paid and gone, the level-2 place waits.
    EXPECT_EQ(store.GetInt("T-0_2_Camptent0", -1), 2);
    EXPECT_FALSE(store.HasKey("T-3_-1_Tenttentupg"));
    EXPECT_EQ(store.GetInt("T-5_-3_Tenttentupg", -1), 15);
    // Tent_1 captured at level 1; its place asks the full level-2 price.
    EXPECT_EQ(store.GetInt("T-0_21_Camptent1_capturedByPlayer", -1), 1);
    EXPECT_EQ(store.GetInt("T-0_21_Camptent1_isNeutral", -1), 0);
    EXPECT_EQ(store.GetInt("T-0_21_Camptent1", -1), 1);
    EXPECT_EQ(store.GetInt("T-3_17_Tenttentupg", -1), 12);
    // 7 paid to the home tent and 5 to Tent_1.
    EXPECT_EQ(store.GetString("sk_res"), "0-0|1-0|2-0|3-0|4-0");
    // Only Tent_1's recapture timer runs, drawn from [120, 240] s at level 1.
    const auto record = nlohmann::json::parse(store.GetString("qemzut_sd", "{}"));
    ASSERT_TRUE(record.contains("_tentRecaptureTimes")) << record.dump();
    const auto& timers = record["_tentRecaptureTimes"];
    ASSERT_EQ(timers.size(), 3u) << timers.dump();
    EXPECT_EQ(timers[0].get<double>(), 0.0);
    EXPECT_GE(timers[1].get<double>(), 120.0);
    EXPECT_LE(timers[1].get<double>(), 240.0);
    EXPECT_EQ(timers[2].get<double>(), 0.0);
    store.Close();
}

TEST(AutopilotRun, ABadRouteOrTwoInputDriversStopTheGameBeforeItStarts) {
    TempDir dir("autopilot-bad");
    const fs::path route = dir / "route.json";
    std::ofstream(route) << "[{\"goal\": \"fly\"}]";
    CommandResult bad =
        RunCommand(std::string(VEMLAK_BINARY) + " --headless --no-save --autopilot " +
                   ShellQuote(route.string()));
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("vemlak: --autopilot: " + route.string() +
                              ": goal 1: unknown goal \"fly\""),
              std::string::npos)
        << bad.output;

    CommandResult both = RunCommand(std::string(VEMLAK_BINARY) +
                                    " --headless --no-save --autopilot --input-script " +
                                    ShellQuote(route.string()));
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.output.find("--autopilot and --input-script both drive the input"),
              std::string::npos)
        << both.output;
}

// The offscreen frame at the end of the same run.
class AutopilotFrameTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 540, kHeight = 960;

    void SetUp() override {
        const fs::path data = SeededData(dir_.path());
        const fs::path shot = dir_ / "autopilot.png";
        CommandResult run = RunCommand(
            "env -u DISPLAY -u WAYLAND_DISPLAY LP_NUM_THREADS=2 " + std::string(VEMLAK_BINARY) +
            " --seed 7 --width " + std::to_string(kWidth) + " --height " + std::to_string(kHeight) +
            " --data-dir " + ShellQuote(data.string()) + " --autopilot " +
            ShellQuote(RouteFile(dir_.path()).string()) + " --screenshot " +
            ShellQuote(shot.string()));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Faults(run.output), "");
        std::string error;
        ASSERT_TRUE(platform::Png::Read(shot, image_, error)) << error;
        ASSERT_EQ(image_.width, kWidth);
        ASSERT_EQ(image_.height, kHeight);
#ifdef VEMLAK_SCREENSHOT_DIR
        fs::create_directories(VEMLAK_SCREENSHOT_DIR);
        platform::Png::Write(fs::path(VEMLAK_SCREENSHOT_DIR) / "Autopilot.png", image_, error);
#endif
        platform::KeyValueStore store;
        ASSERT_TRUE(store.Open(data / "prefs.sqlite3"));
        playerX_ = store.GetFloat("playerStart.x", 0.0f);
        playerZ_ = store.GetFloat("playerStart.z", 0.0f);
        store.Close();
    }

    std::array<int, 3> At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * image_.width + x) * 4;
        return {image_.rgba[i], image_.rgba[i + 1], image_.rgba[i + 2]};
    }
    // Pixels within a square of the given half size around a point that pass the test.
    int CountAround(std::array<int, 2> at, int half,
                    const std::function<bool(std::array<int, 3>)>& test) const {
        int n = 0;
        for (int y = std::max(0, at[1] - half); y <= std::min(kHeight - 1, at[1] + half); ++y)
            for (int x = std::max(0, at[0] - half); x <= std::min(kWidth - 1, at[0] + half); ++x)
                if (test(At(x, y))) ++n;
        return n;
    }

    std::array<int, 2> Project(float wx, float wy, float wz) const {
        return ProjectOnFollowCamera(wx, wy, wz, playerX_, playerZ_, kWidth, kHeight);
    }

    TempDir dir_{"autopilot-frame"};
    platform::PixelImage image_;
    float playerX_ = 0.0f, playerZ_ = 0.0f;
};

TEST_F(AutopilotFrameTest, Tent1WearsThePlayersLookAndItsUpgraderAsksForTheNextLevel) {
    // The player stands in the upgrader's circle at (3.25, 17.75).
    EXPECT_NEAR(playerX_, 2.6f, 0.5f);
    EXPECT_NEAR(playerZ_, 17.75f, 0.5f);
    const auto blue = [](std::array<int, 3> c) {
        return c[2] > 180 && c[2] > c[0] + 100 && c[2] > c[1] + 50;
    };
    const auto yellow = [](std::array<int, 3> c) { return c[0] > 200 && c[1] > 160 && c[2] < 120; };
    EXPECT_GT(CountAround(Project(0.0f, 0.3f, 21.0f), 50, blue), 200) << "the blue trim";
    EXPECT_GT(CountAround(Project(3.25f, 0.0f, 17.75f), 40, yellow), 150) << "the yellow circle";
}

}  // namespace
