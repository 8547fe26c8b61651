/*
 * Exercises the process-wide random generator through static calls, checking that sequences repeat
 * from a seed or a saved state and that results keep to their bounds. There is one shared state,
 * so each draw shifts whatever is drawn after it, and the fixture saves that state before seeding
 * and restores it afterwards. The statistical tests run from the fixture's fixed seed, so they
 * pass or fail the same way on each run of the same generator. Adding or moving a draw inside a
 * test changes the samples that follow it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/core/Random.h"
#include "platform/math/MathPrinters.h"

using platform::Random;
using platform::Vector2;
using platform::Vector3;

namespace {

// Seeds its own sequence and puts back whatever state the process had.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Random::state();
        Random::InitState(1234);
    }
    void TearDown() override { Random::state(saved_); }

private:
    Random::State saved_;
};

// Reseeds on each call, so two calls inside one comparison do not depend on the order in which
// their arguments are evaluated. It leaves the shared generator advanced by count draws.
std::vector<std::uint32_t> Draw(int seed, int count) {
    Random::InitState(seed);
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::NextUInt());
    return out;
}

TEST_F(RandomTest, SameSeedSameSequence) {
    EXPECT_EQ(Draw(42, 100), Draw(42, 100));
    EXPECT_NE(Draw(42, 100), Draw(43, 100));
    // Seeds of opposite sign must differ, so the sign may not be lost when the seed is turned into
    // state.
    EXPECT_NE(Draw(-1, 100), Draw(1, 100));

    Random::InitState(7);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(-5.0f, 5.0f));
    Random::InitState(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(-5.0f, 5.0f), first[i]);
}

TEST_F(RandomTest, SequenceIsPinnedAcrossBuilds) {
    // Recorded runs replay from a seed, so the generator and its mappings must never drift.
    Random::InitState(42);
    // A braced list is evaluated left to right, which fixes which draw lands in which slot.
    const std::vector<std::uint32_t> raw = {Random::NextUInt(), Random::NextUInt(),
                                            Random::NextUInt()};
    EXPECT_EQ(raw, (std::vector<std::uint32_t>{1776835114u, 4165204688u, 17111135u}));
    // These calls carry on from the fourth draw. Inserting, removing or reordering one shifts the
    // expected values below it.
    EXPECT_EQ(Random::Range(0, 100), 70);
    EXPECT_EQ(Random::value(), 0.650083721f);
    EXPECT_EQ(Random::insideUnitCircle(), Vector2(0.189592481f, 0.369203925f));
}

TEST_F(RandomTest, StateSavesAndRestoresTheSequence) {
    // Moves off the seeded start, so the saved state is one from the middle of a sequence.
    for (int i = 0; i < 5; ++i) Random::value();
    const Random::State saved = Random::state();
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 1000));
    Random::state(saved);
    EXPECT_EQ(Random::state(), saved);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 1000), first[i]);

    // An all-zero state would be stuck at zero for ever.
    Random::state(Random::State{});
    // One zero is a legal output, so three draws are combined: the result is zero only if all
    // three are.
    EXPECT_NE(Random::NextUInt() | Random::NextUInt() | Random::NextUInt(), 0u);
}

TEST_F(RandomTest, IntRangeExcludesTheMaximum) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);  // every value in [-3, 4) turns up

    // Reversed bounds give (max, min].
    seen.clear();
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(5, 2);
        ASSERT_GT(v, 2);
        ASSERT_LE(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));

    EXPECT_EQ(Random::Range(9, 9), 9);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::Range(0, 1), 0);
    // The widest range must not overflow.
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // The width here is 2^32 - 1, which does not fit in an int. Seeing both signs shows the
        // draws are not stuck in one half.
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST_F(RandomTest, FloatRangesIncludeBothEnds) {
    double sum = 0.0;
    // Each starts at the opposite end, so the samples pull them apart.
    float lo = 1.0f, hi = 0.0f;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The mean of 20000 even draws has a standard deviation near 0.002, so 0.01 leaves about five
    // of them.
    EXPECT_NEAR(sum / n, 0.5, 0.01);
    // About 20 of the 20000 samples should fall in each outer thousandth.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);

    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Range(0.1f, 0.3f);  // ends that do not add up exactly in float
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.3f);
        const float r = Random::Range(10.0f, -10.0f);
        ASSERT_GE(r, -10.0f);
        ASSERT_LE(r, 10.0f);
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    const float mixed = Random::Range(0, 1.5f);  // int and float pick the float range
    EXPECT_GE(mixed, 0.0f);
    EXPECT_LE(mixed, 1.5f);
}

TEST_F(RandomTest, GeometricSamples) {
    Vector2 circleSum;
    Vector3 sphereSum;
    float farthest = 0.0f;
    const int n = 5000;
    for (int i = 0; i < n; ++i) {
        const Vector2 c = Random::insideUnitCircle();
        ASSERT_LE(c.sqrMagnitude(), 1.0f);
        farthest = std::max(farthest, c.magnitude());
        circleSum += c;
        const Vector3 s = Random::insideUnitSphere();
        ASSERT_LE(s.sqrMagnitude(), 1.0f);
        sphereSum += s;
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-6f);
        const platform::Quaternion q = Random::rotation();
        ASSERT_NEAR(platform::Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // With points even by area, 1 - 0.99^2, or about 2 percent, lie beyond 0.99: some 100 of 5000.
    EXPECT_GT(farthest, 0.99f);
    // Evenly spread points cancel out, so the mean sits near the origin; a sampler leaning to one
    // side would not.
    EXPECT_LT((circleSum / static_cast<float>(n)).magnitude(), 0.05f);
    EXPECT_LT((sphereSum / static_cast<float>(n)).magnitude(), 0.05f);

    // Rotations spread over the whole sphere of directions.
    Vector3 forwardSum;
    for (int i = 0; i < n; ++i) forwardSum += Random::rotation() * Vector3::forward();
    EXPECT_LT((forwardSum / static_cast<float>(n)).magnitude(), 0.05f);
}

TEST_F(RandomTest, ColorHsvStaysInItsRanges) {
    for (int i = 0; i < 500; ++i) {
        const platform::Color c = Random::ColorHSV(0.0f, 1.0f, 0.5f, 1.0f, 0.2f, 0.8f);
        float h, s, v;
        platform::Color::RGBToHSV(c, h, s, v);
        // The colour went through RGB and back, so the bounds allow a little rounding. Saturation
        // needs no upper check because its range ends at 1.
        ASSERT_GE(s, 0.5f - 1e-5f);
        ASSERT_GE(v, 0.2f - 1e-5f);
        ASSERT_LE(v, 0.8f + 1e-5f);
        ASSERT_EQ(c.a, 1.0f);
    }
    // Collapsing all three ranges leaves one possible result: hue 0 at full saturation and value.
    EXPECT_EQ(Random::ColorHSV(0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f), platform::Color::red());
    const platform::Color translucent =
        Random::ColorHSV(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.2f, 0.4f);
    EXPECT_GE(translucent.a, 0.2f);
    EXPECT_LE(translucent.a, 0.4f);
}

}  // namespace
