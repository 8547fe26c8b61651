#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/math/Rect.h"
#include "platform/render/Png.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The mean brightness (0..255) of the image inside the rectangle (pixels from the top left).
double Mean(const platform::PixelImage& image, const platform::Rect& r) {
    double sum = 0.0;
    int n = 0;
    for (int y = static_cast<int>(std::ceil(r.yMin())); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(std::ceil(r.xMin())); x < static_cast<int>(r.xMax()); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            sum += (image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2]) / 3.0;
            ++n;
        }
    return n ? sum / n : 0.0;
}

// How many pixels inside the rectangle differ from the colour at (x0, y0).
int Differing(const platform::PixelImage& image, const platform::Rect& r, int x0, int y0) {
    const std::size_t ref = (static_cast<std::size_t>(y0) * image.width + x0) * 4;
    int n = 0;
    for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            for (int c = 0; c < 3; ++c)
                if (std::abs(image.rgba[i + c] - image.rgba[ref + c]) > 24) {
                    ++n;
                    break;
                }
        }
    return n;
}

platform::PixelImage Shoot(const std::string& binary, const std::filesystem::path& dir,
                           const std::string& name) {
    const auto script = dir / "f12.txt";
    std::ofstream(script) << "# hold F12 from the first frame\n1 key down F12\n";
    const auto shot = dir / (name + ".png");
    // A scene that draws nothing of its own, so the menu is all the frame shows.
    CommandResult run =
        RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + binary +
                   " --scene Jobs --no-save --frames 60 --width " + std::to_string(kWidth) +
                   " --height " + std::to_string(kHeight) + " --input-script " +
                   ShellQuote(script.string()) + " --screenshot " + ShellQuote(shot.string()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The shipped scenes hold no event system, so the menu's UI block has none to switch off
    // and says so; no other error is expected.
    std::string errors;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("[E]") &&
            line != "[E] [UiInputBlocker] SetInputBlocked: No current EventSystem")
            errors += line + "\n";
    EXPECT_EQ(errors, "") << run.output;
    platform::PixelImage image;
    std::string error;
    EXPECT_TRUE(platform::Png::Read(shot, image, error)) << error;
#ifdef VEMLAK_SCREENSHOT_DIR
    std::filesystem::create_directories(VEMLAK_SCREENSHOT_DIR);
    platform::Png::Write(std::filesystem::path(VEMLAK_SCREENSHOT_DIR) / (name + ".png"), image,
                         error);
#endif
    return image;
}

// The main page's places at 540 x 960 with the manager's default areas and grid: the title
// over the top 6 %, then six columns and four rows of buttons, the first seven live.
const platform::Rect kTitle(0, 0, kWidth, kHeight * 0.06f);
const float kButtonW = (kWidth - 35.0f) / 6.0f;
const float kButtonH = (kHeight * 0.5f - 25.0f) / 4.0f;
platform::Rect Button(int index) {
    return platform::Rect((kButtonW + 5.0f) * (index % 6),
                          kHeight * 0.06f + (kButtonH + 5.0f) * (index / 6), kButtonW, kButtonH);
}

TEST(DeveloperMenuDemo, HoldingF12InTheDeveloperBuildShowsTheMainPage) {
#if defined(__SANITIZE_ADDRESS__)
    // Started from the sanitised test process, the sanitised child's leak scanner crashes
    // in its own tracer thread at exit ("Tracer caught signal 11") though the same run
    // started from a shell is clean; the in-process menu tests cover this code there.
    GTEST_SKIP() << "the offscreen demonstration runs in the Release configuration";
#endif
    TempDir dir("devmenu");
    const platform::PixelImage shot = Shoot(VEMLAK_DEV_BINARY, dir.path(), "DeveloperMenu");
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    // (2, 2) is the backdrop at the title's corner.
    EXPECT_GT(Differing(shot, kTitle, 2, 2), 100) << "the title is drawn";
    const double background = Mean(shot, platform::Rect(0, 0, 40, 8));
    for (int i = 0; i < 7; ++i)
        EXPECT_GT(Mean(shot, Button(i)), background + 10.0) << "button " << i;
    for (int i = 7; i < 24; ++i) {
        EXPECT_GT(Mean(shot, Button(i)), background + 2.0) << "placeholder " << i;
        EXPECT_LT(Mean(shot, Button(i)), Mean(shot, Button(6)) - 5.0) << "placeholder " << i;
    }

    const platform::PixelImage shipped = Shoot(VEMLAK_BINARY, dir.path(), "ShippedNoMenu");
    EXPECT_EQ(Differing(shipped, kTitle, 2, 2), 0) << "the shipped build never opens the menu";
}

}  // namespace
