// An offscreen frame of the shipped game, booted as it starts: the player standing on the
// open tiles under the HUD, found by his colour at the screen point of his position.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/CharacterBase.h"
#include "game/GameManager.h"
#include "game/Tile.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/Png.h"
#include "tests/game/ShippedGameFixture.h"

namespace {

class PlayerScreenshotTest : public ShippedGameTest {
protected:
    static constexpr int kWidth = 270, kHeight = 480;

    void SetUp() override {
        StaticResets::ResetAll();
        ::setenv("LP_NUM_THREADS", "2", 0);
        std::string error;
        auto backend = platform::OffscreenBackend::Create(error);
        ASSERT_TRUE(backend) << "offscreen drawing is not available: " << error;
        drawing_ = backend.get();
        platform::EngineOptions options = ShippedContent();
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        StartEngine(options, std::move(backend));
        BootToGame();
    }

    void TearDown() override {
#ifdef VEMLAK_SCREENSHOT_DIR
        if (!frame_.rgba.empty()) {
            std::filesystem::create_directories(VEMLAK_SCREENSHOT_DIR);
            std::string error;
            platform::Png::Write(std::filesystem::path(VEMLAK_SCREENSHOT_DIR) / "PlayerOnTiles.png",
                                 frame_, error);
        }
#endif
        EngineTest::TearDown();
    }

    // Red, green, blue at x, y counted from the bottom left, as screen points are.
    std::array<int, 3> Pixel(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(frame_.height - 1 - y) * frame_.width + x) * 4;
        return {frame_.rgba[i], frame_.rgba[i + 1], frame_.rgba[i + 2]};
    }
    // The player's blue body, lit or in shade; the ground is green and the land grey-green.
    static bool PlayerBlue(const std::array<int, 3>& c) {
        return c[2] > c[0] + 80 && c[2] > c[1] + 40;
    }

    platform::GLBackend* drawing_ = nullptr;
    platform::PixelImage frame_;
};

TEST_F(PlayerScreenshotTest, ThePlayerStandsOnTheOpenTilesUnderTheHud) {
    Frames(90);
    CharacterBase* player = GameManager::_pPlayer();
    ASSERT_NE(player, nullptr);
    Tile* under = player->_pTileUnderFoot();
    ASSERT_NE(under, nullptr);
    EXPECT_TRUE(under->_pIsUnlocked());
    Frames(1);
    frame_ = drawing_->ReadFrame();
    // The game picks its own resolution for the device's fidelity.
    const int width = frame_.width, height = frame_.height;
    ASSERT_GT(width, 100);

    platform::Camera* cam = platform::Camera::main();
    ASSERT_NE(cam, nullptr);
    const platform::Vector3 body =
        cam->WorldToScreenPoint(player->transform()->position() + platform::Vector3(0, 1, 0));
    ASSERT_GT(body.z, 0.0f);
    int blue = 0;
    for (int dy = -8; dy <= 8; ++dy)
        for (int dx = -8; dx <= 8; ++dx) {
            const int x = static_cast<int>(body.x) + dx, y = static_cast<int>(body.y) + dy;
            if (x >= 0 && x < width && y >= 0 && y < height && PlayerBlue(Pixel(x, y))) ++blue;
        }
    ASSERT_EQ(cam->pixelWidth(), width);
    EXPECT_GT(blue, 60) << "the player's body near (" << body.x << ", " << body.y << ")";
    // Well away from him the open ground is green, not his colour.
    const auto ground = Pixel(static_cast<int>(body.x) + width / 5, static_cast<int>(body.y));
    EXPECT_GT(ground[1], ground[0] + 40);
    EXPECT_FALSE(PlayerBlue(ground));
    // The HUD's coin icon top left: centred at (100, 114) of the 1080 x 1920 reference.
    const float scale = width / 1080.0f;
    const auto coin =
        Pixel(static_cast<int>(100 * scale), height - 1 - static_cast<int>(114 * scale));
    EXPECT_GT(coin[0], 200);
    EXPECT_GT(coin[1], 160);
    EXPECT_LT(coin[2], 90);
}

}  // namespace
