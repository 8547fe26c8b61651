// The shipped game on a data folder: a fresh start and a restart over an edited record,
// and an offscreen frame of the tile world with its HUD.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/KeyValueStore.h"
#include "platform/render/Png.h"
#include "support/GameRunChecks.h"
#include "support/RunCommand.h"
#include "support/RunFrameTest.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Two seconds at the headless 1/60 s: past the start-up and its 750 ms camera wait.
constexpr const char* kFrames = "120";
constexpr const char* kStartLine = "[GameManager]  startInitialising";
constexpr const char* kStateLine = "[GameManager] SwitchGameState: NULL --> RESUME_LEVEL";
constexpr const char* kShopKey = "T-7_14_TileWorld";

CommandResult RunGame(const fs::path& data) {
    return RunCommand(std::string(VEMLAK_BINARY) + " --headless --frames " + kFrames +
                      " --data-dir " + ShellQuote(data.string()));
}

struct StoredTiles {
    std::vector<std::string> keys;
    std::set<std::string> unlocked;
};

// The level's tile entries of a stored record, in stored order.
StoredTiles LevelTiles(const std::string& record) {
    StoredTiles out;
    const std::string head = "{\"_levelTileSaveData\":[";
    const auto end = record.find("],\"_safeAreaTileSaveData\"");
    if (record.rfind(head, 0) != 0 || end == std::string::npos) return out;
    const std::string list = record.substr(head.size(), end - head.size());
    static const std::regex entry(R"re(\{"_saveKey":"([^"]*)","_isUnlocked":(true|false))re");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), entry);
         it != std::sregex_iterator(); ++it) {
        out.keys.push_back((*it)[1]);
        if ((*it)[2] == "true") out.unlocked.insert((*it)[1]);
    }
    return out;
}

TEST(GameRun, AFreshStartStoresTheLevelAndARestartKeepsAnEditedRecord) {
    TempDir dir("game-run");
    const fs::path data = dir / "data";
    CommandResult first = RunGame(data);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(Faults(first.output), "");
    const auto started = first.output.find(kStartLine);
    ASSERT_NE(started, std::string::npos) << first.output;
    EXPECT_GT(first.output.find(kStateLine), started) << first.output;

    std::string record;
    {
        platform::KeyValueStore store;
        ASSERT_TRUE(store.Open(data / "prefs.sqlite3"));
        EXPECT_EQ(store.GetInt("sk_cstg", -1), 0);
        EXPECT_EQ(store.GetInt("sk_c", -1), 30);
        EXPECT_EQ(store.GetString("sk_res"), "0-0|1-0|2-0|3-0|4-0");
        record = store.GetString("qemzut_sd");
        const StoredTiles tiles = LevelTiles(record);
        ASSERT_EQ(tiles.keys.size(), 30u) << record;
        static const std::regex key(R"(T--?\d+_-?\d+_TileWorld)");
        for (const std::string& k : tiles.keys) EXPECT_TRUE(std::regex_match(k, key)) << k;
        EXPECT_EQ(std::set<std::string>(tiles.keys.begin(), tiles.keys.end()).size(), 30u);
        const std::set<std::string> open = {
            "T-0_21_TileWorld",  "T-0_14_TileWorld", "T--7_7_TileWorld", "T-0_7_TileWorld",
            "T-7_7_TileWorld",   "T--7_0_TileWorld", "T-0_0_TileWorld",  "T-7_0_TileWorld",
            "T--7_-7_TileWorld", "T-0_-7_TileWorld", "T-7_-7_TileWorld"};
        EXPECT_EQ(tiles.unlocked, open);

        // The shop tile bought between the runs.
        const std::string closed =
            std::string("{\"_saveKey\":\"") + kShopKey + "\",\"_isUnlocked\":false";
        const auto at = record.find(closed);
        ASSERT_NE(at, std::string::npos) << record;
        record.replace(at, closed.size(),
                       std::string("{\"_saveKey\":\"") + kShopKey + "\",\"_isUnlocked\":true");
        store.SetString("qemzut_sd", record);
        ASSERT_TRUE(store.Close());
    }

    CommandResult second = RunGame(data);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(Faults(second.output), "");
    EXPECT_NE(second.output.find(kStateLine), std::string::npos) << second.output;
    platform::KeyValueStore store;
    ASSERT_TRUE(store.Open(data / "prefs.sqlite3"));
    const std::string written = store.GetString("qemzut_sd");
    EXPECT_EQ(LevelTiles(written).unlocked.count(kShopKey), 1u);
    EXPECT_EQ(written, record) << "the restarted game writes the record it read";
    store.Close();
}

class GameFrameTest : public RunFrameTest {
protected:
    void SetUp() override {
        const fs::path shot = dir_ / "game.png";
        CommandResult run = RunCommand(
            "env -u DISPLAY -u WAYLAND_DISPLAY LP_NUM_THREADS=2 " + std::string(VEMLAK_BINARY) +
            " --frames " + kFrames + " --width " + std::to_string(kWidth) + " --height " +
            std::to_string(kHeight) + " --data-dir " + ShellQuote((dir_ / "data").string()) +
            " --screenshot " + ShellQuote(shot.string()));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Faults(run.output), "");
        ReadFrame(shot, "Game");
    }

    TempDir dir_{"game-frame"};
};

TEST_F(GameFrameTest, TheTileWorldShowsOpenGroundLockSignsAndTheCoinCounter) {
    // The HUD at half the 1080 x 1920 reference: the coin pill spans x 20..170, y 30..85;
    // its icon is centred at (50, 57) and the count is left-aligned from x 82.
    EXPECT_TRUE(Near(50, 57, {255, 204, 26}, 12)) << "the coin icon";
    std::vector<std::pair<int, int>> glyphs;  // column runs holding white text
    bool inGlyph = false;
    for (int x = 82; x < 168; ++x) {
        bool column = false;
        for (int y = 32; y < 84 && !column; ++y) column = White(x, y);
        if (column && !inGlyph) glyphs.emplace_back(x, x);
        if (column) glyphs.back().second = x;
        inGlyph = column;
    }
    ASSERT_EQ(glyphs.size(), 2u) << "two digits";
    // The second digit is a 0: white above and below a hole at its middle.
    const int mid = (glyphs[1].first + glyphs[1].second) / 2;
    int top = -1, bottom = -1;
    for (int y = 32; y < 84; ++y)
        if (White(mid, y)) (top < 0 ? top : bottom) = y;
    ASSERT_GE(top, 0);
    ASSERT_GT(bottom, top + 10) << "a closed ring, not a bar";
    EXPECT_FALSE(White(mid, (top + bottom) / 2));
    EXPECT_GT(glyphs[0].second - glyphs[0].first, 6) << "a digit, not a stroke";

    // Lock signs: their dark blue plates, over the closed land above and below the open
    // ground.
    int plate = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (Near(x, y, {45, 61, 85}, 6)) ++plate;
    EXPECT_GT(plate, 3000) << "lock sign plates";
    // The soldier shop's tile, top right, shows no sign until the home tent's second level.
    EXPECT_FALSE(Near(415, 145, {45, 61, 85}, 6)) << "the shop tile's sign top right";
    // Open ground in the middle, closed land at the bottom.
    const auto ground = At(400, 600);
    EXPECT_GT(ground[1], ground[0] + 40);
    EXPECT_GT(ground[1], ground[2] + 60);
    const auto closed = At(100, 880);
    EXPECT_LT(closed[1], ground[1] - 60);
}

}  // namespace
