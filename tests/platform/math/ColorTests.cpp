#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/math/Color.h"
#include "platform/math/MathPrinters.h"
#include "platform/math/Vector4.h"

using platform::Color;
using platform::Color32;

namespace {

TEST(ColorTest, RgbToHsvKnownColours) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    const Case cases[] = {
        {Color::red(), 0.0f, 1.0f, 1.0f},
        {Color::green(), 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::blue(), 2.0f / 3.0f, 1.0f, 1.0f},
        {Color(1.0f, 1.0f, 0.0f), 1.0f / 6.0f, 1.0f, 1.0f},
        {Color::cyan(), 0.5f, 1.0f, 1.0f},
        {Color::magenta(), 5.0f / 6.0f, 1.0f, 1.0f},
        {Color(1.0f, 0.0f, 0.5f), 11.0f / 12.0f, 1.0f, 1.0f},  // negative hue wrapped
        {Color::gray(), 0.0f, 0.0f, 0.5f},
        {Color::black(), 0.0f, 0.0f, 0.0f},
        {Color(0.5f, 0.25f, 0.25f), 0.0f, 0.5f, 0.5f},
        {Color(2.0f, 1.0f, 1.0f), 0.0f, 0.5f, 2.0f},  // HDR value
    };
    for (const Case& c : cases) {
        float h = -1.0f, s = -1.0f, v = -1.0f;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6f) << c.rgb.ToString();
        EXPECT_NEAR(s, c.s, 1e-6f) << c.rgb.ToString();
        EXPECT_NEAR(v, c.v, 1e-6f) << c.rgb.ToString();
    }
}

TEST(ColorTest, HsvRoundTrip) {
    for (float r = 0.0f; r <= 1.0f; r += 0.125f) {
        for (float g = 0.0f; g <= 1.0f; g += 0.25f) {
            for (float b = 0.0f; b <= 1.0f; b += 0.2f) {
                const Color c{r, g, b};
                float h, s, v;
                Color::RGBToHSV(c, h, s, v);
                ASSERT_GE(h, 0.0f);
                ASSERT_LT(h, 1.0f);
                ASSERT_EQ(Color::HSVToRGB(h, s, v), c) << c.ToString();
            }
        }
    }
}

TEST(ColorTest, HsvToRgbWrapsHueAndClampsWithoutHdr) {
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red());
    EXPECT_EQ(Color::HSVToRGB(-1.0f / 3.0f, 1.0f, 1.0f), Color::blue());
    EXPECT_EQ(Color::HSVToRGB(0.9999999f, 1.0f, 1.0f), Color::red());
    EXPECT_EQ(Color::HSVToRGB(0.5f, 0.0f, 0.3f), Color(0.3f, 0.3f, 0.3f));
    EXPECT_EQ(Color::HSVToRGB(0.0f, 0.5f, 2.0f), Color(2.0f, 1.0f, 1.0f));
    EXPECT_EQ(Color::HSVToRGB(0.0f, 0.5f, 2.0f, false), Color(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Color::HSVToRGB(0.3f, 1.0f, 0.0f).a, 1.0f);
}

TEST(ColorTest, Color32ConversionRoundsAndClamps) {
    for (int i = 0; i < 256; ++i) {
        const auto byte = static_cast<std::uint8_t>(i);
        const Color32 c{byte, byte, byte, byte};
        ASSERT_EQ(Color32(static_cast<Color>(c)), c) << i;
    }
    // 0.5 * 255 = 127.5 rounds to the even 128; out-of-range channels clamp.
    EXPECT_EQ(Color32(Color(0.5f, -1.0f, 2.0f, 1.0f)), Color32(128, 0, 255, 255));
    EXPECT_EQ(Color32(Color(0.498039216f, 0.0f, 0.0f, 0.0f)).r, 127);  // exactly 127.0
    const Color back = Color32(255, 0, 51, 255);
    EXPECT_EQ(back, Color(1.0f, 0.0f, 0.2f, 1.0f));

    // Lerp truncates the blended channel.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f),
              Color32(127, 127, 127, 127));
    EXPECT_EQ(Color32::Lerp(Color32(10, 20, 30, 40), Color32(0, 0, 0, 0), 2.0f),
              Color32(0, 0, 0, 0));
    EXPECT_EQ(Color32::LerpUnclamped(Color32(200, 0, 0, 0), Color32(250, 0, 0, 0), 3.0f).r, 255);
}

TEST(ColorTest, ArithmeticConstantsAndHelpers) {
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::red() + Color::green(), Color(1.0f, 1.0f, 0.0f, 2.0f));
    EXPECT_EQ(Color(0.5f, 1.0f, 0.2f, 1.0f) * Color(0.5f, 0.5f, 0.5f, 0.0f),
              Color(0.25f, 0.5f, 0.1f, 0.0f));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
    EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color::gray(), 2.0f), Color::white());
    EXPECT_EQ(Color::grey(), Color::gray());
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::yellow(), Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f));
    EXPECT_FLOAT_EQ(Color::white().grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color::green().grayscale(), 0.587f);
    EXPECT_FLOAT_EQ(Color(0.2f, 3.0f, 0.5f, 9.0f).maxColorComponent(), 3.0f);  // alpha ignored
    const platform::Vector4 v = Color::cyan();
    EXPECT_EQ(v, platform::Vector4(0.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Color(platform::Vector4(0.1f, 0.2f, 0.3f, 0.4f)).b, 0.3f);
    EXPECT_EQ(Color::red().ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
    Color c;
    EXPECT_THROW(c[4], std::out_of_range);
}

}  // namespace
