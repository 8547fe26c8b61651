// The shipped level played through the binary with input scripts: a coin-priced tile paid
// open and a hay pickup taken, then the pond plot bought on a second run.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/io/KeyValueStore.h"
#include "platform/render/Png.h"
#include "support/GameRunChecks.h"
#include "support/LevelScripts.h"
#include "support/RunCommand.h"
#include "support/RunFrameTest.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

CommandResult Play(const fs::path& dir, const char* name, const std::string& script) {
    const fs::path path = dir / name;
    std::ofstream(path) << script;
    return RunCommand(std::string(VEMLAK_BINARY) + " --headless --data-dir " +
                      ShellQuote((dir / "data").string()) + " --input-script " +
                      ShellQuote(path.string()));
}

// The stored entry of one tile: from its key to the end of its requirement list.
std::string TileEntry(const std::string& record, const std::string& key) {
    const auto at = record.find("{\"_saveKey\":\"" + key + "\"");
    if (at == std::string::npos) return {};
    const auto end = record.find("]", at);
    return record.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
}

TEST(LevelRun, ACoinTileIsPaidOpenAHayIsTakenAndTheSecondRunBuysThePond) {
    // The binary is no developer build: its build info's symbols (none in a debug build)
    // leave out DEVELOPMENT_BUILD, so holding Space must not sell free soldiers.
    {
        std::ifstream info(fs::path(VEMLAK_GENERATED_CONTENT) / "resources" / "BuildInfo.txt");
        std::string line, defines;
        while (std::getline(info, line))
            if (line.rfind("DEFINES=", 0) == 0) defines = line;
        ASSERT_TRUE(info.eof()) << "the build info is readable";
        EXPECT_EQ(defines.find("DEVELOPMENT_BUILD"), std::string::npos) << defines;
    }
    TempDir dir("level-run");
    CommandResult first = Play(dir.path(), "first.txt", LevelScripts::CoinTileAndHay());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(Faults(first.output), "");
    {
        platform::KeyValueStore store;
        ASSERT_TRUE(store.Open(dir / "data" / "prefs.sqlite3"));
        // 30 at the start, less 1, 1, 1, 1 and 2: the last portion overpays the price of 5.
        EXPECT_EQ(store.GetInt("sk_c", -1), 24);
        EXPECT_EQ(store.GetString("sk_res"), "0-0|1-1|2-0|3-0|4-0");
        const std::string record = store.GetString("qemzut_sd");
        EXPECT_EQ(TileEntry(record, "T--14_0_TileWorld"),
                  "{\"_saveKey\":\"T--14_0_TileWorld\",\"_isUnlocked\":true,"
                  "\"_resources\":[{\"_resourceType\":3,\"_amount\":-1}]")
            << record;
        EXPECT_NE(record.find("\"_pondUnlocked\":false"), std::string::npos) << record;
        // Space was held all along: a release build sells no free soldiers.
        EXPECT_NE(record.find("\"_playerTeam\":[]"), std::string::npos) << record;
        EXPECT_FALSE(store.HasKey("fc_stage")) << "nothing was carried";
        store.Close();
    }

    CommandResult second = Play(dir.path(), "second.txt", LevelScripts::PondPlot());
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(Faults(second.output), "");
    platform::KeyValueStore store;
    ASSERT_TRUE(store.Open(dir / "data" / "prefs.sqlite3"));
    EXPECT_EQ(store.GetInt("sk_c", -1), 18);
    const std::string record = store.GetString("qemzut_sd");
    EXPECT_NE(record.find("\"_pondUnlocked\":true"), std::string::npos) << record;
    EXPECT_NE(TileEntry(record, "T-14_-7_TileWorld").find("\"_isUnlocked\":true"),
              std::string::npos)
        << record;
    store.Close();
}

// The offscreen frame at the end of the first run's script, and the player's last place.
class LevelFrameTest : public RunFrameTest {
protected:
    void SetUp() override {
        const fs::path script = dir_ / "first.txt";
        std::ofstream(script) << LevelScripts::CoinTileAndHay(500);
        const fs::path shot = dir_ / "level.png";
        CommandResult run = RunCommand(
            "env -u DISPLAY -u WAYLAND_DISPLAY LP_NUM_THREADS=2 " + std::string(VEMLAK_BINARY) +
            " --width " + std::to_string(kWidth) + " --height " + std::to_string(kHeight) +
            " --data-dir " + ShellQuote((dir_ / "data").string()) + " --input-script " +
            ShellQuote(script.string()) + " --screenshot " + ShellQuote(shot.string()));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Faults(run.output), "");
        ReadFrame(shot, "Level");
        if (HasFatalFailure()) return;
        ReadPlayerStart(dir_ / "data");
    }

    std::array<int, 2> Project(float wx, float wy, float wz) const {
        return ProjectOnFollowCamera(wx, wy, wz, playerX_, playerZ_, kWidth, kHeight);
    }

    TempDir dir_{"level-frame"};
};

TEST_F(LevelFrameTest, ThePaidTileIsOpenAndTheHudCountsTwentyFourCoinsAndAHay) {
    // The coin count, left-aligned from x 82 in the pill at y 30..85: two digits.
    std::vector<std::pair<int, int>> glyphs;
    bool inGlyph = false;
    for (int x = 82; x < 168; ++x) {
        bool column = false;
        for (int y = 32; y < 84 && !column; ++y) column = White(x, y);
        if (column && !inGlyph) glyphs.emplace_back(x, x);
        if (column) glyphs.back().second = x;
        inGlyph = column;
    }
    ASSERT_EQ(glyphs.size(), 2u) << "two digits";
    int top = 84, bottom = 32;
    for (int y = 32; y < 84; ++y)
        for (int x = glyphs[0].first; x <= glyphs[1].second; ++x)
            if (White(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
    ASSERT_GT(bottom, top + 10);
    auto whiteRun = [&](const std::pair<int, int>& g, int y) {
        int n = 0;
        for (int x = g.first; x <= g.second; ++x) n += White(x, y) ? 1 : 0;
        return n;
    };
    auto whiteLeft = [&](const std::pair<int, int>& g, int y) {
        int n = 0;
        for (int x = g.first; x <= (g.first + g.second) / 2 - 1; ++x) n += White(x, y) ? 1 : 0;
        return n;
    };
    // A 2 stands on a full-width base; a 4 on its stem alone, right of its middle, under a
    // bar across that is higher up.
    const int width0 = glyphs[0].second - glyphs[0].first + 1;
    const int width1 = glyphs[1].second - glyphs[1].first + 1;
    EXPECT_GT(std::max(whiteRun(glyphs[0], bottom), whiteRun(glyphs[0], bottom - 1)),
              width0 * 2 / 3)
        << "a 2 first";
    EXPECT_EQ(whiteLeft(glyphs[1], bottom), 0) << "a 4 second";
    EXPECT_EQ(whiteLeft(glyphs[1], bottom - 1), 0) << "a 4 second";
    int bar = 0;
    for (int y = top; y <= bottom; ++y) bar = std::max(bar, whiteRun(glyphs[1], y));
    EXPECT_GT(bar, width1 * 3 / 4) << "the 4's bar";

    // The slot row under the coins holds the hay's icon.
    EXPECT_GT(CountAround({100, 122}, 80 - 1, {237, 209, 89}, 20), 300) << "a hay slot";

    // The paid tile at (-14, 0) shows its grass; its northern neighbour still shows its sign.
    const auto open = Project(-14.0f, 0.0f, 0.0f);
    const auto grass = At(open[0], open[1]);
    EXPECT_GT(grass[1], grass[0] + 40) << open[0] << "," << open[1];
    EXPECT_GT(grass[1], grass[2] + 60) << open[0] << "," << open[1];
    // (The sign faces the camera over its tile's centre.)
    EXPECT_GT(CountAround(Project(-14.0f, 0.0f, 7.0f), 30, {45, 61, 85}, 8), 200)
        << "the sign over (-14, 7)";
    // The tutorial's arrow, a step from the player towards the trees north of him.
    EXPECT_GT(CountAround(Project(playerX_, 1.0f, playerZ_ + 3.5f), 50, {255, 210, 31}, 40), 30)
        << "the direction arrow";
}

}  // namespace
