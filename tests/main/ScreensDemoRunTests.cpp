// The executable on the screens demonstration scene: the start-up jobs load and show the main
// screen, coins fly to the counter, and the fade overlay goes black over the main screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>

#include "platform/render/Png.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace {

// The scene's driver starts the fade out at frame 120; with the default ease (out-quad) the
// overlay's alpha reaches 0.5 after about 0.29 s: the last frame of a 137-frame run is the
// tween's 17th step, at alpha 0.51.
constexpr int kBeforeFadeFrames = 100;
constexpr int kHalfFadeFrames = 137;

// Offscreen even where a display is at hand.
CommandResult RunDemo(const std::string& args) {
    return RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(VEMLAK_BINARY) +
                      " --scene ScreensDemo --fixed-dt 0.0166667 --seed 1 --no-save " + args);
}

// Mean of the red, green and blue channels over a rectangle, 0..255 (rows from the top).
double Brightness(const platform::PixelImage& image, int x0, int y0, int x1, int y1) {
    double sum = 0;
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            sum += image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2];
            count += 3;
        }
    return sum / count;
}

TEST(ScreensDemoRun, AHeadlessRunShowsTheScreensLandsTheCoinsAndLogsNoError) {
    CommandResult run = RunDemo("--headless --frames 200");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[E]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[W]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[ScreensDemo] 3 coins landed"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[ScreensDemo] FadeOut at frame 120"), std::string::npos)
        << run.output;
}

TEST(ScreensDemoRun, HalfwayThroughTheFadeTheMainScreenShowsThroughAtHalfItsBrightness) {
    TempDir dir("screensdemo");
    const std::filesystem::path before = dir / "before.png";
    const std::filesystem::path half = dir / "half.png";
    for (const auto& [frames, shot] :
         {std::pair{kBeforeFadeFrames, before}, {kHalfFadeFrames, half}}) {
        CommandResult run = RunDemo("--frames " + std::to_string(frames) + " --screenshot " +
                                    ShellQuote(shot.string()));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("[E]"), std::string::npos) << run.output;
    }
    platform::PixelImage a, b;
    std::string error;
    ASSERT_TRUE(platform::Png::Read(before, a, error)) << error;
    ASSERT_TRUE(platform::Png::Read(half, b, error)) << error;
    ASSERT_EQ(a.width, 540);
    ASSERT_EQ(a.height, 960);
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    // The main screen's background below the pay button, and its card in the middle.
    for (const auto& [name, x0, y0, x1, y1] :
         {std::tuple{"background", 20, 850, 120, 940}, {"card", 80, 500, 460, 570}}) {
        const double lit = Brightness(a, x0, y0, x1, y1);
        const double dimmed = Brightness(b, x0, y0, x1, y1);
        EXPECT_GT(lit, 100.0) << name << ": the main screen shows before the fade";
        EXPECT_NEAR(dimmed / lit, 0.5, 0.05) << name << ": " << dimmed << " of " << lit;
    }
#ifdef VEMLAK_SCREENSHOT_DIR
    std::filesystem::create_directories(VEMLAK_SCREENSHOT_DIR);
    const std::filesystem::path out(VEMLAK_SCREENSHOT_DIR);
    std::filesystem::copy_file(before, out / "ScreensDemo.beforeFade.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(half, out / "ScreensDemo.halfFade.png",
                               std::filesystem::copy_options::overwrite_existing);
#endif
}

}  // namespace
