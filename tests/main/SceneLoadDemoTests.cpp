/*
 * Runs the executable headless for 30 frames on a temporary data folder and judges the scene load
 * by the log lines in its output. Each list's size is asserted before its first element is read,
 * so a missing line ends the test there.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/RunCommand.h"
#include "support/TempDir.h"
#include "support/VemlakProcess.h"

namespace {

// The demonstration scene's start-up SceneLoader loads a second scene over frames; the
// scenes' log component reports the order.
TEST(SceneLoadDemo, TheStartUpLoaderLoadsTheSecondSceneOnceAfterTwoFrameEnds) {
    TempDir dir("scene-load-demo");
    const CommandResult run =
        RunCommand(std::string(VEMLAK_BINARY) + " --headless --scene SceneLoadDemo --frames 30 " +
                   "--data-dir " + ShellQuote((dir / "data").string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto loaded = LinesWith(run.output, "scene 'SceneLoadDemoSecond' loaded");
    ASSERT_EQ(loaded.size(), 1u) << run.output;
    // The space before the 4 and the colon after it pin the whole number: neither frame 14 nor
    // frame 40 would match.
    EXPECT_NE(loaded[0].find("frame 4: "), std::string::npos) << loaded[0];
    const auto began = LinesWith(run.output, "the engine is loading 'SceneLoadDemoSecond'");
    ASSERT_EQ(began.size(), 1u) << run.output;
    // The leading comma and space keep a count such as 12 from matching.
    EXPECT_NE(began[0].find(", 2 frame ends after the load began"), std::string::npos) << began[0];
    EXPECT_EQ(LinesWith(run.output, "the start-up job of 'LoadSecondScene' finished").size(), 1u)
        << run.output;
    EXPECT_TRUE(LinesWith(run.output, "[E]").empty()) << run.output;
    EXPECT_TRUE(LinesWith(run.output, "[W]").empty()) << run.output;
}

}  // namespace
