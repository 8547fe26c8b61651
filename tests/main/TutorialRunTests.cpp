// The whole tutorial played by the binary along the shipped autopilot route, from a fresh data
// folder: headless, again in a window under Xvfb, and stopped with both sides formed up for
// the first battle for a look at the frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/io/KeyValueStore.h"
#include "platform/render/Png.h"
#include "support/GameRunChecks.h"
#include "support/RunCommand.h"
#include "support/RunFrameTest.h"
#include "support/TempDir.h"
#include "support/TentStoreChecks.h"
#include "support/VemlakProcess.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kWin = " ### PVP ### : ### WIN ### ";
// The same frames as the headless clock's 1/60 s and the same mixer, in a window too.
constexpr const char* kClock = " --seed 7 --fixed-dt 0.016666668 --seconds 300 --audio loopback";

std::string Tutorial(const fs::path& data) {
    return std::string(VEMLAK_BINARY) + kClock + " --data-dir " + ShellQuote(data.string()) +
           " --autopilot";
}

// The game's lines holding the text, not the autopilot's (its goals name what they wait for).
std::size_t GameLines(const std::string& output, const std::string& text) {
    const auto lines = LinesWith(output, text);
    return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("[Autopilot]") == std::string::npos;
    });
}

std::string RouteLog(const std::string& output) {
    std::string out;
    for (const std::string& line : LinesWith(output, "[Autopilot]")) out += line + "\n";
    return out;
}

// The balance of one resource in the stored "type-count|..." list.
int Balance(const std::string& stored, int type) {
    std::istringstream entries(stored);
    for (std::string entry; std::getline(entries, entry, '|');)
        if (entry.rfind(std::to_string(type) + "-", 0) == 0)
            return std::stoi(entry.substr(entry.find('-') + 1));
    return -1;
}

// What the played tutorial leaves: one battle won, the home tent at level 2, Tent_1 taken
// with its first team's index kept, three soldiers, the shop tile open, and 8 wood: 12 from
// each tree loop, less 7 for the level-up, 4 for the shop tile and 5 for the capture.
void ExpectTutorialPlayed(const CommandResult& run, const fs::path& data) {
    ASSERT_EQ(run.exitCode, 0) << RouteLog(run.output) << Faults(run.output);
    EXPECT_EQ(Faults(run.output), "");
    EXPECT_EQ(GameLines(run.output, kWin), 1u) << RouteLog(run.output);
    EXPECT_EQ(LinesWith(run.output, "[Autopilot] quits").size(), 1u) << RouteLog(run.output);

    platform::KeyValueStore store;
    ASSERT_TRUE(store.Open(data / "prefs.sqlite3"));
    ExpectHomeTentLevelledAndTent1Captured(store);
    EXPECT_EQ(store.GetInt("T-0_21_Camptent1_TeamIndex", -1), 0);
    EXPECT_EQ(store.GetInt("T--14_21_Camptent2_capturedByPlayer", -1), 0);
    const std::string balances = store.GetString("sk_res");
    EXPECT_EQ(Balance(balances, 0), 8) << balances;
    EXPECT_EQ(Balance(balances, 4), 0) << balances;
    // The last stage, 7; the record's completion flag is set only when a level reload skips
    // the tutorial, which nothing in the game does.
    EXPECT_EQ(store.GetInt("fc_stage", -1), 7);

    const auto record = nlohmann::json::parse(store.GetString("qemzut_sd", "{}"));
    EXPECT_EQ(record.value("_isFtueComplete", true), false);
    EXPECT_EQ(record["_playerTeam"], nlohmann::json::parse("[0, 0, 0]")) << "three FOOT_SOLDIER";
    bool shopOpen = false;
    for (const auto& tile : record["_levelTileSaveData"])
        if (tile.value("_saveKey", "") == "T-7_14_TileWorld") shopOpen = tile["_isUnlocked"];
    EXPECT_TRUE(shopOpen) << "the soldier shop's tile";
    store.Close();
}

TEST(TutorialRun, TheShippedRoutePlaysTheWholeTutorialFromAFreshFolder) {
    TempDir dir("tutorial-run");
    const fs::path data = dir / "data";
    CommandResult run = RunCommand(Tutorial(data) + " --headless");
    ExpectTutorialPlayed(run, data);
}

TEST(TutorialRun, InAWindowTheRoutePlaysTheSameWay) {
#if defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers the window's run takes most of the test's two minutes; the same
    // play is checked there headless, and the window's drawing by WindowRunTests.cpp.
    GTEST_SKIP() << "the window repeat runs in the release build";
#endif
    const std::string xvfbRun = VEMLAK_XVFB_RUN;
    ASSERT_FALSE(xvfbRun.empty()) << "xvfb-run is not installed (scripts/setup installs it)";
    TempDir dir("tutorial-window");
    const fs::path data = dir / "data";
    // The X client libraries leave blocks at exit that no call frees (WindowRunTests.cpp).
    // A small window drawing one frame in 120 keeps the run short.
    CommandResult run = RunCommand("ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" " + xvfbRun +
                                   " -a -s '-screen 0 400x600x24' " + Tutorial(data) +
                                   " --width 270 --height 480 --draw-every 120");
    EXPECT_EQ(run.output.find("offscreen"), std::string::npos) << "it had a display";
    ExpectTutorialPlayed(run, data);
}

// The frame one second after both sides reported ready for the battle at Tent_1.
class TutorialBattleFrameTest : public RunFrameTest {
protected:
    void SetUp() override {
        const fs::path data = dir_ / "data";
        const fs::path shot = dir_ / "battle.png";
        CommandResult run = RunCommand(
            "env -u DISPLAY -u WAYLAND_DISPLAY LP_NUM_THREADS=2 " + Tutorial(data) +
            " --draw-every 60 --quit-after-log 'Tent_1 TEAMS READY: PLAYER INIT ' --quit-delay 1"
            " --screenshot " +
            ShellQuote(shot.string()));
        ASSERT_EQ(run.exitCode, 0) << RouteLog(run.output) << Faults(run.output);
        EXPECT_EQ(Faults(run.output), "");
        output_ = run.output;
        ASSERT_EQ(LinesWith(run.output, "[Autopilot] quits after").size(), 1u)
            << RouteLog(run.output);
        EXPECT_EQ(GameLines(run.output, kWin), 0u) << "stopped before the outcome";
        ReadFrame(shot, "TutorialBattle");
        if (HasFatalFailure()) return;
        ReadPlayerStart(data);
    }

    TempDir dir_{"tutorial-battle"};
    std::string output_;
};

TEST_F(TutorialBattleFrameTest, BothLinesStandBeforeTent1InTheirColours) {
    // The player waits on the battle ground, and the fight camera follows a point that
    // weighs the team's centre 0.618 against him and his soldiers' centre; Tent_1's rope in
    // his hand has widened the lens to 80 degrees.
    EXPECT_NEAR(playerX_, 0.0f, 0.5f);
    EXPECT_NEAR(playerZ_, 14.5f, 0.5f);
    // The lines of content-5: Brannoc's two from (3, 15.85), the player's three from (3, 4.53).
    const float teamZ = (15.85f + 18.85f) * 0.5f, soldiersZ = (4.53f + 7.53f * 2.0f) / 3.0f;
    const float focusX = playerX_ * 0.618f * 0.382f;
    const float focusZ = teamZ * 0.618f + (playerZ_ * 0.618f + soldiersZ * 0.382f) * 0.382f;
    const auto project = [&](float x, float z) {
        return ProjectOnFollowCamera(x, 1.0f, z, focusX, focusZ, kWidth, kHeight, 80.0f);
    };
    // Brannoc red (0.85, 0.20, 0.20) and the player's blue (0.20, 0.45, 0.95), lit.
    const auto red = [](std::array<int, 3> c) {
        return c[0] > 130 && c[0] > c[1] * 2 && c[0] > c[2] * 2;
    };
    const auto blue = [](std::array<int, 3> c) {
        return c[2] > 130 && c[2] > c[0] * 2 && c[2] > c[1] + 40;
    };
    for (const auto& member : {std::array<float, 2>{3.0f, 15.85f}, {-3.0f, 18.85f}})
        EXPECT_GT(CountAround(project(member[0], member[1]), 40, red), 300)
            << "a team member at (" << member[0] << ", " << member[1] << ")";
    // The player in his blue between the lines.
    EXPECT_GT(CountAround(project(playerX_, playerZ_), 40, blue), 300) << "the player";
    EXPECT_EQ(CountAround(project(playerX_, playerZ_), 25, red), 0) << "no team member on him";
    // His three soldiers were sent to their line, facing the team. The lens frames the team
    // and the player; the player's own line, 7 to 10 units behind him, stands at the frame's
    // bottom edge and below it.
    EXPECT_EQ(LinesWith(output_, "Formation face dir:(0.00, 0.00, 1.00)").size(), 3u);
}

}  // namespace
