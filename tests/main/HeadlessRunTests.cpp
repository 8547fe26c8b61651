#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/TempDir.h"

namespace {

struct Result {
    int exitCode;
    std::string output;
};

// Runs a command through the shell, collecting standard output and error.
Result RunCommand(const std::string& command) {
    Result r{-1, {}};
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) r.output += buffer.data();
    int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

TEST(HeadlessRun, RunsTheFramesAndLeavesAReadableStore) {
    TempDir dir("headless");
    auto data = (dir / "data").string();
    Result run = RunCommand(std::string(VEMLAK_BINARY) + " --headless --frames 120 --data-dir " +
                            Quote(data));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Result read =
        RunCommand("sqlite3 " + Quote(data + "/prefs.sqlite3") + " 'SELECT count(*) FROM prefs;'");
    EXPECT_EQ(read.exitCode, 0) << read.output;
}

TEST(HeadlessRun, BadOptionsAreRefusedWithUsage) {
    const char* cases[] = {"--frames -3", "--frames", "--fixed-dt 0", "--seed x", "--what"};
    for (const char* args : cases) {
        Result run = RunCommand(std::string(VEMLAK_BINARY) + " --headless " + args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
        EXPECT_NE(run.output.find("Usage: vemlak"), std::string::npos) << args;
    }
    Result help = RunCommand(std::string(VEMLAK_BINARY) + " --help");
    EXPECT_EQ(help.exitCode, 0);
}

TEST(HeadlessRun, UnknownFirstSceneFails) {
    TempDir dir("headless");
    Result run = RunCommand(std::string(VEMLAK_BINARY) + " --headless --frames 1 --scene Nowhere " +
                            "--data-dir " + Quote((dir / "data").string()));
    EXPECT_EQ(run.exitCode, 1) << run.output;
}

TEST(HeadlessRun, SigtermQuitsCleanlyAndFlushes) {
    TempDir dir("headless");
    auto data = (dir / "data").string();
    Result run = RunCommand("timeout --preserve-status -s TERM 1 " + std::string(VEMLAK_BINARY) +
                            " --headless --data-dir " + Quote(data));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Result read =
        RunCommand("sqlite3 " + Quote(data + "/prefs.sqlite3") + " 'PRAGMA integrity_check;'");
    EXPECT_EQ(read.output, "ok\n");
}

}  // namespace
