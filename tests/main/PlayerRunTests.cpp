// The shipped game driven by input scripts: the player walks over the open tiles and stops
// at the edge of a locked one.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/io/KeyValueStore.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The joystick is dynamic: a touch in its lower part of the screen sets its centre, and a
// move far to the right is a full push right. Frames are 1/60 s; play begins well before
// frame 120.
CommandResult WalkRight(const fs::path& dir, int frames) {
    const fs::path script = dir / "right.txt";
    std::ofstream(script) << "120 touch down 0 270 300\n"
                          << "121 touch move 0 520 300\n"
                          << 121 + frames << " touch up 0 520 300\n"
                          << 200 + frames << " quit\n";
    return RunCommand(std::string(VEMLAK_BINARY) + " --headless --data-dir " +
                      ShellQuote((dir / "data").string()) + " --input-script " +
                      ShellQuote(script.string()));
}

TEST(PlayerRun, HoldingRightForHalfASecondWalksSeventeenUnitsASecond) {
    TempDir dir("player-run");
    CommandResult run = WalkRight(dir.path(), 30);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[Player]  OnBehaviourStart :: PLAYER_MOVE_ON_WORLD"),
              std::string::npos)
        << run.output;
    platform::KeyValueStore store;
    ASSERT_TRUE(store.Open(dir / "data" / "prefs.sqlite3"));
    // From the start at (0, 0, -4) onto the open tile at (7, -7).
    EXPECT_NEAR(store.GetFloat("playerStart.x", 0.0f), 8.5f, 0.1f);
    EXPECT_NEAR(store.GetFloat("playerStart.z", 0.0f), -4.0f, 0.1f);
    const std::string record = store.GetString("qemzut_sd");
    EXPECT_NE(record.find("\"_playerCarryLimit\":20"), std::string::npos) << record;
    EXPECT_EQ(store.GetInt("sk_c", -1), 30);
    EXPECT_EQ(store.GetString("sk_res"), "0-0|1-0|2-0|3-0|4-0");
    store.Close();
}

TEST(PlayerRun, ALockedCellStopsHimAtItsEdge) {
    TempDir dir("player-run-locked");
    // A second would carry him 17 units; the locked cell at (14, -7) begins at x 10.5 and
    // its obstacle holds him there. He faces it for a third of a second, too short to pay
    // its five coins and walk on.
    CommandResult run = WalkRight(dir.path(), 60);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    platform::KeyValueStore store;
    ASSERT_TRUE(store.Open(dir / "data" / "prefs.sqlite3"));
    const float x = store.GetFloat("playerStart.x", 0.0f);
    EXPECT_GT(x, 9.0f);
    EXPECT_LT(x, 10.6f);
    store.Close();
}

}  // namespace
