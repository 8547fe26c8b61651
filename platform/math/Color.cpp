/*
 * Converts colours between RGB and HSV, turns float channels into bytes, blends byte colours and
 * formats both kinds as text. Float channels become bytes through ToByte, which rounds, while byte
 * blends go through LerpByte, which truncates, so the two can differ by one for the same value. No
 * state is kept between calls, and a channel index outside 0..3 throws std::out_of_range.
 */
#include "platform/math/Color.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace platform {

float& Color::operator[](int index) {
    switch (index) {
        case 0:
            return r;
        case 1:
            return g;
        case 2:
            return b;
        case 3:
            return a;
        default:
            throw std::out_of_range("Invalid Color index(" + std::to_string(index) + ")!");
    }
}

void Color::RGBToHSV(const Color& rgb, float& H, float& S, float& V) {
    const float max = Mathf::Max(Mathf::Max(rgb.r, rgb.g), rgb.b);
    const float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    const float delta = max - min;
    V = max;
    // Greys and black have no hue, and the divisions below would be by zero. V is already set, so
    // a grey of 0.5 comes back as (0, 0, 0.5).
    if (max <= 0.0f || delta == 0.0f) {
        H = 0.0f;
        S = 0.0f;
        return;
    }
    S = delta / max;
    // Sector of the dominant channel; red wins ties with the others, green wins over blue.
    float h;
    if (rgb.b > rgb.g && rgb.b > rgb.r)
        h = 4.0f + (rgb.r - rgb.g) / delta;
    else if (rgb.g > rgb.r)
        h = 2.0f + (rgb.b - rgb.r) / delta;
    else
        h = (rgb.g - rgb.b) / delta;
    H = h / 6.0f;
    // Red with more blue than green lands below zero: (1, 0, 0.5) gives h = -0.5, so H goes from
    // about -0.083 to 0.917.
    if (H < 0.0f) H += 1.0f;
}

Color Color::HSVToRGB(float H, float S, float V, bool hdr) {
    // This grey is the result when S is 0 and V is not, as hue then has no effect.
    Color c{V, V, V, 1.0f};
    if (S != 0.0f && V != 0.0f) {
        // Subtracting the floor wraps negative hues too: -0.25 becomes 0.75, so h6 is 4.5.
        float h6 = (H - std::floor(H)) * 6.0f;
        // A hue just below a whole number rounds up to 6 here; NaN hue reads as red.
        if (!(h6 >= 0.0f && h6 < 6.0f)) h6 = 0.0f;
        const float sector = std::floor(h6);
        const float f = h6 - sector;
        // p is the lowest channel; q falls and t rises across a sector. H = 0.25 with S = V = 1
        // gives h6 = 1.5, so sector 1 with f = 0.5 yields (0.5, 1, 0).
        const float p = V * (1.0f - S);
        const float q = V * (1.0f - S * f);
        const float t = V * (1.0f - S * (1.0f - f));
        switch (static_cast<int>(sector)) {
            case 0:
                c = {V, t, p, 1.0f};
                break;
            case 1:
                c = {q, V, p, 1.0f};
                break;
            case 2:
                c = {p, V, t, 1.0f};
                break;
            case 3:
                c = {p, q, V, 1.0f};
                break;
            case 4:
                c = {t, p, V, 1.0f};
                break;
            // Sector 5, as h6 is below 6 by now.
            default:
                c = {V, p, q, 1.0f};
                break;
        }
    } else if (V == 0.0f) {
        c = black();
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

std::string Color::ToString(int decimals) const {
    // A large decimals value cuts the text at 199 characters instead of overrunning the buffer.
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, "RGBA(%.*f, %.*f, %.*f, %.*f)", decimals, r, decimals, g,
                  decimals, b, decimals, a);
    return buffer;
}

namespace {

// 0.5 scales to 127.5 and rounds to the even 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f));
}

// y - x is an int, so falling channels work: 200 to 100 at t = 0.5 gives 150. The clamp must
// precede the cast, since converting a float outside the byte range is undefined.
std::uint8_t LerpByte(std::uint8_t x, std::uint8_t y, float t) {
    const float value = Mathf::Clamp(x + (y - x) * t, 0.0f, 255.0f);
    return static_cast<std::uint8_t>(value);
}

}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

std::uint8_t& Color32::operator[](int index) {
    switch (index) {
        case 0:
            return r;
        case 1:
            return g;
        case 2:
            return b;
        case 3:
            return a;
        default:
            throw std::out_of_range("Invalid Color32 index(" + std::to_string(index) + ")!");
    }
}

Color32 Color32::Lerp(const Color32& x, const Color32& y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
}

Color32 Color32::LerpUnclamped(const Color32& x, const Color32& y, float t) {
    return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t),
            LerpByte(x.a, y.a, t)};
}

std::string Color32::ToString() const {
    // std::to_string takes the bytes as int, so channels print as numbers, not characters.
    return "RGBA(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) +
           ", " + std::to_string(a) + ")";
}

}  // namespace platform
