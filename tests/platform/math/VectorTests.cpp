/*
 * Checks the float vectors and their integer counterparts with small inputs whose results can be
 * worked out by hand. Most comparisons use the tolerant operator== of the float types, so where a
 * tiny leftover matters a single component is tested instead. Quaternion serves as an independent
 * check for signed angles. The integer tests cover rounding, conversion to and from float vectors,
 * division and use as keys in hashed sets.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <unordered_set>

#include "platform/math/MathPrinters.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/math/VectorInt.h"

using platform::Mathf;
using platform::Quaternion;
using platform::Vector2;
using platform::Vector2Int;
using platform::Vector3;
using platform::Vector3Int;
using platform::Vector4;

namespace {

TEST(Vector3Test, EqualityToleratesDifferencesBelowOneHundredThousandth) {
    const Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_TRUE(v == v + Vector3(4e-6f, 0.0f, 0.0f));
    EXPECT_TRUE(v == v + Vector3(5e-6f, 5e-6f, 5e-6f));  // |d| = 8.7e-6
    EXPECT_FALSE(v == v + Vector3(2e-5f, 0.0f, 0.0f));
    EXPECT_TRUE(v != v + Vector3(0.0f, 0.0f, 1.1e-5f));
    // That difference is NaN, and no ordered comparison with NaN holds, so an infinite vector is
    // not even equal to itself.
    EXPECT_FALSE(Vector3::positiveInfinity() == Vector3::positiveInfinity());  // inf - inf
}

TEST(Vector3Test, NormalizedIsZeroForVectorsTooShortToHaveADirection) {
    EXPECT_EQ(Vector3(3.0f, 0.0f, 4.0f).normalized(), Vector3(0.6f, 0.0f, 0.8f));
    // The cut-off lies between 1e-4, which still gets a unit length, and 1e-6 below, which is
    // treated as zero.
    EXPECT_FLOAT_EQ(Vector3(1e-4f, 0.0f, 0.0f).normalized().x, 1.0f);
    const Vector3 tiny = Vector3(1e-6f, 0.0f, 0.0f).normalized();
    // The component is compared directly: the tolerant operator== would also accept the unchanged
    // 1e-6 as zero.
    EXPECT_EQ(tiny.x, 0.0f);
    Vector3 v{0.0f, 5.0f, 0.0f};
    // Changes the vector in place, whereas normalized() returns a new one.
    v.Normalize();
    EXPECT_EQ(v, Vector3::up());
    EXPECT_EQ(Vector2(0.0f, -2.0f).normalized(), Vector2::down());
    EXPECT_EQ(Vector2(1e-6f, 0.0f).normalized().x, 0.0f);
}

TEST(Vector3Test, CrossFollowsTheLeftHandedAxes) {
    // These three follow one cycle, right, up, forward; swapping the operands, as in the last
    // check, flips the sign.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back());
}

TEST(Vector3Test, AnglesAreUnsignedDegreesAndSignedOnesMatchRotations) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::forward()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::left()), 180.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3(2.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 0.0f)), 45.0f);
    // A zero vector has no direction, so the angle is defined as 0 and does not become NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()),
                    90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()),
                    -90.0f);

    // A signed angle about an axis is the rotation about that axis taking from onto to.
    const Vector3 from{0.3f, 0.0f, 1.0f}, to{-0.8f, 0.0f, -0.2f};
    const float signedAngle = Vector3::SignedAngle(from, to, Vector3::up());
    // The lengths of from and to differ and a rotation keeps length, so both sides are normalised
    // before they are compared.
    const Vector3 turned = Quaternion::AngleAxis(signedAngle, Vector3::up()) * from.normalized();
    EXPECT_NEAR(Vector3::Distance(turned, to.normalized()), 0.0f, 1e-5f);

    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::right(), Vector2::up()), 90.0f);
    // In two dimensions counter-clockwise is positive, so right to up is +90.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f);
}

TEST(Vector3Test, ProjectionsAndReflection) {
    const Vector3 v{3.0f, 4.0f, 5.0f};
    // The normal need not have unit length: the factor is 8 / 4 = 2, and twice (0, 2, 0) gives 4
    // in y.
    EXPECT_EQ(Vector3::Project(v, Vector3(0.0f, 2.0f, 0.0f)), Vector3(0.0f, 4.0f, 0.0f));
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3(0.0f, 2.0f, 0.0f)), Vector3(3.0f, 0.0f, 5.0f));
    // Projecting onto a zero vector would divide by zero. It yields zero, and the plane version
    // below accordingly leaves v unchanged.
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero()), v);
    // v - 2(v.n)n with v.n = -1 adds 2 to y, turning -1 into 1. Here the normal does have unit
    // length.
    EXPECT_EQ(Vector3::Reflect(Vector3(1.0f, -1.0f, 0.0f), Vector3::up()),
              Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(Vector2::Reflect(Vector2(1.0f, -1.0f), Vector2::up()), Vector2(1.0f, 1.0f));
    EXPECT_EQ(Vector4::Project(Vector4(1.0f, 2.0f, 3.0f, 4.0f), Vector4::zero()), Vector4::zero());
}

TEST(Vector3Test, MovementHelpersNeverOvershoot) {
    const Vector3 a{0.0f, 0.0f, 0.0f}, b{3.0f, 0.0f, 4.0f};
    // The distance from a to b is 5, so a step of 1 covers a fifth of each component.
    EXPECT_EQ(Vector3::MoveTowards(a, b, 1.0f), Vector3(0.6f, 0.0f, 0.8f));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 10.0f), b);
    EXPECT_EQ(Vector3::MoveTowards(a, b, -1.0f), Vector3(-0.6f, 0.0f, -0.8f));  // away
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), b * 2.0f);
    // Length 5 cut to 2.5 halves each component and keeps the direction.
    EXPECT_EQ(Vector3::ClampMagnitude(b, 2.5f), Vector3(1.5f, 0.0f, 2.0f));
    EXPECT_EQ(Vector3::ClampMagnitude(b, 7.0f), b);
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero(), Vector2(0.0f, 2.0f), 0.5f),
              Vector2(0.0f, 0.5f));

    Vector3 velocity;
    Vector3 position;
    for (int frame = 0; frame < 300; ++frame) {
        // The velocity is passed back in each frame, since the spring continues from where it left
        // off.
        position = Vector3::SmoothDamp(position, b, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
        // Compares progress along the line from a to b with its full squared length of 25, so
        // passing b fails in any frame. The 1e-4 allows for rounding.
        ASSERT_LE(Vector3::Dot(position - a, b - a), Vector3::Dot(b - a, b - a) + 1e-4f);
    }
    EXPECT_NEAR(Vector3::Distance(position, b), 0.0f, 1e-3f);
}

TEST(Vector3Test, ComponentWiseHelpers) {
    const Vector3 a{1.0f, -2.0f, 3.0f}, b{-4.0f, 5.0f, 0.5f};
    EXPECT_EQ(Vector3::Scale(a, b), Vector3(-4.0f, -10.0f, 1.5f));
    EXPECT_EQ(Vector3::Min(a, b), Vector3(-4.0f, -2.0f, 0.5f));
    EXPECT_EQ(Vector3::Max(a, b), Vector3(1.0f, 5.0f, 3.0f));
    // Written as the separate products, so a wrong sign is easy to trace; the sum is -12.5.
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), -4.0f - 10.0f + 1.5f);
    EXPECT_EQ(Vector2(1.0f, 2.0f) * Vector2(3.0f, 4.0f), Vector2(3.0f, 8.0f));
    EXPECT_EQ(Vector2(1.0f, 2.0f) / Vector2(2.0f, 4.0f), Vector2(0.5f, 0.5f));
    EXPECT_EQ(-a / 2.0f, Vector3(-0.5f, 1.0f, -1.5f));
}

TEST(Vector3Test, ConversionsBetweenDimensions) {
    // Copy initialisation compiles only while the conversion is implicit, so these lines also
    // guard that property.
    const Vector3 fromTwo = Vector2(1.0f, 2.0f);
    EXPECT_EQ(fromTwo.z, 0.0f);
    const Vector2 fromThree = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(fromThree, Vector2(1.0f, 2.0f));
    const Vector4 fromVector3 = Vector3(1.0f, 2.0f, 3.0f);
    // The added w is 0, so a widened vector acts as a direction in a matrix product and ignores
    // translation.
    EXPECT_EQ(fromVector3, Vector4(1.0f, 2.0f, 3.0f, 0.0f));
    const Vector3 fromFour = Vector4(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(fromFour, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Vector3(Vector4(1.0f, 2.0f, 3.0f, 4.0f)), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(static_cast<Vector2>(Vector4(1.0f, 2.0f, 3.0f, 4.0f)), Vector2(1.0f, 2.0f));
}

TEST(Vector3Test, IndexingChecksRange) {
    Vector3 v{1.0f, 2.0f, 3.0f};
    // Writing through the index must reach the named member, so operator[] has to return a
    // reference.
    v[2] = 7.0f;
    EXPECT_EQ(v.z, 7.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(Vector2()[-1], std::out_of_range);
    EXPECT_THROW(Vector4()[4], std::out_of_range);
    // Without an argument ToString prints two decimals.
    EXPECT_EQ(Vector3(1.0f, 2.5f, -3.0f).ToString(), "(1.00, 2.50, -3.00)");
}

TEST(VectorIntTest, RoundingFromFloatVectors) {
    // Halves go to the even neighbour, so 0.5 gives 0 and 1.5 gives 2.
    EXPECT_EQ(Vector2Int::RoundToInt(Vector2(0.5f, 1.5f)), Vector2Int(0, 2));
    // Floor goes down for negative values too; a plain cast would turn -0.5 into 0.
    EXPECT_EQ(Vector2Int::FloorToInt(Vector2(-0.5f, 1.9f)), Vector2Int(-1, 1));
    EXPECT_EQ(Vector2Int::CeilToInt(Vector2(-0.5f, 1.1f)), Vector2Int(0, 2));
    EXPECT_EQ(Vector3Int::RoundToInt(Vector3(2.5f, -2.5f, 2.51f)), Vector3Int(2, -2, 3));
    EXPECT_EQ(Vector3Int::FloorToInt(Vector3(-0.1f, 0.0f, 0.9f)), Vector3Int(-1, 0, 0));
    EXPECT_EQ(Vector3Int::CeilToInt(Vector3(-0.1f, 0.0f, 0.1f)), Vector3Int(0, 0, 1));
}

TEST(VectorIntTest, ArithmeticAndConversions) {
    const Vector2Int a{3, -4};
    EXPECT_EQ(a + Vector2Int(1, 1), Vector2Int(4, -3));
    EXPECT_EQ(a * 2, Vector2Int(6, -8));
    EXPECT_EQ(a * Vector2Int(2, 3), Vector2Int(6, -12));
    EXPECT_EQ(a / 2, Vector2Int(1, -2));  // truncates towards zero
    // Integer division by zero is undefined in C++, so it has to be caught before dividing.
    EXPECT_THROW(a / 0, std::domain_error);
    EXPECT_EQ(a.sqrMagnitude(), 25);
    EXPECT_FLOAT_EQ(a.magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector2Int::Distance(a, Vector2Int::zero()), 5.0f);
    const Vector2 asFloat = a;
    EXPECT_EQ(asFloat, Vector2(3.0f, -4.0f));
    const Vector3Int widened = a;
    EXPECT_EQ(widened, Vector3Int(3, -4, 0));
    // Dropping z loses data, and the cast spells that out.
    EXPECT_EQ(static_cast<Vector2Int>(Vector3Int(1, 2, 3)), Vector2Int(1, 2));
    const Vector3 asFloat3 = Vector3Int(1, 2, 3);
    EXPECT_EQ(asFloat3, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Vector3Int(1, 2, 3) - Vector3Int::one(), Vector3Int(0, 1, 2));
    EXPECT_EQ(-Vector3Int(1, 2, 3), Vector3Int(-1, -2, -3));

    Vector3Int clamped{5, -5, 1};
    // Limits each component on its own and in place: 5 drops to 2, -5 rises to 0 and 1 stays.
    clamped.Clamp(Vector3Int(0, 0, 0), Vector3Int(2, 2, 2));
    EXPECT_EQ(clamped, Vector3Int(2, 0, 1));
    EXPECT_THROW(clamped[3], std::out_of_range);

    // The repeated {0, 1} must collapse, which needs equal vectors to have equal hashes. {0, 1}
    // and {1, 0} stay apart even if their hashes collide, because equality decides.
    const std::unordered_set<Vector2Int> cells{{0, 0}, {0, 1}, {1, 0}, {0, 1}};
    EXPECT_EQ(cells.size(), 3u);
    const std::unordered_set<Vector3Int> voxels{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(voxels.size(), 3u);
}

}  // namespace
