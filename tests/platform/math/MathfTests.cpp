/*
 * Checks the scalar helpers of Mathf, mostly through tables of inputs and expected results that a
 * loop feeds to the function under test. Results that must match exactly, such as rounding and
 * clamping, are compared with EXPECT_EQ, while computed ones get a few units of float error
 * through EXPECT_FLOAT_EQ. The damping tests also carry a velocity from call to call, so it is
 * reset before each new scenario.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/math/Mathf.h"

using platform::Mathf;

namespace {

TEST(MathfTest, ApproximatelyUsesRelativeToleranceWithDenormalFloor) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The 1e6 rows bracket the relative tolerance: a gap of 0.5 passes and one of 2 fails, so it
    // lies between 5e-7 and 2e-6 of the value. The same share of zero would be nothing, hence the
    // separate floor.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true},
        {1.0f, 1.00001f, false},
        {1e6f, 1e6f + 0.5f, true},  // tolerance grows with magnitude
        {1e6f, 1e6f + 2.0f, false},
        {0.0f, 0.0f, true},
        {0.0f, Mathf::Epsilon, true},
        {0.0f, 1e-40f, false},  // near zero only a few denormals are forgiven
        {-1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapped arguments must give the same answer, whichever of the two is larger.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

TEST(MathfTest, RoundingSendsHalvesToEven) {
    struct Case {
        float value;
        int rounded;
    };
    // 8388609 is 2^23 + 1, where floats no longer hold fractions. Rounding by adding 0.5 and
    // flooring would turn it into 8388610, so this row rules that shortcut out.
    const Case cases[] = {
        {0.5f, 0},   {1.5f, 2},    {2.5f, 2},    {3.5f, 4},   {-0.5f, 0},           {-1.5f, -2},
        {-2.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {-2.6f, -3}, {8388609.0f, 8388609}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded) << c.value;
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.rounded)) << c.value;
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.0001f), 2);
}

// Converting a NaN or an out-of-range float to int is undefined in C++, so these functions need a
// fixed answer of their own.
TEST(MathfTest, ToIntOfUnrepresentableValuesIsIntMin) {
    EXPECT_EQ(Mathf::RoundToInt(NAN), INT_MIN);
    EXPECT_EQ(Mathf::FloorToInt(3e9f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(-Mathf::Infinity), INT_MIN);
    // -2^31 does fit in an int, so here INT_MIN is the true result and not the marker for failure.
    EXPECT_EQ(Mathf::FloorToInt(-2147483648.0f), INT_MIN);
    EXPECT_EQ(Mathf::FloorToInt(2147483520.0f), 2147483520);  // largest float below 2^31
}

TEST(MathfTest, RepeatPingPongAndAngleTables) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Negative t wraps upwards: -1 with length 3 repeats to -1 + 3 = 2. PingPong has a period of
    // twice the length, so t = 4 is one past the turn at 3 and comes back to 2.
    const Case cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f},  {1.0f, 3.0f, 1.0f, 1.0f},  {3.0f, 3.0f, 0.0f, 3.0f},
        {4.0f, 3.0f, 1.0f, 2.0f},  {-1.0f, 3.0f, 2.0f, 1.0f}, {7.5f, 3.0f, 1.5f, 1.5f},
        {-4.0f, 3.0f, 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t;
    }

    struct AngleCase {
        float current, target, delta;
    };
    // Differences land in (-180, 180]: exactly 180 stays positive, while 190 becomes 190 - 360 =
    // -170. Whole turns drop out, so 1080 to 90 is just 90.
    const AngleCase angles[] = {{0.0f, 90.0f, 90.0f},    {0.0f, 180.0f, 180.0f},
                                {0.0f, 190.0f, -170.0f}, {350.0f, 10.0f, 20.0f},
                                {10.0f, 350.0f, -20.0f}, {1080.0f, 90.0f, 90.0f},
                                {-45.0f, 45.0f, 90.0f}};
    for (const AngleCase& c : angles)
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta)
            << c.current << " -> " << c.target;

    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);  // the short way, unwrapped
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 2.0f), -10.0f);  // t clamped
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The step of 50 exceeds the 20 degrees left, so the target comes back as given, 10 and not
    // 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
}

TEST(MathfTest, InterpolationClampsAndHandlesDegenerateRanges) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // A reversed range works too: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    // Equal ends would mean dividing by zero, so the result is fixed at 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The curve is 3t^2 - 2t^3: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625, times 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

TEST(MathfTest, SignClampMinMax) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.5f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    // The positive counterpart of INT_MIN does not fit in an int, so callers can get a negative
    // number back from Abs.
    EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MIN);
    EXPECT_EQ(Mathf::Abs(-0.0f), 0.0f);
    // -0.0f == 0.0f holds, so the comparison above cannot see the sign; signbit can.
    EXPECT_FALSE(std::signbit(Mathf::Abs(-0.0f)));
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
    // An empty list has no first element to start from and yields 0.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
    // An int and a float pick the float overload instead of being ambiguous.
    EXPECT_EQ(Mathf::Max(0, 2.5f), 2.5f);
    EXPECT_EQ(Mathf::Min(1.5, 2), 1.5f);
    // With an int overload, 0.7f would be cut to 0 and this would fail.
    EXPECT_EQ(Mathf::Clamp(0.7f, 0, 1), 0.7f);
}

TEST(MathfTest, SmoothDampApproachesWithoutOvershoot) {
    float velocity = 0.0f;
    float value = 0.0f;
    float previous = value;
    // 200 frames of 1/60 are about 3.3 seconds, some eleven times the smoothTime of 0.3, which
    // leaves ample time to settle.
    for (int frame = 0; frame < 200; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    // maxSpeed limits how far the spring reaches per unit of smoothTime.
    velocity = 0.0f;
    // With maxSpeed 2 and smoothTime 1 the spring reaches for 2 units and not for 1000, so a
    // single step of 0.1 stays below 0.5.
    const float limited = Mathf::SmoothDamp(0.0f, 1000.0f, velocity, 1.0f, 2.0f, 0.1f);
    EXPECT_GT(limited, 0.0f);
    EXPECT_LT(limited, 0.5f);

    // A zero step leaves everything in place, even at the target.
    velocity = 0.0f;
    // A velocity worked out as distance over time would be 0 / 0 here, so the velocity is checked
    // for NaN as well as the position.
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 0.0f);

    velocity = 0.0f;
    const float angle =
        Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.1f, Mathf::Infinity, 0.05f);
    EXPECT_GT(angle, 350.0f);  // heads up through 360 rather than down through 180
}

TEST(MathfTest, PowersOfTwo) {
    struct Case {
        int value, next, closest;
        bool isPower;
    };
    // Zero counts as a power of two and maps to itself. 5 is nearer to 4 than to 8, while 6 and 12
    // lie exactly midway and go up. 1 << 30 is the largest power of two an int holds.
    const Case cases[] = {
        {0, 0, 0, true},          {1, 1, 1, true},
        {2, 2, 2, true},          {3, 4, 4, false},
        {5, 8, 4, false},         {6, 8, 8, false},
        {12, 16, 16, false},      {1000, 1024, 1024, false},
        {1024, 1024, 1024, true}, {1 << 30, 1 << 30, 1 << 30, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
    }
}

TEST(MathfTest, LogarithmsAndConstants) {
    EXPECT_FLOAT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Log(100.0f, 10.0f), 2.0f);
    // Dividing natural logarithms would give infinity for base 1 and zero for base 0; both have to
    // be NaN instead. The value 1 is the exception below, with a logarithm of 0 even in base 0.
    EXPECT_TRUE(std::isnan(Mathf::Log(5.0f, 1.0f)));
    EXPECT_TRUE(std::isnan(Mathf::Log(5.0f, 0.0f)));
    EXPECT_FLOAT_EQ(Mathf::Log(1.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Log10(1000.0f), 3.0f);
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg * Mathf::PI, 180.0f);
}

TEST(MathfTest, PerlinNoiseIsSmoothBoundedAndDeterministic) {
    // Both start at the opposite end of the allowed range, so the first sample already replaces
    // them.
    float lo = 1.0f, hi = 0.0f;
    for (int i = -200; i < 200; ++i) {
        for (int j = -50; j < 50; ++j) {
            const float x = i * 0.137f, y = j * 0.291f;
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
            // Continuous: a tiny step moves the value only a little.
            ASSERT_NEAR(n, Mathf::PerlinNoise(x + 0.001f, y), 0.01f);
            lo = Mathf::Min(lo, n);
            hi = Mathf::Max(hi, n);
        }
    }
    // Noise stuck at 0.5 would pass every check in the loop; this demands real spread.
    EXPECT_LT(lo, 0.25f);
    EXPECT_GT(hi, 0.75f);
    // Gradient noise vanishes on the lattice.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, -7.0f), 0.5f);
    // Floats near 1e9 are 64 apart, so the coordinate is a whole number and hits the lattice.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(1e9f, 2.0f), 0.5f);
    // The lattice repeats every 256 cells.
    EXPECT_NEAR(Mathf::PerlinNoise(0.3f, 0.6f), Mathf::PerlinNoise(256.3f, 0.6f), 1e-4f);
    // A NaN lies in no cell, so it gets the middle value.
    EXPECT_EQ(Mathf::PerlinNoise(NAN, 1.0f), 0.5f);
}

}  // namespace
