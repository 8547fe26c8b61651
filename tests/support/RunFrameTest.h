#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/io/KeyValueStore.h"
#include "platform/render/Png.h"

// A test of the last frame that a run of the game binary wrote: reading it back, keeping a
// copy among the build's screenshots, where the player stood, and reading its pixels.
class RunFrameTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 540, kHeight = 960;

    // Reads the frame at `shot` into image_ and keeps a copy as `name`.png.
    void ReadFrame(const std::filesystem::path& shot, const std::string& name) {
        std::string error;
        ASSERT_TRUE(platform::Png::Read(shot, image_, error)) << error;
        ASSERT_EQ(image_.width, kWidth);
        ASSERT_EQ(image_.height, kHeight);
#ifdef VEMLAK_SCREENSHOT_DIR
        std::filesystem::create_directories(VEMLAK_SCREENSHOT_DIR);
        platform::Png::Write(std::filesystem::path(VEMLAK_SCREENSHOT_DIR) / (name + ".png"), image_,
                             error);
#endif
    }

    // Where the run left the player, from the store in its data folder.
    void ReadPlayerStart(const std::filesystem::path& data) {
        platform::KeyValueStore store;
        ASSERT_TRUE(store.Open(data / "prefs.sqlite3"));
        playerX_ = store.GetFloat("playerStart.x", 0.0f);
        playerZ_ = store.GetFloat("playerStart.z", 0.0f);
        store.Close();
    }

    // x from the left, y from the top.
    std::array<int, 3> At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * image_.width + x) * 4;
        return {image_.rgba[i], image_.rgba[i + 1], image_.rgba[i + 2]};
    }
    bool Near(int x, int y, std::array<int, 3> colour, int tolerance) const {
        const auto got = At(x, y);
        for (int c = 0; c < 3; ++c)
            if (std::abs(got[c] - colour[c]) > tolerance) return false;
        return true;
    }
    bool White(int x, int y) const {
        const auto c = At(x, y);
        return std::min({c[0], c[1], c[2]}) > 200;
    }
    // Pixels within a square of the given half size around a point that pass the test.
    int CountAround(std::array<int, 2> at, int half,
                    const std::function<bool(std::array<int, 3>)>& test) const {
        int n = 0;
        for (int y = std::max(0, at[1] - half); y <= std::min(kHeight - 1, at[1] + half); ++y)
            for (int x = std::max(0, at[0] - half); x <= std::min(kWidth - 1, at[0] + half); ++x)
                if (test(At(x, y))) ++n;
        return n;
    }
    // Pixels of a colour within a square of the given half size around a point.
    int CountAround(std::array<int, 2> at, int half, std::array<int, 3> colour,
                    int tolerance) const {
        return CountAround(at, half, [&](std::array<int, 3> c) {
            for (int k = 0; k < 3; ++k)
                if (std::abs(c[k] - colour[k]) > tolerance) return false;
            return true;
        });
    }

    platform::PixelImage image_;
    float playerX_ = 0.0f, playerZ_ = 0.0f;
};
