/*
 * Compares the numeric and geometric helpers with values worked out by hand, often as tables of
 * cases whose inputs SCOPED_TRACE adds to a failure. Plain tests cover the pure functions, while
 * those that need the frame time or a live Transform use MathHelperEngineTest. Helpers that write
 * results through references are often given odd starting values, so that an output left unwritten
 * shows up. Angles need attention throughout: some functions work in degrees and others in
 * radians, where TAU is a full turn. The last tests cover the linear equation solver and its
 * choice of pivots.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/MathHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/math/MathPrinters.h"
#include "support/EngineFixture.h"

using platform::Bounds;
using platform::Plane;
using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;
using MH = MathHelper;

namespace {

// The tolerance applies to each component separately, not to the distance between the vectors. On
// failure the complete vector is printed, which helps to spot swapped axes.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString(6);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString(6);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString(6);
}

void ExpectNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString(6);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString(6);
}

}  // namespace

// ---- Rounding ----

TEST(MathHelperTest, FloatRoundingGoesAwayFromZeroAndSurvivesLargeValues) {
    struct Case {
        float n;
        int places;
        float expected;
    };
    // Halves move away from zero: -1.235 at 2 places is -123.5 when scaled, which rounds to -124
    // and gives -1.24.
    for (const Case& c : std::vector<Case>{
             {2.5f, 0, 3.0f},
             {-2.5f, 0, -3.0f},
             {1.23456f, 2, 1.23f},
             {-1.235f, 2, -1.24f},
             {0.0f, 3, 0.0f},
             {123.456789f, 9, 123.456789f},
             // Past 2^31 an integer truncation would wrap; the float one stays right.
             {3e9f, 0, 3e9f},
             {-5e9f, 0, -5e9f},
             {1e10f, 1, 1e10f},
         }) {
        SCOPED_TRACE(std::to_string(c.n) + " to " + std::to_string(c.places));
        EXPECT_FLOAT_EQ(MH::RoundToPrecision(c.n, c.places), c.expected);
    }
    // NaN passes through the rounding. It never compares equal, even to itself, so it needs isnan
    // instead of an equality check.
    EXPECT_TRUE(std::isnan(MH::RoundToPrecision(std::nanf(""), 2)));
    // The table above uses up to 9 places; -1 and 10 lie just outside the accepted range and
    // throw.
    EXPECT_THROW(MH::RoundToPrecision(1.0f, -1), std::out_of_range);
    EXPECT_THROW(MH::RoundToPrecision(1.0f, 10), std::out_of_range);
    ExpectNear(MH::RoundVector3ToPrecision({1.26f, -0.5f, 7.0f}, 1), {1.3f, -0.5f, 7.0f});
}

TEST(MathHelperTest, DoubleRoundingGoesToEven) {
    struct Case {
        double n;
        int places;
        double expected;
    };
    // 2.5, 0.125 and 0.375 are exact in binary, so they are true halves after scaling: 12.5 goes
    // down to 12 and 37.5 goes up to 38, the even neighbour each time. The float overload would
    // take 2.5 to 3 instead.
    for (const Case& c : std::vector<Case>{
             {2.5, 0, 2.0},
             {3.5, 0, 4.0},
             {-2.5, 0, -2.0},
             {0.125, 2, 0.12},
             {0.375, 2, 0.38},
             {1.23456, 3, 1.235},
             {1e17 + 0.5, 0, 1e17 + 0.5},  // no rounding from 1e16 on
         }) {
        SCOPED_TRACE(std::to_string(c.n));
        EXPECT_DOUBLE_EQ(MH::RoundToPrecision(c.n, c.places), c.expected);
    }
    EXPECT_THROW(MH::RoundToPrecision(1.0, 16), std::out_of_range);
}

// ---- Wrapping and ranges ----

TEST(MathHelperTest, WrapKeepsValuesInTheHalfOpenRange) {
    struct Case {
        float val, min, max, expected;
    };
    // Whole range widths are added or removed until the value lies in [min, max): 725 - 2 * 360 =
    // 5, and -370 + 360 = -10. The maximum itself wraps to the minimum.
    for (const Case& c : std::vector<Case>{{-1, 0, 360, 359},
                                           {360, 0, 360, 0},
                                           {725, 0, 360, 5},
                                           {-370, -180, 180, -10},
                                           {0.5f, 0, 1, 0.5f}}) {
        SCOPED_TRACE(c.val);
        EXPECT_FLOAT_EQ(MH::Wrap(c.val, c.min, c.max), c.expected);
    }
    EXPECT_EQ(MH::Wrap(-1, 0, 5), 4);
    EXPECT_EQ(MH::Wrap(5, 0, 5), 0);
    EXPECT_EQ(MH::Wrap(12, 10, 13), 12);
    // INT_MIN leaves the remainder -2 when divided by 7, and adding 7 brings it into the range as
    // 5.
    EXPECT_EQ(MH::Wrap(INT_MIN, 0, 7), 5);
    // The width of this range does not fit in an int, so the calculation needs a wider type.
    // INT_MAX is the excluded upper end and therefore wraps to INT_MIN.
    EXPECT_EQ(MH::Wrap(INT_MAX, INT_MIN, INT_MAX), INT_MIN);
    // An empty range contains no value that could be returned.
    EXPECT_THROW(MH::Wrap(3, 2, 2), std::invalid_argument);
    EXPECT_FLOAT_EQ(MH::Wrap01(-0.25f), 0.75f);
    EXPECT_FLOAT_EQ(MH::Wrap01(1.25f), 0.25f);
    // The angles are wrapped into [-180, 180), so 180 and 540 both become -180, and -190 becomes
    // 170.
    ExpectNear(MH::WrapAngles({180, -190, 540}), {-180, 170, -180});
    ExpectNear(MH::WrapAngles({-180, 179, 0}), {-180, 179, 0});
}

TEST(MathHelperTest, RangeAndSignTestsLeaveZeroOnNeitherSide) {
    EXPECT_TRUE(MH::IsInOpenRange(0.5f, 0, 1));
    EXPECT_FALSE(MH::IsInOpenRange(1, 0, 1));
    EXPECT_TRUE(MH::IsInClosedRange(1, 0, 1));
    EXPECT_FALSE(MH::IsBetween01(0));
    EXPECT_FALSE(MH::SameSideOfZero(0, 1));
    EXPECT_TRUE(MH::SameSideOfZero(-1, -2));
    EXPECT_FALSE(MH::OppositeSidesOfZero(0, -1));
    EXPECT_TRUE(MH::OppositeSidesOfZero(2, -1));
    // The distance between the points is exactly 5 (a 3-4-5 triangle), and a tolerance equal to
    // the distance still passes.
    EXPECT_TRUE(MH::ApproxEquals(Vector3(3, 4, 0), Vector3::zero(), 5.0f));
    EXPECT_FALSE(MH::ApproxEquals(Vector3(3, 4, 0), Vector3::zero(), 4.99f));
    // The arguments are two points and a position: (0, 10), (2, 20) and x = 3. The line rises by 5
    // per unit, so it reaches 10 + 3 * 5 = 25 beyond the second point.
    EXPECT_FLOAT_EQ(MH::Lerp(0.0f, 10.0f, 2.0f, 20.0f, 3.0f), 25.0f);  // unclamped
    ExpectNear(MH::LerpVector3(1, {0, 0, 0}, 3, {2, 4, 6}, 2), {1, 2, 3});
}

// ---- Smoothing ----

TEST(MathHelperTest, LambdaApproachHalvesTheDistanceEveryHalfLife) {
    // A half-life of zero or less jumps straight to the target, which avoids a division by zero.
    EXPECT_FLOAT_EQ(MH::LambdaApproach(0.0f, 10.0f, 0.0f, 0.016f), 10.0f);
    EXPECT_FLOAT_EQ(MH::LambdaApproach(0.0f, 10.0f, -1.0f, 0.016f), 10.0f);
    EXPECT_FLOAT_EQ(MH::LambdaApproach(0.0f, 10.0f, 0.5f, 0.5f), 5.0f);
    // The result is the part lost, not the part left: 8 * (1 - 2^-2) = 6 after two half-lives. The
    // form with two arguments gives the fraction, which is 1 for a half-life of zero.
    EXPECT_FLOAT_EQ(MH::LambdaDecay(8.0f, 1.0f, 2.0f), 6.0f);
    EXPECT_FLOAT_EQ(MH::LambdaDecay(0.0f, 2.0f), 1.0f);

    // Two half frames land where one whole frame does.
    const float lambda = 0.3f, dt = 0.05f;
    // The remaining distance shrinks by 2^(-dt / lambda), and two factors for dt / 2 multiply to
    // the one for dt. This makes the motion independent of the frame rate.
    const float once = MH::LambdaApproach(2.0f, 9.0f, lambda, dt);
    const float twice =
        MH::LambdaApproach(MH::LambdaApproach(2.0f, 9.0f, lambda, dt / 2), 9.0f, lambda, dt / 2);
    EXPECT_NEAR(once, twice, 1e-5f);
    const Vector3 from(1, 2, 3), to(-4, 0, 8);
    ExpectNear(
        MH::LambdaApproach(from, to, lambda, dt),
        MH::LambdaApproach(MH::LambdaApproach(from, to, lambda, dt / 2), to, lambda, dt / 2));
}

TEST(MathHelperTest, QuaternionApproachTakesTheShortWay) {
    const Quaternion quarter = Quaternion::AngleAxis(90, Vector3::up());
    const Quaternion flipped(-quarter.x, -quarter.y, -quarter.z, -quarter.w);  // same rotation
    // A quaternion and its negation describe the same rotation, but blending towards the negated
    // one without a sign change would turn the long way round. The time step equals the half-life,
    // so half of the 90 degrees is covered.
    const Quaternion half = MH::LambdaApproach(Quaternion::identity(), flipped, 1.0f, 1.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), half), 45.0f, 1e-3f);
    const Quaternion reached = MH::LambdaApproach(Quaternion::identity(), flipped, 0.0f, 1.0f);
    EXPECT_NEAR(Quaternion::Angle(reached, quarter), 0.0f, 1e-2f);
}

TEST(MathHelperTest, EaseTowardsIsAFirstOrderStepThatCanOvershoot) {
    EXPECT_FLOAT_EQ(MH::HalfToPowerApprox(1.0f), 1.0f - 0.6852006f);
    EXPECT_FLOAT_EQ(MH::EaseTowards(0.0f, 1.0f, 1.0f, 0.5f), 0.6852006f * 0.5f);
    EXPECT_GT(MH::EaseTowards(0.0f, 1.0f, 1.0f, 2.0f), 1.0f);  // dt / lambda past 1.46
    float value = 10.0f;
    // The pointer form updates the value in place and takes the same step: x is 0.5, so the value
    // falls by 10 * 0.6852006 * 0.5.
    MH::EaseTowards(&value, 0.0f, 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(value, 10.0f - 10.0f * 0.6852006f * 0.5f);
}

TEST(MathHelperTest, StepSpringMovesAndReportsTheEnergyChange) {
    float pos = 1.0f, vel = 0.0f;
    // The acceleration is -2 * 1 = -2, so the velocity reaches -0.2 after 0.1. The position moves
    // by half of a * dt * dt, which is -0.01. The energy goes from 1 to 1.0001, and the small
    // difference is the return value.
    const float change = MH::StepSpring(pos, vel, 2.0f, 0.0f, 0.0f, 1.0f, 0.1f);
    EXPECT_FLOAT_EQ(pos, 0.99f);
    EXPECT_FLOAT_EQ(vel, -0.2f);
    EXPECT_NEAR(change, 0.5f * (2.0f * 0.99f * 0.99f + 0.04f) - 1.0f, 1e-6f);
}

class MathHelperEngineTest : public EngineTest {};

TEST_F(MathHelperEngineTest, OmittedTimeStepIsTheFrameTime) {
    Frames(1);
    const float dt = platform::Time::deltaTime();
    // A frame has to pass first to give a time step. With a step of 0 both sides of the
    // comparisons below would be 0 and would prove nothing, hence the ASSERT.
    ASSERT_GT(dt, 0.0f);
    EXPECT_FLOAT_EQ(MH::LambdaApproach(0.0f, 1.0f, 0.2f), MH::LambdaApproach(0.0f, 1.0f, 0.2f, dt));
    EXPECT_FLOAT_EQ(MH::EaseTowards(0.0f, 1.0f, 0.2f), MH::EaseTowards(0.0f, 1.0f, 0.2f, dt));
}

// ---- Vectors and angles ----

TEST(MathHelperTest, PerpendicularsPickTheirReferenceAxis) {
    struct Case {
        Vector3 a, expected;
    };
    // Each expected vector is the normalised cross product of a coordinate axis with the input.
    // For (2, -3, 1) the x axis gives (0, -1, -3); for (1, 0, 1) the y axis gives (1, 0, -1). A
    // reference axis parallel to the input would give zero, so the axis has to depend on the
    // input.
    for (const Case& c : std::vector<Case>{{{1, 0, 0}, {0, 1, 0}},
                                           {{0, 1, 0}, {0, 0, 1}},
                                           {{0, 0, 1}, {1, 0, 0}},
                                           {{1, 0, 1}, Vector3(1, 0, -1).normalized()},
                                           {{2, -3, 1}, Vector3(0, -1, -3).normalized()}}) {
        const Vector3 perp = MH::GeneratePerpVector3(c.a);
        ExpectNear(perp, c.expected);
        EXPECT_NEAR(Vector3::Dot(perp, c.a), 0.0f, 1e-5f);
    }
}

TEST(MathHelperTest, VectorMaps) {
    ExpectNear(MH::ProjectVector3({2, 3, 4}, {0, 1, 0}), {0, 3, 0});
    // Clipping removes the part that projecting keeps, so the two results add up to the input (2,
    // 3, 4).
    ExpectNear(MH::ClipVector3({2, 3, 4}, {0, 1, 0}), {2, 0, 4});
    ExpectNear(MH::RotateVector2({1, 0}, MH::TAU / 4), {0, 1});
    // Extents are sizes and stay positive: a quarter turn swaps the two values without giving
    // either a minus sign.
    ExpectNear(MH::RotateExtents2({2, 1}, MH::TAU / 4), {1, 2});
    EXPECT_FLOAT_EQ(MH::Vector2Cross({1, 0}, {0, 1}), 1.0f);
    ExpectNear(MH::Vector2Perp({1, 2}), {-2, 1});
    ExpectNear(MH::TripleProduct({1, 0, 0}, {0, 1, 0}, {1, 0, 0}), {0, 1, 0});
    // The input is a surface normal, and the result is the direction within that surface that
    // climbs most steeply.
    ExpectNear(MH::GetUphillVector(Vector3(1, 1, 0).normalized()), Vector3(-1, 1, 0).normalized());
    // Absolute products are added: 1 * 1 + 2 * 0.5 + 3 * 0 = 2, so the minus sign in the direction
    // has no effect.
    EXPECT_FLOAT_EQ(MH::ExtentInDirection(Vector3(1, 2, 3), Vector3(-1, 0.5f, 0)), 2.0f);
    // Rotating about the axis keeps the axis component and turns the rest.
    const Vector3 turned = MH::RotateVector3({1, 0, 0}, {0, 1, 0}, MH::TAU / 4);
    EXPECT_NEAR(turned.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 0.0f, 1e-6f);
    // The check covers the size of z and leaves the direction of the turn open.
    EXPECT_NEAR(std::fabs(turned.z), 1.0f, 1e-5f);
}

TEST(MathHelperTest, RandomOnUnitCircleUsesOneValueAsRadians) {
    platform::Random::InitState(11);
    const float r = platform::Random::value();
    // Seeding again with the same number replays the sequence, so r is the very value that the
    // function draws.
    platform::Random::InitState(11);
    const Vector3 p = MH::RandomOnUnitCircle();
    ExpectNear(p, {std::sin(360.0f * r), std::cos(360.0f * r), 0.0f});
    EXPECT_NEAR(p.magnitude(), 1.0f, 1e-5f);
}

TEST(MathHelperTest, AnglesAndAxes) {
    // Left-handed: turning x towards z is negative about up.
    EXPECT_NEAR(MH::GetAngle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90.0f, 1e-4f);
    // This function returns degrees, with a sign that depends on the reference axis; swapping the
    // two vectors flips it. GetAxisAndAngle below returns radians.
    EXPECT_NEAR(MH::GetAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);

    Vector3 axis;
    // Parallel vectors do not determine a rotation axis, so the x axis is returned with angle 0.
    // The lengths 2 and 5 play no part.
    EXPECT_FLOAT_EQ(MH::GetAxisAndAngle({0, 0, 2}, {0, 0, 5}, axis), 0.0f);
    ExpectNear(axis, {1, 0, 0});
    EXPECT_NEAR(MH::GetAxisAndAngle({2, 0, 0}, {0, 3, 0}, axis), MH::TAU / 4, 1e-5f);
    ExpectNear(axis, {0, 0, 1});

    float angle = -1;
    // The identity rotation has no axis of its own and falls back to the x axis in the same way.
    MH::QuaternionToAxisAngleRad(Quaternion::identity(), axis, angle);
    EXPECT_FLOAT_EQ(angle, 0.0f);
    ExpectNear(axis, {1, 0, 0});
    MH::QuaternionToAxisAngleRad(Quaternion::AngleAxis(90, Vector3::up()), axis, angle);
    EXPECT_NEAR(angle, MH::TAU / 4, 1e-5f);
    ExpectNear(axis, {0, 1, 0});

    Vector3 right, up, forward;
    MH::GetAxesFromQuaternion(Quaternion::AngleAxis(90, Vector3::up()), right, up, forward);
    // Turning 90 degrees about up carries forward to +x and right to -z, in line with the
    // left-handed convention above.
    ExpectNear(right, {0, 0, -1});
    ExpectNear(up, {0, 1, 0});
    ExpectNear(forward, {1, 0, 0});
    // The corner takes its signs from the direction, and a component of 0 counts as positive: (1,
    // -1, 0) gives (1, -1, 1).
    ExpectNear(MH::GetBoxMaxCorner(Quaternion::identity(), {1, -1, 0}), {1, -1, 1});

    const Quaternion a = Quaternion::AngleAxis(30, Vector3::up());
    const Quaternion b = Quaternion::AngleAxis(75, Vector3::up());
    // The relative rotation is applied on the right, so a times the result gives b. Quaternion
    // products do not commute, so the order matters.
    EXPECT_NEAR(Quaternion::Angle(a * MH::GetRelativeQuaternion(a, b), b), 0.0f, 1e-2f);
}

// ---- Transforms, bounds and planes ----

TEST(MathHelperTest, SimpleTransformBoundsAndTheirInverse) {
    const SimpleTransform tm({5, 0, 0}, Quaternion::AngleAxis(90, Vector3::up()));
    const Bounds box({1, 0, 0}, {2, 4, 6});  // extents (1, 2, 3)
    // The quarter turn about up takes the centre (1, 0, 0) to (0, 0, -1), and adding the position
    // gives (5, 0, -1). The x and z extents change places.
    const Bounds moved = MH::TransformBounds(tm, box);
    ExpectNear(moved.center(), {5, 0, -1});
    ExpectNear(moved.extents(), {3, 2, 1});
    // The round trip returns the same extents because a quarter turn maps axes onto axes. At other
    // angles an enclosing axis-aligned box would grow.
    const Bounds back = MH::InverseTransformBounds(tm, moved);
    ExpectNear(back.center(), box.center());
    ExpectNear(back.extents(), box.extents());

    const platform::Matrix4x4 scaled =
        platform::Matrix4x4::TRS({0, 1, 0}, Quaternion::identity(), {2, 2, 2});
    // Scaling by 2 doubles the centre and the extents, but the translation of 1 along y is added
    // to the centre unscaled.
    const Bounds big = MH::TransformBounds(scaled, box);
    ExpectNear(big.center(), {2, 1, 0});
    ExpectNear(big.extents(), {2, 4, 6});

    Vector3 posR, invPos;
    Quaternion rotR, invRot;
    MH::InvertTransform(tm.position(), tm.rotation(), invPos, invRot);
    // Combining a transform with its inverse must give zero position and no rotation.
    MH::CombineTransforms(tm.position(), tm.rotation(), invPos, invRot, posR, rotR);
    ExpectNear(posR, Vector3::zero());
    EXPECT_NEAR(Quaternion::Angle(rotR, Quaternion::identity()), 0.0f, 1e-2f);
}

TEST_F(MathHelperEngineTest, EngineTransformMappingsAgreeWithSimpleTransform) {
    platform::GameObject* go = platform::GameObject::Create("tm");
    go->transform()->position({1, 2, 3});
    // A rotation about three axes at once, so that a mix-up of axes or signs cannot go unnoticed.
    go->transform()->rotation(Quaternion::Euler(10, 70, -20));
    const platform::Transform& tm = *go->transform();
    const Vector3 extents(1, 2, 3);
    ExpectNear(MH::TransformExtents(tm, extents),
               MH::TransformExtents(SimpleTransform(tm), extents));
    ExpectNear(MH::InverseTransformExtents(tm, extents),
               MH::InverseTransformExtents(SimpleTransform(tm), extents));
    const Bounds box({1, 1, 1}, {2, 2, 2});
    ExpectNear(MH::TransformBounds(tm, box).center(),
               MH::TransformBounds(SimpleTransform(tm), box).center());
    // The centre alone is compared after the round trip: with this tilted rotation the enclosing
    // box is larger than the original.
    ExpectNear(MH::InverseTransformBounds(tm, MH::TransformBounds(tm, box)).center(), box.center(),
               1e-4f);
}

TEST_F(MathHelperEngineTest, PlanesFollowTheTransformBothWays) {
    platform::GameObject* go = platform::GameObject::Create("tm");
    // Points p on the plane satisfy dot(normal, p) + distance = 0, so a distance of -1 with the
    // normal up means y = 1.
    const Plane floor(Vector3::up(), -1.0f);  // y = 1

    const Plane same = MH::TransformPlane(go->transform(), floor);  // identity transform
    ExpectNear(same.normal(), floor.normal());
    EXPECT_NEAR(same.distance(), floor.distance(), 1e-6f);
    // Without a transform the plane is returned as it was, as if the transform were the identity.
    EXPECT_NEAR(MH::TransformPlane(nullptr, floor).distance(), -1.0f, 1e-6f);

    go->transform()->position({0, 2, 0});
    const Plane raised = MH::TransformPlane(go->transform(), floor);  // y = 3
    ExpectNear(raised.normal(), Vector3::up());
    EXPECT_NEAR(raised.distance(), -3.0f, 1e-5f);

    go->transform()->rotation(Quaternion::AngleAxis(90, Vector3::forward()));
    const Plane turned = MH::TransformPlane(go->transform(), floor);
    // The local point (5, 1, -2) has y = 1 and so lies on the floor plane. Its transformed image
    // must therefore lie on the transformed plane, whatever the rotation.
    EXPECT_NEAR(turned.GetDistanceToPoint(go->transform()->TransformPoint({5, 1, -2})), 0.0f,
                1e-4f);
    const Plane back = MH::InverseTransformPlane(go->transform(), turned);
    ExpectNear(back.normal(), floor.normal());
    EXPECT_NEAR(back.distance(), floor.distance(), 1e-4f);
}

// ---- Lines and roots ----

TEST(MathHelperTest, ClosestPointsAndIntersections) {
    float a = -1, b = -1;
    // The outputs are positions along the two lines in units of their directions. The second line
    // starts at z = 5 and runs along z, so it has to go back by 5 to come closest to the x axis.
    EXPECT_TRUE(MH::ClosestPointOnLines({0, 0, 0}, {1, 0, 0}, {0, 1, 5}, {0, 0, 1}, a, b));
    EXPECT_NEAR(a, 0.0f, 1e-6f);
    EXPECT_NEAR(b, -5.0f, 1e-5f);
    EXPECT_TRUE(MH::ClosestPointOnLines({0, 0, 0}, {1, 0, 0}, {3, 1, 5}, {0, 0, 1}, a, b));
    EXPECT_NEAR(a, 3.0f, 1e-5f);
    // Parallel lines have no single closest pair, so the result is false and both outputs are set
    // to 0.
    EXPECT_FALSE(MH::ClosestPointOnLines({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, a, b));
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);

    // Both lines reach (1, 1): (0, 0) + 1 * (1, 1) and (2, 0) + 1 * (-1, 1).
    EXPECT_TRUE(MH::IntersectionOfLines({0, 0}, {1, 1}, {2, 0}, {-1, 1}, a, b));
    EXPECT_NEAR(a, 1.0f, 1e-6f);
    EXPECT_NEAR(b, 1.0f, 1e-6f);
    EXPECT_FALSE(MH::IntersectionOfLines({0, 0}, {1, 2}, {1, 0}, {2, 4}, a, b));
    EXPECT_EQ(a, 0.0f);

    EXPECT_FALSE(MH::ClosestPointOnLine({1, 1, 1}, {0, 0, 0}, Vector3::zero(), b));
    EXPECT_EQ(b, 0.0f);
    // The position is measured in lengths of the direction vector: x = 3 along (2, 0, 0) is 1.5.
    // Unlike the segment versions below, it is not limited to the range from 0 to 1.
    EXPECT_TRUE(MH::ClosestPointOnLine({3, 1, 0}, {0, 0, 0}, {2, 0, 0}, b));
    EXPECT_FLOAT_EQ(b, 1.5f);

    struct SegCase {
        Vector2 point, expected;
    };
    for (const SegCase& c : std::vector<SegCase>{{{5, 1}, {2, 0}},   // beyond the end
                                                 {{-3, 4}, {0, 0}},  // before the start
                                                 {{0.5f, 7}, {0.5f, 0}}}) {
        ExpectNear(MH::ClosestPointOnLineSegment2D(c.point, {0, 0}, {2, 0}), c.expected);
        ExpectNear(MH::ClosestPointOnLineSegment(c.point, Vector3(0, 0, 0), Vector3(2, 0, 0)),
                   Vector3(c.expected));
    }
    // A segment with equal ends has length zero, and its one point is the answer. Without a guard
    // the division by its squared length would produce NaN.
    ExpectNear(MH::ClosestPointOnLineSegment({4, 4, 4}, {1, 1, 1}, {1, 1, 1}), {1, 1, 1});
}

TEST(MathHelperTest, QuadraticRoots) {
    float r1 = -1, r2 = -1;
    // A leading coefficient of 0 counts as unsolvable, and the roots are set to 0 instead of
    // keeping their old values.
    EXPECT_FALSE(MH::SolveQuadratic(0, 2, 1, r1, r2));
    EXPECT_EQ(r1, 0.0f);
    EXPECT_EQ(r2, 0.0f);
    EXPECT_FALSE(MH::SolveQuadratic(1, 0, 1, r1, r2));
    EXPECT_TRUE(MH::SolveQuadratic(2, -4, 2, r1, r2));  // D = 0
    EXPECT_FLOAT_EQ(r1, 1.0f);
    EXPECT_FLOAT_EQ(r2, 1.0f);
    // The discriminant is 9 - 8 = 1, so the roots are (3 - 1) / 2 and (3 + 1) / 2, with the
    // smaller one first.
    EXPECT_TRUE(MH::SolveQuadratic(1, -3, 2, r1, r2));
    EXPECT_FLOAT_EQ(r1, 1.0f);
    EXPECT_FLOAT_EQ(r2, 2.0f);
}

TEST(MathHelperTest, ConnectingTangentChoosesTheLeftCandidate) {
    Vector2 n(9, 9);
    // Circles with the same centre and different radii have no common tangent. The result is
    // false, and the normal is overwritten with zero.
    EXPECT_FALSE(MH::FindConnectingTangent({1, 1}, 2, {1, 1}, 1, n));
    ExpectNear(n, {0, 0});
    // With equal radii the tangent runs parallel to the line of centres. For D = (4, 0) the normal
    // is the unit vector to the left of D, which is (0, 1).
    EXPECT_TRUE(MH::FindConnectingTangent({0, 0}, 1, {4, 0}, 1, n));
    ExpectNear(n, {0, 1});
    EXPECT_TRUE(MH::FindConnectingTangent({0, 0}, 1, {0, 4}, 1, n));  // the |D.y| > |D.x| branch
    ExpectNear(n, {-1, 0});
    // D is (10, 0), dr is 2 - 1 = 1 and h is sqrt(100 - 1), so the normal is about (0.1, 0.995).
    // It tilts because the radii differ.
    EXPECT_TRUE(MH::FindConnectingTangent({0, 0}, 2, {10, 0}, 1, n));
    ExpectNear(n, Vector2(10, 10 * std::sqrt(99.0f)) / 100.0f);  // (dr D + h perp(D)) / |D|^2
    EXPECT_NEAR(n.magnitude(), 1.0f, 1e-5f);
}

// ---- Turning circles ----

TEST(MathHelperTest, TurningCircleGuards) {
    // Straight ahead the radius is infinite: the speed uses 10000 and the arc is infinite.
    const Vector3 origin(0, 0, 0), ahead(0, 0, 10);
    EXPECT_TRUE(std::isinf(MH::GetCircleRadius(origin, Quaternion::identity(), ahead)));
    EXPECT_TRUE(std::isinf(MH::GetArcDistance(origin, Quaternion::identity(), ahead)));
    // An infinite radius is replaced by 10000 before the square root, so the speed stays finite.
    EXPECT_FLOAT_EQ(MH::GetMaxSpeed(std::numeric_limits<float>::infinity(), 0.5f, 9.8f),
                    std::sqrt(10000.0f * 0.5f * 9.8f));
    EXPECT_FLOAT_EQ(MH::GetMaxSpeed(origin, Quaternion::identity(), ahead, 3, 0.5f, 2, 9.8f),
                    std::sqrt(10000.0f * 0.5f * 9.8f));
    // With this tiny friction value the formula gives about 0.01, and the result is raised to 1.
    EXPECT_FLOAT_EQ(MH::GetMaxSpeed(origin, Quaternion::identity(), ahead, 0, 1e-9f, 2, 9.8f),
                    1.0f);  // the floor
    // The radius is the squared speed divided by friction times gravity: 100 / (0.5 * 10) = 20.
    // Gravity may be given with either sign.
    EXPECT_FLOAT_EQ(MH::GetCircleRadius(10, 0.5f, -10), 20.0f);
}

// ---- Diagnostics ----

TEST(MathHelperTest, CheckNanNamesTheBadComponent) {
    platform::LogCapture log;
    MH::CheckNan(1.0f, "fine");
    MH::CheckNan(Vector3(1, 2, 3), "fine");
    EXPECT_TRUE(log.Lines().empty());
    // Infinity is reported as well, under the same "NaN" text. For vectors the message names the
    // component before the caller's label.
    MH::CheckNan(std::numeric_limits<float>::infinity(), "speed");
    MH::CheckNan(Vector3(0, std::nanf(""), 0), "pos");
    MH::CheckNan(Vector2(std::nanf(""), 0), "uv");
    EXPECT_EQ(log.Messages(platform::LogType::Error),
              (std::vector<std::string>{"NaN: speed", "NaN: vec.y: pos", "NaN: vec.x: uv"}));
}

// ---- Solver ----

TEST(SimEqSolverTest, SolvesWithRowAndColumnPivots) {
    // Solution (1, -2, 3); the largest element (8) sits at row 1, column 2.
    const MH::SimEqSolver::Matrix m{{0, 1, 2, 4}, {1, 0, 8, 25}, {4, -1, 0, 6}};
    MH::SimEqSolver solver;
    // FindPivot works on the matrix stored by Initialise, so that call has to come first. The last
    // column holds the right-hand sides and is left out of the search; otherwise 25 would win over
    // 8.
    solver.Initialise(m);
    solver.FindPivot(0);
    EXPECT_EQ(solver._pPivotRow(), 1);
    EXPECT_EQ(solver._pPivotColumn(), 2);
    EXPECT_EQ(solver._pPivotValue(), 8.0f);

    // Solve loads the matrix itself, so the earlier Initialise and FindPivot calls do not affect
    // it. Column pivots change the order of the unknowns during the work, and the result must be
    // back in the caller's order: 1, -2, 3.
    const std::vector<float>* x = solver.Solve(m);
    ASSERT_NE(x, nullptr);
    ASSERT_EQ(x->size(), 3u);
    EXPECT_NEAR((*x)[0], 1.0f, 1e-5f);
    EXPECT_NEAR((*x)[1], -2.0f, 1e-5f);
    EXPECT_NEAR((*x)[2], 3.0f, 1e-5f);
    EXPECT_EQ(m[1][2], 8.0f);  // the caller's matrix is untouched

    // The result is the solver's own array: the next solve overwrites it.
    const std::vector<float>* y = solver.Solve({{2, 0, 0, 2}, {0, 4, 0, 8}, {0, 0, 1, -1}});
    // Both pointers refer to the same array, so the checks through x now see the second solution.
    // A caller who needs the first one must copy it before solving again.
    EXPECT_EQ(y, x);
    EXPECT_NEAR((*x)[0], 1.0f, 1e-6f);
    EXPECT_NEAR((*x)[1], 2.0f, 1e-6f);
    EXPECT_NEAR((*x)[2], -1.0f, 1e-6f);
}

TEST(SimEqSolverTest, EqualMaximaGoToTheFirstInRowMajorOrder) {
    MH::SimEqSolver solver;
    // -3 and 3 are equal in size. The search goes through row 0 first and keeps the earlier find,
    // and the pivot value retains its minus sign.
    solver.Initialise({{1, -3, 0}, {3, 2, 0}});
    solver.FindPivot(0);
    EXPECT_EQ(solver._pPivotRow(), 0);
    EXPECT_EQ(solver._pPivotColumn(), 1);
    EXPECT_EQ(solver._pPivotValue(), -3.0f);
}

TEST(SimEqSolverTest, SingularAndMalformedSystems) {
    // A column count of -1 stands for rows + 1, the square system with its right-hand side, so 2
    // rows give 3 columns.
    MH::SimEqSolver solver(2, -1);
    EXPECT_EQ(solver._pNumRows(), 2);
    EXPECT_EQ(solver._pNumColumns(), 3);
    // The second row is twice the first, so elimination leaves a row without a pivot. A singular
    // system returns null, while a matrix of the wrong shape throws.
    EXPECT_EQ(solver.Solve({{1, 2, 3}, {2, 4, 6}}), nullptr);
    EXPECT_EQ(solver.Solve({{0, 0, 1}, {0, 0, 2}}), nullptr);
    // The rows must have equal lengths; the second one here is a column short.
    EXPECT_THROW(solver.Solve({{1, 2, 3}, {1, 2}}), std::invalid_argument);
    EXPECT_THROW(solver.Solve({{1, 2}, {3, 4}}), std::invalid_argument);  // no right-hand side
    EXPECT_THROW(solver.Solve({}), std::invalid_argument);
}
