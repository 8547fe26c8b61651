/*
 * Runs the built program as a child process and judges it from outside, by its exit code, its
 * output and the screenshots it writes. The first test draws one scene under a virtual X display
 * and again with no display, then compares the two pictures; the others feed the program bad
 * options and scripted input. Paths inside a test's TempDir are shell-quoted before they join a
 * command line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/render/Png.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace {

// The arguments join the command line as they are, so one string can carry several options and the
// caller must quote paths itself.
std::string Vemlak(const std::string& args) {
    return std::string(VEMLAK_BINARY) + " " + args;
}

std::string DemoArgs(const TempDir& dir, const std::string& shot) {
    // A fixed clock in the window too, so both runs simulate the same frames.
    return "--scene Demo --frames 30 --fixed-dt 0.0166667 --seed 1 --data-dir " +
           ShellQuote((dir / "data").string()) + " --screenshot " +
           ShellQuote((dir / shot).string());
}

// Mean absolute difference per channel, 0..255.
double Difference(const platform::PixelImage& a, const platform::PixelImage& b) {
    double sum = 0;
    // Indexes b by the length of a, so both pictures must be non-empty and equal in size.
    for (std::size_t i = 0; i < a.rgba.size(); ++i)
        sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return sum / static_cast<double>(a.rgba.size());
}

int DistinctColours(const platform::PixelImage& image) {
    std::vector<std::uint32_t> seen;
    // Looks at one pixel in 97. The step is a multiple of 4 bytes, so i stays on a pixel's first
    // channel; for 540x960 that is 5345 samples, which shift columns from row to row because 97
    // does not divide 540.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4 * 97) {
        std::uint32_t c = image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2];
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    }
    return static_cast<int>(seen.size());
}

TEST(WindowRun, AWindowUnderXvfbAndAnOffscreenRunDrawTheSameDemo) {
    const std::string xvfbRun = VEMLAK_XVFB_RUN;
    ASSERT_FALSE(xvfbRun.empty()) << "xvfb-run is not installed (scripts/setup installs it)";
    TempDir dir("window");
    // Under the sanitizers, the X and D-Bus client libraries that SDL loads leave blocks at
    // exit that no call frees (the GLX driver is unloaded before the report), so this one
    // child skips the leak report; the same drawing code is leak-checked offscreen.
    CommandResult window =
        RunCommand("ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" " + xvfbRun +
                   " -a -s '-screen 0 800x1000x24' " + Vemlak(DemoArgs(dir, "window.png")));
    ASSERT_EQ(window.exitCode, 0) << window.output;
    // Had the child fallen back to offscreen drawing, the comparison below would set two offscreen
    // pictures side by side and prove nothing.
    EXPECT_EQ(window.output.find("offscreen"), std::string::npos)
        << "it had a display: " << window.output;
    // Both variables are removed so that this run has no display even when the tests are started
    // from a desktop session.
    CommandResult offscreen =
        RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + Vemlak(DemoArgs(dir, "offscreen.png")));
    ASSERT_EQ(offscreen.exitCode, 0) << offscreen.output;
    EXPECT_NE(offscreen.output.find("vemlak: no window (no display); drawing offscreen"),
              std::string::npos)
        << offscreen.output;

    platform::PixelImage a, b;
    std::string error;
    ASSERT_TRUE(platform::Png::Read(dir / "window.png", a, error)) << error;
    ASSERT_TRUE(platform::Png::Read(dir / "offscreen.png", b, error)) << error;
    EXPECT_EQ(a.width, 540);
    EXPECT_EQ(a.height, 960);
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    // Two blank pictures would also pass the difference check, so the content is tested first.
    EXPECT_GT(DistinctColours(a), 20) << "the window's picture is not blank";
    EXPECT_LT(Difference(a, b), 2.0) << "the same frame within a small tolerance";
#ifdef VEMLAK_SCREENSHOT_DIR
    std::filesystem::create_directories(VEMLAK_SCREENSHOT_DIR);
    std::filesystem::copy_file(dir / "window.png",
                               std::filesystem::path(VEMLAK_SCREENSHOT_DIR) / "Demo.window.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(dir / "offscreen.png",
                               std::filesystem::path(VEMLAK_SCREENSHOT_DIR) / "Demo.offscreen.png",
                               std::filesystem::copy_options::overwrite_existing);
#endif
}

TEST(WindowRun, DrawingOptionsAreChecked) {
    TempDir dir("window");
    // The entry that ends in a bare --width is followed by --frames on the command line, so
    // another option stands where its value belongs.
    const char* bad[] = {"--width 5",
                         "--height 99999",
                         "--width",
                         "--screenshot",
                         "--headless --screenshot a.png",
                         "--draw-every 0",
                         "--quit-after-log READY",
                         "--autopilot --quit-after-log READY --quit-delay -1",
                         "--input-script /nonexistent/script.txt"};
    for (const char* args : bad) {
        CommandResult run =
            RunCommand("env -u DISPLAY " + Vemlak(std::string(args) + " --frames 1 --data-dir " +
                                                  ShellQuote((dir / "data").string())));
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
    }
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the child opens it.
    std::ofstream(dir / "bad.txt") << "1 key down Nope\n";
    CommandResult run = RunCommand(
        Vemlak("--headless --frames 1 --input-script " + ShellQuote((dir / "bad.txt").string())));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("bad.txt: line 1: unknown key 'Nope'"), std::string::npos)
        << run.output;
}

TEST(WindowRun, AnInputScriptEndsAHeadlessRun) {
    TempDir dir("window");
    // No --frames is passed, so the end of the run has to come from the script's quit line.
    std::ofstream(dir / "quit.txt") << "3 key press Escape\n5 quit 0\n";
    CommandResult run =
        RunCommand(Vemlak("--headless --input-script " + ShellQuote((dir / "quit.txt").string()) +
                          " --data-dir " + ShellQuote((dir / "data").string())));
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
