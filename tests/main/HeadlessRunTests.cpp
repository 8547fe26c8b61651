#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "support/RunCommand.h"
#include "support/TempDir.h"
#include "support/VemlakProcess.h"

namespace {

TEST(HeadlessRun, RunsTheFramesAndLeavesAReadableStore) {
    TempDir dir("headless");
    auto data = (dir / "data").string();
    CommandResult run = RunCommand(std::string(VEMLAK_BINARY) +
                                   " --headless --frames 120 --data-dir " + ShellQuote(data));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    CommandResult read = RunCommand("sqlite3 " + ShellQuote(data + "/prefs.sqlite3") +
                                    " 'SELECT count(*) FROM prefs;'");
    EXPECT_EQ(read.exitCode, 0) << read.output;
}

TEST(HeadlessRun, BadOptionsAreRefusedWithUsage) {
    const char* cases[] = {"--frames -3", "--frames", "--fixed-dt 0",
                           "--seed x",    "--what",   "--audio loud"};
    for (const char* args : cases) {
        CommandResult run = RunCommand(std::string(VEMLAK_BINARY) + " --headless " + args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
        EXPECT_NE(run.output.find("Usage: vemlak"), std::string::npos) << args;
    }
    CommandResult help = RunCommand(std::string(VEMLAK_BINARY) + " --help");
    EXPECT_EQ(help.exitCode, 0);
}

TEST(HeadlessRun, UnknownFirstSceneFailsNamingTheSceneList) {
    TempDir dir("headless");
    CommandResult run =
        RunCommand(std::string(VEMLAK_BINARY) + " --headless --frames 1 --scene Nowhere " +
                   "--data-dir " + ShellQuote((dir / "data").string()));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const auto lines = LinesWith(run.output, "'Nowhere'");
    ASSERT_EQ(lines.size(), 1u) << run.output;
    EXPECT_NE(lines[0].find("content/scenes/build.json"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Empty, Jobs"), std::string::npos) << lines[0];
}

// An open-ended run keeps to real time: stopped after about a second it has run about a
// second of frames, where an unpaced one would have run thousands.
TEST(HeadlessRun, AnOpenEndedRunIsPacedToRealTime) {
    TempDir dir("headless");
    const auto data = dir / "data";
    const auto spawned = std::chrono::steady_clock::now();
    // A light scene: the pacing is the frame clock's, whatever the boot scene starts.
    auto run = StartVemlak({"--headless", "--scene", "Jobs", "--data-dir", data.string()});
    ASSERT_TRUE(run->ReadUntil(
        [](const std::string& out) { return out.find("saves in") != std::string::npos; },
        spawned + std::chrono::seconds(30)))
        << run->output();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    run->Kill(SIGTERM);
    const VemlakResult ended = FinishVemlak(*run);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - spawned).count();
    ASSERT_TRUE(ended.ExitedWith(0)) << ended.output;

    // The app's open seconds: the frames it ran, at 1/60 s each.
    CommandResult read = RunCommand("sqlite3 " + ShellQuote((data / "prefs.sqlite3").string()) +
                                    " \"SELECT value FROM prefs WHERE key = 'AOCE_SAOL';\"");
    ASSERT_EQ(read.exitCode, 0) << read.output;
    const double gameSeconds = std::stod(read.output);
    EXPECT_LE(gameSeconds, wall + 0.1) << "game time ran ahead of real time";
    EXPECT_GE(gameSeconds, 0.25) << ended.output;
}

TEST(HeadlessRun, SigtermQuitsCleanlyAndFlushes) {
    TempDir dir("headless");
    const auto data = dir / "data";
    auto run = StartVemlak({"--headless", "--data-dir", data.string()});
    // The signal goes once the run is up (its handlers are in place by then), however
    // long a loaded machine takes to start it.
    ASSERT_TRUE(run->ReadUntil(
        [](const std::string& out) { return out.find("saves in") != std::string::npos; },
        std::chrono::steady_clock::now() + std::chrono::seconds(30)))
        << run->output();
    run->Kill(SIGTERM);
    const VemlakResult ended = FinishVemlak(*run);
    EXPECT_TRUE(ended.ExitedWith(0)) << ended.output;
    CommandResult read = RunCommand("sqlite3 " + ShellQuote((data / "prefs.sqlite3").string()) +
                                    " 'PRAGMA integrity_check;'");
    EXPECT_EQ(read.output, "ok\n");
}

}  // namespace
