// The executable on the shipped scenes: the boot scene's fidelity decision on two devices,
// and the camera scene's screen effect in an offscreen frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/SSAO_GI_VIBRANCE.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/Png.h"
#include "support/EngineFixture.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kChange =
    "[FidelityFacade] Changing quality to 'Low', including expensive changes";

// The assignment before the command sets the variable for this one run and overrides the value
// main() put in the environment.
CommandResult Boot(const std::string& facts) {
    return RunCommand("VEMLAK_DEVICE_FACTS=" + facts + " " + VEMLAK_BINARY +
                      " --headless --scene Boot --frames 5 --no-save");
}

TEST(FidelityRun, TheBootSceneChangesTheQualityOnALowDeviceOnly) {
    // The order is processors, system MB, graphics MB: a device with 4 processors, 2000 MB and 512
    // MB is low, while the 8, 3000 and 1024 below are not.
    CommandResult low = Boot("4,2000,512");
    ASSERT_EQ(low.exitCode, 0) << low.output;
    EXPECT_NE(low.output.find(kChange), std::string::npos) << low.output;
    CommandResult high = Boot("8,3000,1024");
    ASSERT_EQ(high.exitCode, 0) << high.output;
    // Looks for the bare tag and not for kChange, so any other message from the same source fails
    // the test too.
    EXPECT_EQ(high.output.find("FidelityFacade"), std::string::npos) << high.output;
    EXPECT_EQ(high.output.find("[W]"), std::string::npos) << high.output;
    // Facts that cannot be read are said so; the run goes on with the machine's own.
    CommandResult bad = Boot("4,2000");
    ASSERT_EQ(bad.exitCode, 0) << bad.output;
    EXPECT_NE(bad.output.find("VEMLAK_DEVICE_FACTS is not three whole numbers "
                              "(processors,systemMB,graphicsMB): '4,2000'"),
              std::string::npos)
        << bad.output;
}

// Mean absolute difference per channel, 0..255.
double Difference(const platform::PixelImage& a, const platform::PixelImage& b) {
    // Both images must have the same size, which the caller asserts first. All four bytes of a
    // pixel count, so a difference of 40 in red, green and blue with equal alpha gives 120 / 4 =
    // 30. Two empty images would give NaN, which fails either comparison.
    double sum = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i)
        sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return sum / static_cast<double>(a.rgba.size());
}

class EffectRunTest : public EngineTest {
protected:
    // Shared by the executable's run and the drawing in this process, since the frames are
    // compared byte by byte and must match in size and frame count.
    static constexpr int kWidth = 270, kHeight = 480, kFrames = 10;

    // The camera scene drawn in this process, with or without its effect.
    platform::PixelImage DrawHere(bool withEffect) {
        ::setenv("LP_NUM_THREADS", "2", 0);
        // One drawing back-end at a time: the last run's goes first.
        engine_.reset();
        std::string error;
        auto backend = platform::OffscreenBackend::Create(error);
        EXPECT_TRUE(backend) << "offscreen drawing is not available: " << error;
        // ASSERT cannot be used in a function that returns a value. The empty image returned
        // instead is caught by the size checks in the test.
        if (!backend) return {};
        // Ownership moves into StartEngine below, so this plain pointer is kept to read the frame
        // while the engine is still running.
        platform::GLBackend* drawing = backend.get();
        platform::EngineOptions options;
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        options.contentDir = std::filesystem::path(VEMLAK_SOURCE_ROOT) / "content";
        // The test draws twice in one process; the second drawing should not inherit static state
        // from the first.
        StaticResets::ResetAll();
        StartEngine(options, std::move(backend));
        EXPECT_TRUE(platform::SceneManager::LoadScene("Camera"));
        auto* effect = platform::World::Current().FindObjectOfType<SSAO_GI_VIBRANCE>();
        EXPECT_NE(effect, nullptr);
        // Switched off before the first frame is run, so none of the frames has the effect. The
        // null check is needed because the EXPECT above does not stop the function.
        if (effect && !withEffect) effect->enabled(false);
        Frames(kFrames);
        return drawing->ReadFrame();
    }
};

TEST_F(EffectRunTest, AnOffscreenFrameWithTheEffectDiffersFromTheSameFrameWithout) {
    TempDir dir("effect-run");
    const auto shot = dir / "camera.png";
    CommandResult run =
        RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(VEMLAK_BINARY) +
                   " --scene Camera --no-save --frames " + std::to_string(kFrames) + " --width " +
                   std::to_string(kWidth) + " --height " + std::to_string(kHeight) +
                   " --screenshot " + ShellQuote(shot.string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[W]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[E]"), std::string::npos) << run.output;
    platform::PixelImage withEffect;
    std::string error;
    ASSERT_TRUE(platform::Png::Read(shot, withEffect, error)) << error;

    const platform::PixelImage without = DrawHere(false);
    const platform::PixelImage with = DrawHere(true);
    // Guards Difference, which indexes both images by the length of the first.
    ASSERT_EQ(without.rgba.size(), withEffect.rgba.size());
    ASSERT_EQ(with.rgba.size(), withEffect.rgba.size());
    // This is the control: the same scene with the effect must match the executable to within 1 of
    // 255 on average. The gap of more than 10 below can then be put down to the effect and not to
    // drawing in another process.
    EXPECT_LT(Difference(with, withEffect), 1.0) << "the executable draws what this process does";
    EXPECT_GT(Difference(without, withEffect), 10.0) << "the effect changes the frame";
#ifdef VEMLAK_SCREENSHOT_DIR
    // Keeps the pictures for viewing when a folder is configured; the results of these writes do
    // not affect the test.
    std::filesystem::create_directories(VEMLAK_SCREENSHOT_DIR);
    platform::Png::Write(std::filesystem::path(VEMLAK_SCREENSHOT_DIR) / "Camera.effect.png",
                         withEffect, error);
    platform::Png::Write(std::filesystem::path(VEMLAK_SCREENSHOT_DIR) / "Camera.plain.png", without,
                         error);
#endif
}

}  // namespace
