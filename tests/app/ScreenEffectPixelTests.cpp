// The screen effect drawn offscreen: the same frame with and without it.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/SSAO_GI_VIBRANCE.h"
#include "platform/render/Light.h"
#include "platform/render/Png.h"
#include "support/OffscreenFixture.h"

using namespace platform;

namespace {

class ScreenEffectPixelTest : public OffscreenTest {
protected:
    // A box standing on the ground, seen from above at an angle, lit.
    Camera* Stage() {
        Camera* camera = MakeCamera({0, 4, -6}, Color(0.55f, 0.7f, 0.9f, 1));
        camera->transform()->rotation(Quaternion::Euler(35, 0, 0));
        auto* sun = GameObject::Create("Sun");
        sun->transform()->rotation(Quaternion::Euler(50, -30, 0));
        sun->AddComponent<Light>();
        GameObject* ground =
            MakeShape(PrimitiveType::Plane, Color(0.45f, 0.6f, 0.35f, 1), {0, 0, 0}, "Lit");
        ground->transform()->localScale({2, 1, 2});
        MakeShape(PrimitiveType::Cube, Color(0.8f, 0.35f, 0.25f, 1), {0, 0.5f, 0}, "Lit");
        MakeShape(PrimitiveType::Cube, Color(0.3f, 0.4f, 0.8f, 1), {0.9f, 0.5f, 0.4f}, "Lit");
        return camera;
    }

    // Leaves the frame under the build folder, to be looked at.
    void Keep([[maybe_unused]] const char* name) {
#ifdef VEMLAK_SCREENSHOT_DIR
        std::string error;
        std::filesystem::create_directories(VEMLAK_SCREENSHOT_DIR);
        Png::Write(std::filesystem::path(VEMLAK_SCREENSHOT_DIR) /
                       (std::string("ScreenEffectPixelTest.") + name + ".png"),
                   frame_, error);
#endif
    }
};

TEST_F(ScreenEffectPixelTest, TheEffectChangesTheFrameItIsOn) {
    Camera* camera = Stage();
    Draw();
    const PixelImage plain = frame_;
    auto* effect = camera->gameObject()->AddComponent<SSAO_GI_VIBRANCE>();
    Draw();
    Keep("WithEffect");
    int changed = 0;
    for (std::size_t i = 0; i < plain.rgba.size(); i += 4)
        if (std::abs(plain.rgba[i] - frame_.rgba[i]) +
                std::abs(plain.rgba[i + 1] - frame_.rgba[i + 1]) +
                std::abs(plain.rgba[i + 2] - frame_.rgba[i + 2]) >
            6)
            ++changed;
    // The contrast and the colour lift reach nearly every pixel.
    EXPECT_GT(changed, kSize * kSize * 3 / 4);
    // Off again, the frame is the plain one.
    effect->enabled(false);
    Draw();
    EXPECT_EQ(frame_.rgba, plain.rgba);
    Keep("Plain");
}

}  // namespace
