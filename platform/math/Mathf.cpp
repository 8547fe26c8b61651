/*
 * Holds the longer Mathf routines: angle stepping, spring damping, power-of-two rounding and
 * gradient noise. The angle versions turn the target into the nearest equivalent angle with
 * DeltaAngle and then reuse the linear routines, so results can leave 0..360. The noise reads a
 * permutation table built at compile time, so equal inputs give equal values on each run. The only
 * state that outlives a call is the velocity SmoothDamp keeps in the caller's variable.
 */
#include "platform/math/Mathf.h"

#include <array>
#include <cstdint>

namespace platform {

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Close enough returns target as given, not rewrapped. Otherwise 350 towards 10 with maxDelta
    // 5 has delta 20 and moves to 355.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // Cheap approximation of exp(-omega * deltaTime), good for the step sizes of a frame.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    // Limiting the distance the spring sees is how maxSpeed takes effect; target is then moved to
    // match, so the real one is saved above for the overshoot test.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never overshoot the real target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    // 350 to 10 becomes 350 to 370, the short way round.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

int Mathf::NextPowerOfTwo(int value) {
    // Subtracting 1 first keeps exact powers unchanged. The shifts then fill every lower bit: 5
    // becomes 4, then 7, then 8. Zero wraps to all ones and back to 0.
    auto v = static_cast<std::uint32_t>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
    // The unsigned step keeps 2^31 positive, which as an int would be negative. For 5 the
    // neighbours are 4 and 8, so 4 wins; 6 is a tie and gives 8.
    const std::int64_t next = static_cast<std::uint32_t>(NextPowerOfTwo(value));
    const std::int64_t previous = next >> 1;
    const std::int64_t v = value;
    return static_cast<int>(static_cast<std::uint32_t>(v - previous < next - v ? previous : next));
}

namespace {

// Permutation of 0..255 from a fixed shuffle, repeated once so lookups need no wrapping.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
    std::array<std::uint8_t, 256> base{};
    for (int i = 0; i < 256; ++i) base[i] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x6d2b79f5u;
    // Swaps each entry with one at or below it, so the table remains a permutation. Changing the
    // constants or the order changes all noise output.
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        const int j = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t t = base[i];
        base[i] = base[j];
        base[j] = t;
    }
    std::array<std::uint8_t, 512> table{};
    for (int i = 0; i < 512; ++i) table[i] = base[i & 255];
    return table;
}

constexpr std::array<std::uint8_t, 512> kPermutation = MakePermutation();

// Runs from 0 to 1 with zero slope and curvature at both ends, which hides the seams between
// cells.
double Fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

double Mix(double a, double b, double t) {
    return a + (b - a) * t;
}

// Eight gradients: the axes and the diagonals.
double Gradient(int hash, double x, double y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

// Lattice coordinate modulo 256, exact for every finite float.
int LatticeIndex(float floored) {
    // Reducing before the cast avoids overflowing int for huge coordinates. Negatives wrap
    // upwards: -1 gives 255.
    return static_cast<int>(floored - 256.0f * std::floor(floored / 256.0f)) & 255;
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int xi = LatticeIndex(fx);
    const int yi = LatticeIndex(fy);
    const double xf = static_cast<double>(x - fx);
    const double yf = static_cast<double>(y - fy);
    const double u = Fade(xf);
    const double v = Fade(yf);

    // The largest index below is 255 + 255 + 1 = 511, the last entry of the doubled table.
    const int a = kPermutation[xi] + yi;
    const int b = kPermutation[xi + 1] + yi;
    const double bottom =
        Mix(Gradient(kPermutation[a], xf, yf), Gradient(kPermutation[b], xf - 1.0, yf), u);
    const double top = Mix(Gradient(kPermutation[a + 1], xf, yf - 1.0),
                           Gradient(kPermutation[b + 1], xf - 1.0, yf - 1.0), u);
    const double n = Mix(bottom, top, v);  // within [-1, 1] for these gradients
    // On a lattice point the offsets are 0, so n is 0 and the result 0.5.
    return Clamp01(static_cast<float>((n + 1.0) * 0.5));
}

}  // namespace platform
