#include "platform/core/Random.h"

#include <cmath>

// Sequences must not depend on whether the compiler fuses multiply-adds (g++ in ISO mode
// already does not).
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace platform {

namespace {

// splitmix64 spreads a seed over the state, so nearby seeds give unrelated sequences.
constexpr std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

constexpr Random::State Seeded(int seed) {
    std::uint64_t x = static_cast<std::uint32_t>(seed);
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    Random::State s{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
                    static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
    if (s.s0 == 0 && s.s1 == 0 && s.s2 == 0 && s.s3 == 0) s.s0 = 1;  // all-zero never moves
    return s;
}

constexpr std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

Random::State g_state = Seeded(Random::kDefaultSeed);

// Uniform in [0, bound) without modulo bias; bound > 0.
std::uint32_t Below(std::uint32_t bound) {
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t r = Random::NextUInt();
        if (r >= threshold) return r % bound;
    }
}

// In [-1, 1]; doubling is exact, so this is the same whether or not it is fused.
float Signed() {
    return Random::value() * 2.0f - 1.0f;
}

// Products of two floats are exact in double, which keeps these sums independent of
// contraction into fused multiply-adds.
double SquaredLength(float x, float y) {
    return static_cast<double>(x) * x + static_cast<double>(y) * y;
}
double SquaredLength(float x, float y, float z) {
    return static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z;
}

// a (1 - t) + b t with both products exact in double: ends are hit exactly.
float Blend(float a, float b, float t) {
    const double mixed = static_cast<double>(a) * (1.0 - static_cast<double>(t)) +
                         static_cast<double>(b) * static_cast<double>(t);
    const auto result = static_cast<float>(mixed);
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    return result < lo ? lo : (result > hi ? hi : result);
}

}  // namespace

void Random::InitState(int seed) {
    g_state = Seeded(seed);
}

Random::State Random::state() {
    return g_state;
}

void Random::state(const State& value) {
    g_state = value;
    if (g_state == State{}) g_state.s0 = 1;
}

std::uint32_t Random::NextUInt() {
    State& s = g_state;
    const std::uint32_t result = Rotl(s.s1 * 5u, 7) * 9u;
    const std::uint32_t t = s.s1 << 9;
    s.s2 ^= s.s0;
    s.s3 ^= s.s1;
    s.s1 ^= s.s2;
    s.s0 ^= s.s3;
    s.s2 ^= t;
    s.s3 = Rotl(s.s3, 11);
    return result;
}

float Random::value() {
    // 23 bits over 2^23 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(NextUInt() >> 9) / 8388607.0f;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (minInclusive == maxExclusive) return minInclusive;
    const auto lo = static_cast<std::uint32_t>(minInclusive);
    const auto hi = static_cast<std::uint32_t>(maxExclusive);
    if (minInclusive < maxExclusive) return static_cast<int>(lo + Below(hi - lo));
    return static_cast<int>(lo - Below(lo - hi));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return Blend(minInclusive, maxInclusive, value());
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const float x = Signed(), y = Signed();
        if (SquaredLength(x, y) <= 1.0) return {x, y};
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const float x = Signed(), y = Signed(), z = Signed();
        if (SquaredLength(x, y, z) <= 1.0) return {x, y, z};
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        const float x = Signed(), y = Signed(), z = Signed();
        const double sq = SquaredLength(x, y, z);
        // Too near the centre, the direction is mostly rounding.
        if (sq <= 1.0 && sq > 1e-6) {
            const double length = std::sqrt(sq);
            return {static_cast<float>(x / length), static_cast<float>(y / length),
                    static_cast<float>(z / length)};
        }
    }
}

Quaternion Random::rotation() {
    // Marsaglia: two points in the unit disc give a uniform point on the 3-sphere.
    float x1, y1, x2, y2;
    double s1, s2;
    do {
        x1 = Signed();
        y1 = Signed();
        s1 = SquaredLength(x1, y1);
    } while (s1 >= 1.0);
    do {
        x2 = Signed();
        y2 = Signed();
        s2 = SquaredLength(x2, y2);
    } while (s2 >= 1.0 || s2 == 0.0);
    const double f = std::sqrt((1.0 - s1) / s2);
    return {x1, y1, static_cast<float>(x2 * f), static_cast<float>(y2 * f)};
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                       float valueMin, float valueMax, float alphaMin, float alphaMax) {
    const float h = Blend(hueMin, hueMax, value());
    const float s = Blend(saturationMin, saturationMax, value());
    const float v = Blend(valueMin, valueMax, value());
    Color c = Color::HSVToRGB(h, s, v, true);
    c.a = Blend(alphaMin, alphaMax, value());
    return c;
}

}  // namespace platform
