/*
 * Defines a float colour for arithmetic and a byte colour for compact storage, with implicit
 * conversions between them. Color also converts implicitly to and from Vector4 and borrows its
 * equality. Arithmetic on Color leaves results unclamped; range is enforced on the way to Color32
 * or by HSVToRGB when hdr is false. Going from Color to Color32 therefore loses both precision and
 * anything outside [0, 1].
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector4.h"

namespace platform {

// Linear RGBA in floats; components may leave [0, 1] (HDR).
struct Color {
    // A default Color is transparent black, equal to clear() and not to black(), whose alpha is 1.
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    // Leaving out alpha gives an opaque colour, unlike the default constructor.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // A warmer yellow than (1, 1, 0).
    static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    float& operator[](int index);
    // Reuses the range check of the non-const overload. The cast does no harm because that
    // overload only picks a member, and the result is returned by value.
    float operator[](int index) const { return const_cast<Color&>(*this)[index]; }

    // Perceived brightness.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha takes no part; a result above 1 marks an HDR colour.
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    // The operators treat alpha like the other channels, so white() + white() has alpha 2.
    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(const Color& x, float d) {
        return {x.r * d, x.g * d, x.b * d, x.a * d};
    }
    friend constexpr Color operator*(float d, const Color& x) { return x * d; }
    // A zero divisor is not checked and gives infinities or NaN under IEEE floats.
    friend constexpr Color operator/(const Color& x, float d) {
        return {x.r / d, x.g / d, x.b / d, x.a / d};
    }
    // Approximate, as for Vector4.
    friend constexpr bool operator==(const Color& x, const Color& y) {
        // The explicit conversions select the Vector4 comparison; a plain x == y would call this
        // operator again without end.
        return Vector4(x) == Vector4(y);
    }

    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    // t outside [0, 1] extrapolates: a channel going from 0 to 1 reaches 2 at t = 2.
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }

    // Hue in [0, 1), saturation and value; alpha is ignored.
    static void RGBToHSV(const Color& rgb, float& H, float& S, float& V);
    // Opaque result; hdr = false clamps the components to [0, 1]. Hue wraps.
    static Color HSVToRGB(float H, float S, float V, bool hdr = true);

    std::string ToString(int decimals = 3) const;
};

// 8 bits per channel.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    // Alpha has no default here, so it must be spelled out, unlike in Color.
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Clamped to [0, 1], scaled to 255 and rounded (halves to even).
    Color32(const Color& c);
    // Converting back to Color32 restores the same bytes, as rounding absorbs the small error of
    // the division.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    std::uint8_t& operator[](int index);
    std::uint8_t operator[](int index) const { return const_cast<Color32&>(*this)[index]; }

    // Exact, unlike the comparison of Color, since bytes carry no rounding noise.
    friend constexpr bool operator==(const Color32& x, const Color32& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }

    // Channels are truncated, not rounded; LerpUnclamped clamps them to 0..255.
    static Color32 Lerp(const Color32& x, const Color32& y, float t);
    // Even at t within [0, 1], truncation shows: 0 to 255 at t = 0.5 is 127.
    static Color32 LerpUnclamped(const Color32& x, const Color32& y, float t);

    std::string ToString() const;
};

}  // namespace platform
