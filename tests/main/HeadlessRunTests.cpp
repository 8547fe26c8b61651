#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace {

std::string ShellQuote(const std::string& s) {
    return "'" + s + "'";
}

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

TEST(HeadlessRun, UnknownFirstSceneFails) {
    TempDir dir("headless");
    CommandResult run =
        RunCommand(std::string(VEMLAK_BINARY) + " --headless --frames 1 --scene Nowhere " +
                   "--data-dir " + ShellQuote((dir / "data").string()));
    EXPECT_EQ(run.exitCode, 1) << run.output;
}

TEST(HeadlessRun, SigtermQuitsCleanlyAndFlushes) {
    TempDir dir("headless");
    auto data = (dir / "data").string();
    CommandResult run =
        RunCommand("timeout --preserve-status -s TERM 1 " + std::string(VEMLAK_BINARY) +
                   " --headless --data-dir " + ShellQuote(data));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    CommandResult read =
        RunCommand("sqlite3 " + ShellQuote(data + "/prefs.sqlite3") + " 'PRAGMA integrity_check;'");
    EXPECT_EQ(read.output, "ok\n");
}

}  // namespace
