#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace platform {

namespace detail {
// Arithmetic arguments of which at least one is floating point and not all are float: such
// calls pick the float overload, as integers widen to float implicitly in the game's code
// (Max(0, health) must not be ambiguous).
template <typename... T>
inline constexpr bool kFloatPromotable = (std::is_arithmetic_v<T> && ...) &&
                                         (std::is_floating_point_v<T> || ...) &&
                                         !(std::is_same_v<T, float> && ...);
}  // namespace detail

// Scalar maths in the engine's conventions: float, angles in degrees, clamped Lerp.
class Mathf {
public:
    static constexpr float PI = 3.14159274f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive float (a denormal), 1.401298e-45.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;

    static constexpr float Abs(float f) { return f < 0.0f ? -f : (f == 0.0f ? 0.0f : f); }
    // Abs(INT_MIN) wraps to INT_MIN instead of overflowing.
    static constexpr int Abs(int value) {
        return value < 0 ? static_cast<int>(0u - static_cast<unsigned>(value)) : value;
    }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    template <typename A, typename B>
    requires detail::kFloatPromotable<A, B>
    static constexpr float Min(A a, B b) {
        return Min(static_cast<float>(a), static_cast<float>(b));
    }
    // 0 for an empty list.
    static constexpr float Min(std::initializer_list<float> values) {
        if (values.size() == 0) return 0.0f;
        float m = *values.begin();
        for (float v : values)
            if (v < m) m = v;
        return m;
    }
    static constexpr int Min(std::initializer_list<int> values) {
        if (values.size() == 0) return 0;
        int m = *values.begin();
        for (int v : values)
            if (v < m) m = v;
        return m;
    }

    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    template <typename A, typename B>
    requires detail::kFloatPromotable<A, B>
    static constexpr float Max(A a, B b) {
        return Max(static_cast<float>(a), static_cast<float>(b));
    }
    static constexpr float Max(std::initializer_list<float> values) {
        if (values.size() == 0) return 0.0f;
        float m = *values.begin();
        for (float v : values)
            if (v > m) m = v;
        return m;
    }
    static constexpr int Max(std::initializer_list<int> values) {
        if (values.size() == 0) return 0;
        int m = *values.begin();
        for (int v : values)
            if (v > m) m = v;
        return m;
    }

    // 1 for zero (and -1 for NaN).
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    template <typename V, typename A, typename B>
    requires detail::kFloatPromotable<V, A, B>
    static constexpr float Clamp(V value, A min, B max) {
        return Clamp(static_cast<float>(value), static_cast<float>(min), static_cast<float>(max));
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Hermite interpolation between from and to, t clamped.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring towards target; the frame clock supplies deltaTime.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity,
                                 float smoothTime, float maxSpeed, float deltaTime);

    // Relative tolerance of 1e-6, with a floor of a few denormals for values near zero.
    static constexpr bool Approximately(float a, float b) {
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    // t wrapped into [0, length].
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // t bounced between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // Lerp that takes the short way round 360 degrees.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    // Halves round to the even neighbour, as the engine's Round does.
    static float Round(float f) {
        const float floor = std::floor(f);
        const float frac = f - floor;  // exact for every float
        if (frac < 0.5f) return floor;
        if (frac > 0.5f) return floor + 1.0f;
        return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
    }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Out-of-range and NaN results give INT_MIN, as the unchecked conversion on x86 does.
    static int RoundToInt(float f) { return ToInt(Round(f)); }
    static int FloorToInt(float f) { return ToInt(std::floor(f)); }
    static int CeilToInt(float f) { return ToInt(std::ceil(f)); }

    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float f) { return std::log(f); }
    // NaN for base 1, and for base 0 or +Infinity unless f is 1.
    static float Log(float f, float p) {
        if (p == 1.0f) return std::numeric_limits<float>::quiet_NaN();
        if (f != 1.0f && (p == 0.0f || p == Infinity))
            return std::numeric_limits<float>::quiet_NaN();
        return static_cast<float>(std::log(static_cast<double>(f)) /
                                  std::log(static_cast<double>(p)));
    }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // Bit test, so 0 counts as a power of two.
    static constexpr bool IsPowerOfTwo(int value) {
        const auto v = static_cast<std::uint32_t>(value);
        return (v & (v - 1u)) == 0u;
    }
    // The smallest power of two >= value; 0 for 0.
    static int NextPowerOfTwo(int value);
    // The nearer power of two; ties go up.
    static int ClosestPowerOfTwo(int value);

    // Deterministic 2D gradient noise, about 0.5 on lattice points, within [0, 1].
    static float PerlinNoise(float x, float y);

private:
    static int ToInt(float f) {
        // 2147483648.0f is the first float above INT_MAX; INT_MIN itself is exact.
        if (!(f >= -2147483648.0f && f < 2147483648.0f)) return std::numeric_limits<int>::min();
        return static_cast<int>(f);
    }
};

}  // namespace platform
