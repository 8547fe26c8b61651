/*
 * Checks the easing functions against tabulated values, then at their ends, outside their range
 * and with durations, cycle counts and enum values that make no sense. CalculateTime turns a time
 * and a duration into progress, and Ease maps that progress onto a range of floats, vectors,
 * colours or rotations. Wave first passes its time through WaveTransformTime, which folds it into
 * a rising or falling half-cycle and applies the fade, and then eases the result. The functions
 * are called with plain values and share no state between tests, so the order of the tests does
 * not matter.
 */
#include "app/Easing.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

using E = Easing::EaseType;
using F = Easing::FadeType;
using platform::Color;
using platform::Quaternion;
using platform::Vector3;

namespace {

// As a duration this fails every ordered comparison, so a guard written as d <= 0 would let it
// through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The published easing equations evaluated in double precision over a duration of 2, at
// t = 0, d/4, 0.37d, d/2 (the second half of the in-out types), 3d/4 and d. The duration is
// not 1 so that a formula mixing up t and p, or a period not scaled by d, shows.
struct EaseCase {
    E type;
    // One value for each entry of kTimes, in the same order.
    std::array<float, 6> expected;
};
constexpr float kDuration = 2.0f;
// Dividing by kDuration gives progress 0, 0.25, 0.37, 0.5, 0.75 and 1. The 0.37 lies just past the
// first bounce breakpoint, 1 / 2.75 = 0.3636, so the second arc is sampled as well.
constexpr std::array<float, 6> kTimes{0.0f, 0.5f, 0.74f, 1.0f, 1.5f, 2.0f};
const EaseCase kEaseCases[] = {
    {E::Linear, {0.0f, 0.25f, 0.37f, 0.5f, 0.75f, 1.0f}},
    {E::EaseIn, {0.0f, 0.0625f, 0.1369f, 0.25f, 0.5625f, 1.0f}},
    {E::EaseOut, {0.0f, 0.4375f, 0.6031f, 0.75f, 0.9375f, 1.0f}},
    {E::EaseInOut, {0.0f, 0.125f, 0.2738f, 0.5f, 0.875f, 1.0f}},
    {E::EaseInSine, {0.0f, 0.0761204675f, 0.164192639f, 0.292893219f, 0.617316568f, 1.0f}},
    {E::EaseOutSine, {0.0f, 0.382683432f, 0.549022818f, 0.707106781f, 0.923879533f, 1.0f}},
    {E::EaseInOutSine, {0.0f, 0.146446609f, 0.301426055f, 0.5f, 0.853553391f, 1.0f}},
    {E::EaseInExpo, {0.0f, 0.00552427173f, 0.0126914437f, 0.03125f, 0.176776695f, 1.0f}},
    {E::EaseOutExpo, {0.0f, 0.823223305f, 0.923053474f, 0.96875f, 0.994475728f, 1.0f}},
    {E::EaseInOutExpo, {0.0f, 0.015625f, 0.0824692444f, 0.5f, 0.984375f, 1.0f}},
    {E::EaseInCircle, {0.0f, 0.0317541634f, 0.070968246f, 0.133974596f, 0.338562172f, 1.0f}},
    {E::EaseOutCircle, {0.0f, 0.661437828f, 0.776595133f, 0.866025404f, 0.968245837f, 1.0f}},
    {E::EaseInOutCircle, {0.0f, 0.0669872981f, 0.163696566f, 0.5f, 0.933012702f, 1.0f}},
    {E::EaseInElastic, {0.0f, -0.00552427173f, 0.0102675936f, -0.015625f, 0.0883883476f, 1.0f}},
    {E::EaseOutElastic, {0.0f, 0.911611652f, 0.991956898f, 1.015625f, 1.00552427f, 1.0f}},
    {E::EaseInOutElastic, {0.0f, 0.0119694444f, -0.0728160208f, 0.5f, 0.988030556f, 1.0f}},
    {E::EaseInBack, {0.0f, -0.0641365625f, -0.0961031703f, -0.0876975f, 0.182590312f, 1.0f}},
    {E::EaseOutBack, {0.0f, 0.817409688f, 0.999835128f, 1.0876975f, 1.06413656f, 1.0f}},
    {E::EaseInOutBack, {0.0f, -0.0996818437f, 0.0178855825f, 0.5f, 1.09968184f, 1.0f}},
    {E::EaseInBounce, {0.0f, 0.02734375f, 0.19594375f, 0.234375f, 0.52734375f, 1.0f}},
    {E::EaseOutBounce, {0.0f, 0.47265625f, 0.98280625f, 0.765625f, 0.97265625f, 1.0f}},
    {E::EaseInOutBounce, {0.0f, 0.1171875f, 0.2443875f, 0.5f, 0.8828125f, 1.0f}},
};

TEST(EasingTest, EveryTypeFollowsThePublishedEquations) {
    // The enum runs from 0 to 21, so a row lost from the table fails here instead of leaving a
    // type unchecked.
    ASSERT_EQ(std::size(kEaseCases), 22u);
    for (const EaseCase& c : kEaseCases) {
        for (std::size_t i = 0; i < kTimes.size(); ++i) {
            EXPECT_NEAR(Easing::CalculateTime(c.type, kTimes[i], kDuration), c.expected[i], 2e-6)
                << Easing::EaseTypeName(c.type) << " at t=" << kTimes[i];
        }
        // The float overload maps progress onto the range without clamping.
        EXPECT_NEAR(Easing::Ease(c.type, 1.5f, kDuration, 10.0f, 30.0f),
                    10.0f + 20.0f * c.expected[4], 5e-5)
            << Easing::EaseTypeName(c.type);
    }
}

TEST(EasingTest, EveryTypeStartsAtZeroAndEndsAtOneForAnyDuration) {
    // The expo and elastic types reach the ends only through their approximate guards.
    const float durations[] = {1.0f, 0.37f, 3.3f, 1000.0f, 1e-3f};
    // Goes through the enum by number, so a type added at the end needs this bound raised, here
    // and in the other loops of this kind.
    for (int type = 0; type <= 21; ++type) {
        for (float d : durations) {
            const E e = static_cast<E>(type);
            EXPECT_NEAR(Easing::CalculateTime(e, 0.0f, d), 0.0f, 1e-6)
                << Easing::EaseTypeName(e) << " d=" << d;
            EXPECT_NEAR(Easing::CalculateTime(e, d, d), 1.0f, 1e-6)
                << Easing::EaseTypeName(e) << " d=" << d;
        }
    }
}

TEST(EasingTest, TypeValuesOutsideTheTableAreLinear) {
    for (int type : {-1, 22, 1000}) {
        // 0.6 / 2 = 0.3, the plain ratio of time to duration.
        EXPECT_FLOAT_EQ(Easing::CalculateTime(static_cast<E>(type), 0.6f, 2.0f), 0.3f) << type;
        // 3 / 2 = 1.5: progress past the end is passed on, not held at 1.
        EXPECT_FLOAT_EQ(Easing::CalculateTime(static_cast<E>(type), 3.0f, 2.0f), 1.5f) << type;
    }
}

TEST(EasingTest, BounceTouchesOneAtEachBreakpoint) {
    // These are the ends of the four arcs, where the curve meets 1. Multiplying by the duration of
    // 4 turns progress back into a time.
    for (float p : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f, 1.0f}) {
        EXPECT_NEAR(Easing::EaseOutBounce(p * 4.0f, 4.0f), 1.0f, 1e-6) << p;
        // The in form is the out form mirrored, 1 - out(d - t), so where the out form touches 1
        // this one touches 0.
        EXPECT_NEAR(Easing::EaseInBounce(4.0f - p * 4.0f, 4.0f), 0.0f, 1e-6) << p;
    }
    // Points near both ends of each of the four arcs, so a moved breakpoint shows.
    const std::pair<float, float> arcs[] = {
        {0.2f, 0.3025f},      {0.35f, 0.92640625f}, {0.5f, 0.765625f},   {0.7f, 0.930625f},
        {0.89f, 0.97650625f}, {0.93f, 0.98893125f}, {0.95f, 0.98453125f}};
    // In the first arc 7.5625 * 0.2 * 0.2 = 0.3025. In the last, 0.95 lies 0.004545 from the
    // centre at 2.625 / 2.75, which gives 0.984375 + 0.000156 = 0.98453125.
    for (const auto& [p, expected] : arcs)
        EXPECT_NEAR(Easing::EaseOutBounce(p * 4.0f, 4.0f), expected, 1e-6) << p;
    // Between the touches the curve dips: each bounce lower than the last.
    EXPECT_NEAR(Easing::EaseOutBounce(1.5f / 2.75f, 1.0f), 0.75f, 1e-6);
    // The middles of the later arcs dip to 1 - 1/4, 1 - 1/16 and 1 - 1/64.
    EXPECT_NEAR(Easing::EaseOutBounce(2.25f / 2.75f, 1.0f), 0.9375f, 1e-6);
    EXPECT_NEAR(Easing::EaseOutBounce(2.625f / 2.75f, 1.0f), 0.984375f, 1e-6);
    // The midpoint of the in-out form belongs to its second half.
    EXPECT_FLOAT_EQ(Easing::CalculateTime(E::EaseInOutBounce, 1.5f, 3.0f), 0.5f);
}

TEST(EasingTest, OvershootPassesFloatEndsButColourAndRotationStop) {
    // Halfway through, EaseOutBack is already past its goal, at 0.25 * (1.70158 - 2.70158 * 0.5) +
    // 1 = 1.0876975.
    EXPECT_NEAR(Easing::CalculateTime(E::EaseOutBack, 0.5f, 1.0f), 1.0876975f, 1e-6);
    EXPECT_NEAR(Easing::Ease(E::EaseOutBack, 0.5f, 1.0f, 0.0f, 10.0f), 10.876975f, 1e-5);
    // Vectors overshoot like floats: 10 * 1.0876975 on the y axis.
    const Vector3 v = Easing::Ease(E::EaseOutBack, 0.5f, 1.0f, Vector3(0, 0, 0), Vector3(0, 10, 0));
    EXPECT_NEAR(v.y, 10.876975f, 1e-5);

    const Color c = Easing::Ease(E::EaseOutBack, 0.5f, 1.0f, Color(0, 0, 0, 0), Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    // EaseInBack is at -0.0877 here. Unclamped, red would be 0.5 - 0.0877 * 0.5 = 0.456, but it is
    // held at the start colour.
    const Color under =
        Easing::Ease(E::EaseInBack, 0.5f, 1.0f, Color(0.5f, 0.5f, 0.5f, 1), Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(under.r, 0.5f);

    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    const Quaternion q = Easing::Ease(E::EaseOutBack, 0.5f, 1.0f, from, to);
    // Progress of 1.0877 would turn 97.9 degrees; the rotation stops at the 90 of its target.
    EXPECT_NEAR(q.y, to.y, 1e-6);
    EXPECT_NEAR(q.w, to.w, 1e-6);
    const Quaternion mid = Easing::Ease(E::Linear, 0.5f, 1.0f, from, to);
    EXPECT_NEAR(Quaternion::Angle(mid, from), 45.0f, 1e-3);
}

// Out of range, the value under the square root goes negative, which would give NaN. The expected
// results are those of a root of 0. For EaseInCircle at p = 1.5 that is 1 - 1.5 * 1.5 = -1.25,
// taken as 0, so the ease gives 1 - 0 = 1.
TEST(EasingTest, CircleEasesStayFiniteOutsideTheirRange) {
    EXPECT_FLOAT_EQ(Easing::CalculateTime(E::EaseInCircle, 3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Easing::CalculateTime(E::EaseOutCircle, -2.0f, 2.0f), 0.0f);
    // With a root of 0 both halves of the in-out form meet at 0.5, whether the time is before the
    // start or after the end.
    EXPECT_FLOAT_EQ(Easing::CalculateTime(E::EaseInOutCircle, -1.0f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Easing::CalculateTime(E::EaseInOutCircle, 2.0f, 1.0f), 0.5f);
}

TEST(EasingTest, DurationThatIsNotPositiveHasFinished) {
    for (int type = 0; type <= 21; ++type) {
        const E e = static_cast<E>(type);
        for (float d : {0.0f, -1.0f, kNaN}) {
            EXPECT_EQ(Easing::CalculateTime(e, 0.5f, d), 1.0f) << Easing::EaseTypeName(e);
            // The time is 0, yet the end value comes back: a duration that is not positive
            // outranks the time.
            EXPECT_EQ(Easing::Ease(e, 0.0f, d, 3.0f, 7.0f), 7.0f) << Easing::EaseTypeName(e);
        }
        // 0.5 / infinity is 0, so an endless ease stays exactly at its start.
        EXPECT_EQ(Easing::CalculateTime(e, 0.5f, kInf), 0.0f) << Easing::EaseTypeName(e);
    }
    // The bounce functions are also called directly and must handle a zero duration themselves.
    // Mirroring a finished out bounce would give 1 - 1 = 0 here instead of 1.
    EXPECT_EQ(Easing::EaseInBounce(0.0f, 0.0f), 1.0f);
    EXPECT_EQ(Easing::EaseOutBounce(0.0f, 0.0f), 1.0f);
}

TEST(EasingTest, FadeMultiplierShapes) {
    struct Case {
        F fade;
        float t, d, expected;
    };
    // In is t / d and Out is 1 - t / d. InOut climbs to 1 at d / 2 and falls back, so 0.5 of 2
    // gives 0.5. An unknown fade scales by 1, like None. Without a positive duration a fade is at
    // its end value: 1 for In, 0 for Out and InOut.
    const Case cases[] = {
        {F::None, 0.3f, 1.0f, 1.0f},   {F::In, 0.0f, 2.0f, 0.0f},
        {F::In, 0.5f, 2.0f, 0.25f},    {F::In, 2.0f, 2.0f, 1.0f},
        {F::Out, 0.5f, 2.0f, 0.75f},   {F::Out, 2.0f, 2.0f, 0.0f},
        {F::InOut, 0.0f, 2.0f, 0.0f},  {F::InOut, 0.5f, 2.0f, 0.5f},
        {F::InOut, 1.0f, 2.0f, 1.0f},  {F::InOut, 1.5f, 2.0f, 0.5f},
        {F::InOut, 2.0f, 2.0f, 0.0f},  {static_cast<F>(9), 0.3f, 1.0f, 1.0f},
        {F::In, 0.3f, 0.0f, 1.0f},     {F::Out, 0.3f, 0.0f, 0.0f},
        {F::InOut, 0.3f, -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Easing::FadeMultiplier(c.fade, c.t, c.d), c.expected)
            << Easing::FadeTypeName(c.fade) << " t=" << c.t << " d=" << c.d;
    }
}

TEST(EasingTest, WaveRisesAndFallsOverEachCycle) {
    struct Case {
        E type;
        float t;
        int cycles;
        F fade;
        float expected;
    };
    // Duration 4, start 2, max 10.
    const Case cases[] = {
        {E::Linear, 0.0f, 2, F::None, 2.0f},
        {E::Linear, 0.5f, 2, F::None, 6.0f},
        {E::Linear, 1.0f, 2, F::None, 10.0f},  // d/4: the top of the first cycle
        {E::Linear, 1.5f, 2, F::None, 6.0f},
        {E::Linear, 2.0f, 2, F::None, 2.0f},  // d/2: back at the start
        {E::Linear, 3.0f, 2, F::None, 10.0f},
        {E::EaseIn, 1.5f, 2, F::None, 4.0f},   // descending half runs the ease backwards
        {E::EaseIn, 2.0f, 1, F::None, 10.0f},  // one cycle peaks at d/2
        // The fade comes from the whole wave's t and d, then scales the time.
        {E::Linear, 1.0f, 2, F::In, 4.0f},
        {E::Linear, 3.0f, 2, F::In, 8.0f},
        {E::Linear, 3.0f, 2, F::Out, 4.0f},
        {E::Linear, 2.0f, 1, F::InOut, 10.0f},
    };
    for (const Case& c : cases) {
        // Two cycles over 4 last 2 each, with a rise of 1 and a fall of 1. EaseIn at 1.5 is
        // mirrored to 0.5, eased to 0.25 and mapped to 2 + 8 * 0.25 = 4. With the In fade at 3,
        // the cycle time of 1 is scaled by 3 / 4, giving 2 + 8 * 0.75 = 8.
        EXPECT_NEAR(Easing::Wave(c.type, c.t, 4.0f, 2.0f, 10.0f, c.cycles, c.fade), c.expected,
                    1e-5)
            << Easing::EaseTypeName(c.type) << " t=" << c.t << " cycles=" << c.cycles << " "
            << Easing::FadeTypeName(c.fade);
    }

    // Progress 1.0877 at the eighth of a two-cycle wave; the colour stops at max.
    const Color c = Easing::Wave(E::EaseOutBack, 0.125f, 1.0f, Color(0, 0, 0, 1),
                                 Color(1, 0.5f, 0, 1), 2, F::None);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    const Vector3 v =
        Easing::Wave(E::Linear, 0.25f, 1.0f, Vector3(0, 0, 0), Vector3(4, 0, 0), 1, F::None);
    // One cycle over 1 rises for 0.5, so 0.25 is halfway up: 4 * 0.5 = 2.
    EXPECT_FLOAT_EQ(v.x, 2.0f);
}

TEST(EasingTest, WaveTransformTimeOrder) {
    float t = 3.5f, d = 4.0f;
    // Both arguments are changed in place: t becomes the time within a half-cycle and d the length
    // of that half-cycle. The fade must be worked out before they are overwritten.
    Easing::WaveTransformTime(t, d, 2, F::In);
    // m = 7/8 from the original values; 1.5 into the second cycle of 2, mirrored to 0.5,
    // over a half-cycle of 1, then scaled by m.
    EXPECT_FLOAT_EQ(t, 0.4375f);
    EXPECT_FLOAT_EQ(d, 1.0f);

    t = -1.0f, d = 4.0f;  // a negative time stays in the first cycle's rising half
    Easing::WaveTransformTime(t, d, 1, F::None);
    EXPECT_FLOAT_EQ(t, -1.0f);
    // One cycle over 4 has halves of 2.
    EXPECT_FLOAT_EQ(d, 2.0f);
}

TEST(EasingTest, DegenerateWavesReturnFiniteValuesQuickly) {
    struct Case {
        float t, d;
        int cycles;
        F fade;
    };
    // Durations and cycle counts of zero or less, times far too large for the duration, and an
    // infinite duration. 1e30 / 1e-30 overflows a float to infinity, so a cycle position taken
    // from that quotient would end as NaN.
    const Case cases[] = {
        {0.3f, 0.0f, 1, F::None},    {0.3f, 0.0f, 1, F::InOut}, {0.3f, 1.0f, 0, F::None},
        {0.3f, 1.0f, 0, F::In},      {0.0f, 0.0f, 0, F::Out},   {0.3f, 1.0f, -1, F::None},
        {5.0f, 1.0f, -3, F::InOut},  {1e8f, 1.0f, 1, F::None},  {1e30f, 1.0f, 3, F::None},
        {1e30f, 1e-30f, 7, F::None}, {0.3f, -2.0f, 2, F::Out},  {0.3f, kInf, 1, F::None},
    };
    // The time limit catches a wave that subtracts one cycle after another: with a time of 1e30
    // that would not end.
    const auto began = std::chrono::steady_clock::now();
    for (int type = 0; type <= 21; ++type) {
        const E e = static_cast<E>(type);
        for (const Case& c : cases) {
            const float value = Easing::Wave(e, c.t, c.d, 2.0f, 10.0f, c.cycles, c.fade);
            // Rejects NaN as well as both infinities.
            EXPECT_TRUE(std::isfinite(value))
                << Easing::EaseTypeName(e) << " t=" << c.t << " d=" << c.d << " cycles=" << c.cycles
                << " " << Easing::FadeTypeName(c.fade) << " -> " << value;
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));

    // t - d == t in single precision here, so only a remainder finds the cycle position.
    EXPECT_FLOAT_EQ(Easing::Wave(E::Linear, 1e8f, 1.0f, 2.0f, 10.0f, 1, F::None), 2.0f);
    // Floats near 2^21 are 0.25 apart, so this time is exact. The remainder is 0.25 in a cycle of
    // 1, halfway up its rise of 0.5, which gives 5.
    EXPECT_FLOAT_EQ(Easing::Wave(E::Linear, 2097152.25f, 1.0f, 0.0f, 10.0f, 1, F::None), 5.0f);
    // No cycles: an endless cycle that never leaves the start.
    EXPECT_FLOAT_EQ(Easing::Wave(E::EaseInElastic, 0.3f, 1.0f, 2.0f, 10.0f, 0, F::None), 2.0f);
    // No duration: finished, at max.
    EXPECT_FLOAT_EQ(Easing::Wave(E::Linear, 0.3f, 0.0f, 2.0f, 10.0f, 1, F::None), 10.0f);
}

TEST(EasingTest, NameTablesRoundTrip) {
    for (int type = 0; type <= 21; ++type) {
        const E e = static_cast<E>(type);
        E parsed = E::Linear;
        // An assertion that stops the test, because parsed would otherwise be compared while still
        // holding its initial value.
        ASSERT_TRUE(Easing::TryParseEaseType(Easing::EaseTypeName(e), parsed)) << type;
        EXPECT_EQ(parsed, e);
    }
    EXPECT_EQ(Easing::EaseTypeName(E::EaseInOutBounce), "EaseInOutBounce");
    EXPECT_EQ(Easing::EaseTypeName(static_cast<E>(22)), "");
    // Parsing is case sensitive, and a failed parse leaves the output as it was. The start value
    // is not the enum's zero, so a reset to zero would show.
    E untouched = E::EaseIn;
    EXPECT_FALSE(Easing::TryParseEaseType("easein", untouched));
    EXPECT_EQ(untouched, E::EaseIn);
    F fade = F::None;
    EXPECT_TRUE(Easing::TryParseFadeType("InOut", fade));
    EXPECT_EQ(fade, F::InOut);
}

}  // namespace
