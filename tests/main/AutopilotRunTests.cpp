// Routes of the tests' own played by the binary. One starts from the state a won battle at
// Tent_1 leaves (12 wood, Tent_1 neutral), levels the home tent, captures Tent_1 and quits;
// another earns that wood first by looping the tutorial's trees with the home tent's rope.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/io/KeyValueStore.h"
#include "platform/render/Png.h"
#include "support/GameRunChecks.h"
#include "support/RunCommand.h"
#include "support/RunFrameTest.h"
#include "support/TempDir.h"
#include "support/TentStoreChecks.h"

namespace {

namespace fs = std::filesystem;

// A data folder whose store holds a neutral Tent_1 and, when asked, 12 wood.
fs::path SeededData(const fs::path& dir, bool withWood = true) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    platform::KeyValueStore store;
    EXPECT_TRUE(store.Open(data / "prefs.sqlite3"));
    if (withWood) store.SetString("sk_res", "0-12|1-0|2-0|3-0|4-0");
    store.SetInt("T-0_21_Camptent1_isNeutral", 1);
    EXPECT_TRUE(store.Close());
    return data;
}

// A route of the tests' own, in the routes folder beside this file.
std::string TestRoute(const char* name) {
    return ShellQuote((fs::path(__FILE__).parent_path() / "routes" / name).string());
}

std::vector<std::string> Lines(const std::string& output) {
    std::istringstream in(output);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The index of the first line holding the text, or the number of lines.
std::size_t LineWith(const std::vector<std::string>& lines, const std::string& text) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) return i;
    return lines.size();
}

std::string RouteLog(const std::string& output) {
    std::istringstream lines(output);
    std::string out;
    for (std::string line; std::getline(lines, line);)
        if (line.find("[Autopilot]") != std::string::npos) out += line + "\n";
    return out;
}

// The tents after the home tent's level-up and Tent_1's capture, all wood spent: 7 paid to
// the home tent and 5 to Tent_1.
void ExpectLevelledCapturedAndWoodSpent(const fs::path& data) {
    platform::KeyValueStore store;
    ASSERT_TRUE(store.Open(data / "prefs.sqlite3"));
    ExpectHomeTentLevelledAndTent1Captured(store);
    EXPECT_EQ(store.GetString("sk_res"), "0-0|1-0|2-0|3-0|4-0");
    store.Close();
}

TEST(AutopilotRun, ARouteLevelsTheHomeTentAndCapturesTent1) {
    TempDir dir("autopilot-run");
    const fs::path data = SeededData(dir.path());
    CommandResult run = RunCommand(std::string(VEMLAK_BINARY) + " --headless --seed 7 --data-dir " +
                                   ShellQuote(data.string()) + " --autopilot " +
                                   TestRoute("level_and_capture.json"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Faults(run.output), "");
    EXPECT_NE(run.output.find("[Autopilot] quits"), std::string::npos) << RouteLog(run.output);

    ExpectLevelledCapturedAndWoodSpent(data);
}

TEST(AutopilotRun, TheTutorialTreesLoopedWithTheHomeTentsRopePayForTheSameRun) {
    // Goals of wrap_trees_and_level.json: 1 walk to the trees, 2 loop them until the wrap
    // completes, 3 wait for twelve items on the stack, 4 and 5 walk off and towards Tent_0,
    // 6 stand 5 s (the stack goes in), 7 stand 1.5 s, then 5a's way from the upgrader on.
    TempDir dir("autopilot-wrap");
    const fs::path data = SeededData(dir.path(), false);
    CommandResult run = RunCommand(std::string(VEMLAK_BINARY) + " --headless --seed 7 --data-dir " +
                                   ShellQuote(data.string()) + " --autopilot " +
                                   TestRoute("wrap_trees_and_level.json"));
    ASSERT_EQ(run.exitCode, 0) << RouteLog(run.output);
    EXPECT_EQ(Faults(run.output), "");
    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_LT(LineWith(lines, "[Autopilot] quits"), lines.size()) << RouteLog(run.output);

    // The loop completes the wrap, by the loop or by the fail-safe; the four trees give
    // three wood each, all carried.
    int carried = 0;
    for (const std::string& line : lines)
        if (line.find("Batch items carried:") != std::string::npos) ++carried;
    EXPECT_EQ(carried, 12);
    const std::size_t handedIn = LineWith(lines, "Batch of WOOD to go in tent:12");
    EXPECT_GT(handedIn, LineWith(lines, "[Autopilot] goal 4/"));
    EXPECT_LT(handedIn, LineWith(lines, "[Autopilot] goal 7/"));

    // The trees grow back at their places 6 s after the player left them: in goal 7, which
    // starts about 5.5 s and ends about 7 s after he walked off.
    const std::size_t from = LineWith(lines, "[Autopilot] goal 7/");
    const std::size_t to = LineWith(lines, "[Autopilot] goal 8/");
    std::vector<std::string> regrown;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto at = lines[i].find("Move to respawn pos:");
        if (at == std::string::npos) continue;
        EXPECT_GT(i, from) << lines[i];
        EXPECT_LT(i, to) << lines[i];
        regrown.push_back(lines[i].substr(at));
    }
    std::sort(regrown.begin(), regrown.end());
    EXPECT_EQ(regrown,
              (std::vector<std::string>{"Move to respawn pos:(-3.65, 0.00, 4.15) Tree_1",
                                        "Move to respawn pos:(-3.65, 0.00, 5.85) Tree_2",
                                        "Move to respawn pos:(-5.35, 0.00, 4.15) Tree_0",
                                        "Move to respawn pos:(-5.35, 0.00, 5.85) Tree_3"}));

    ExpectLevelledCapturedAndWoodSpent(data);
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

// The offscreen frame at the end of a route of the tests' own, from 12 wood or from none.
class AutopilotFrameTest : public RunFrameTest {
protected:
    void Shoot(const std::string& route, bool withWood, const std::string& name) {
        const fs::path data = SeededData(dir_.path(), withWood);
        const fs::path shot = dir_ / (name + ".png");
        CommandResult run = RunCommand(
            "env -u DISPLAY -u WAYLAND_DISPLAY LP_NUM_THREADS=2 " + std::string(VEMLAK_BINARY) +
            " --seed 7 --width " + std::to_string(kWidth) + " --height " + std::to_string(kHeight) +
            " --data-dir " + ShellQuote(data.string()) + " --autopilot " + route +
            " --screenshot " + ShellQuote(shot.string()));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Faults(run.output), "");
        output_ = run.output;
        ReadFrame(shot, name);
        if (HasFatalFailure()) return;
        ReadPlayerStart(data);
    }

    std::array<int, 2> Project(float wx, float wy, float wz, float fov = 70.0f) const {
        return ProjectOnFollowCamera(wx, wy, wz, playerX_, playerZ_, kWidth, kHeight, fov);
    }

    TempDir dir_{"autopilot-frame"};
    std::string output_;
};

TEST_F(AutopilotFrameTest, Tent1WearsThePlayersLookAndItsUpgraderAsksForTheNextLevel) {
    Shoot(TestRoute("level_and_capture.json"), true, "Autopilot");
    if (HasFatalFailure()) return;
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

TEST_F(AutopilotFrameTest, MidLoopTheStripedRopeRunsFromTent0RoundTheTreesInsideTheBlueCircle) {
    // One lap round the tutorial's trees, then a still moment for the camera to settle.
    Shoot(TestRoute("loop_tutorial_trees.json"), false, "RopeLoop");
    if (HasFatalFailure()) return;
    EXPECT_NE(output_.find("SetActiveWrapGroup: TutorialTrees"), std::string::npos);
    EXPECT_EQ(output_.find("LOOP COMPLETE"), std::string::npos) << "still in the middle of it";
    // The rope's zoom has widened the lens a little past 70 degrees.
    const float fov = 74.0f;
    const auto rope = [](std::array<int, 3> c, std::array<int, 3> band) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(c[i] - band[i]) > 12) return false;
        return true;
    };
    const auto beige = [&](std::array<int, 3> c) { return rope(c, {217, 191, 140}); };
    const auto brown = [&](std::array<int, 3> c) { return rope(c, {140, 102, 64}); };
    // The home tent's see-through area tints the ground blue round the loop.
    const auto circle = [&](std::array<int, 3> c) { return rope(c, {101, 175, 117}); };
    // Along the screen segment from Tree_0's foot to Tree_1's, on the loop's south side.
    const auto a = Project(-5.35f, 0.5f, 4.15f, fov), b = Project(-3.65f, 0.5f, 4.15f, fov);
    int beigeSeen = 0, brownSeen = 0, circleSeen = 0;
    for (int k = 0; k <= 8; ++k) {
        const std::array<int, 2> at{a[0] + (b[0] - a[0]) * k / 8, a[1] + (b[1] - a[1]) * k / 8};
        beigeSeen += CountAround(at, 20, beige);
        brownSeen += CountAround(at, 20, brown);
        circleSeen += CountAround(at, 20, circle);
    }
    EXPECT_GT(beigeSeen, 60) << "the rope's light stripes";
    EXPECT_GT(brownSeen, 60) << "and its dark ones";
    EXPECT_GT(circleSeen, 200) << "inside the blue circle";
    // Out of the loop, the rope runs on to the tent.
    const auto tent = Project(0.0f, 0.5f, 2.0f, fov);
    EXPECT_GT(CountAround(tent, 60, beige) + CountAround(tent, 60, brown), 40);
}

}  // namespace
