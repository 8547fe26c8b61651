/*
 * Checks Quaternion mostly by what it does to vectors, since q and -q are different numbers for
 * one rotation. SameRotation makes that comparison within a tolerance in degrees, while EXPECT_EQ
 * on two quaternions uses the type's own operator==, which does tell the signs apart. The tests
 * cover conversion from and to Euler angles and axis-angle form, rotations built from directions,
 * interpolation, and the inputs for which no direction or axis exists.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/math/MathPrinters.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

using platform::Quaternion;
using platform::Vector3;

namespace {

// Compares what the rotations do to two axes, so q and -q count as the same rotation, and
// differences far below Angle()'s resolution still show.
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b,
                                        float toleranceDegrees = 0.01f) {
    // For a small angle the tip of a unit axis moves by about the angle in radians, so 0.01
    // degrees allows a distance of roughly 1.7e-4.
    const float limit = toleranceDegrees * platform::Mathf::Deg2Rad;
    // One axis is not enough: a rotation about forward leaves forward where it is, and only up
    // shows the difference.
    for (const Vector3& axis : {Vector3::forward(), Vector3::up()}) {
        const float d = Vector3::Distance(a * axis, b * axis);
        if (d > limit)
            return ::testing::AssertionFailure()
                   << a.ToString(6) << " and " << b.ToString(6) << " move " << axis.ToString()
                   << " " << d << " apart";
    }
    return ::testing::AssertionSuccess();
}

TEST(QuaternionTest, EulerFollowsTheEngineAxes) {
    struct Case {
        Vector3 euler, input, expected;
    };
    // The last rows tell the orders apart. For (0, 90, 90) acting on up, z first turns up to left
    // and y then turns left to forward; with y first, up would stay put and end at left.
    const Case cases[] = {
        {{90.0f, 0.0f, 0.0f}, Vector3::forward(), Vector3::down()},
        {{90.0f, 0.0f, 0.0f}, Vector3::up(), Vector3::forward()},
        {{0.0f, 90.0f, 0.0f}, Vector3::forward(), Vector3::right()},
        {{0.0f, 90.0f, 0.0f}, Vector3::right(), Vector3::back()},
        {{0.0f, 0.0f, 90.0f}, Vector3::right(), Vector3::up()},
        {{0.0f, 0.0f, 90.0f}, Vector3::up(), Vector3::left()},
        {{0.0f, -90.0f, 0.0f}, Vector3::forward(), Vector3::left()},
        // Order: z first, then x, then y.
        {{90.0f, 90.0f, 0.0f}, Vector3::forward(), Vector3::down()},
        {{0.0f, 90.0f, 90.0f}, Vector3::up(), Vector3::forward()},
        {{90.0f, 0.0f, 90.0f}, Vector3::right(), Vector3::forward()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Quaternion::Euler(c.euler) * c.input, c.expected)
            << "Euler" << c.euler.ToString() << " * " << c.input.ToString();
    }
}

TEST(QuaternionTest, EulerComposesYOfXOfZ) {
    const float x = 30.0f, y = -50.0f, z = 75.0f;
    const Quaternion composed = Quaternion::AngleAxis(y, Vector3::up()) *
                                Quaternion::AngleAxis(x, Vector3::right()) *
                                Quaternion::AngleAxis(z, Vector3::forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(x, y, z), composed, 1e-3f));
    const Quaternion otherOrder = Quaternion::AngleAxis(z, Vector3::forward()) *
                                  Quaternion::AngleAxis(x, Vector3::right()) *
                                  Quaternion::AngleAxis(y, Vector3::up());
    // Rotations about different axes do not commute, so the reversed product must differ by more
    // than a degree. This also shows that SameRotation is able to fail.
    EXPECT_FALSE(SameRotation(Quaternion::Euler(x, y, z), otherOrder, 1.0f));
}

TEST(QuaternionTest, EulerAnglesRoundTripIntoZeroTo360) {
    // Exact angles come back as given, wrapped into [0, 360).
    struct Case {
        Vector3 in, out;
    };
    // At x = 90 only the difference y - z matters, so (30, 20) comes back as y = 10 and z = 0. At
    // x = -90 it is the sum, which gives 50, and x itself wraps to 270.
    const Case exact[] = {
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
        {{-10.0f, 370.0f, -90.0f}, {350.0f, 10.0f, 270.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{45.0f, 180.0f, 0.0f}, {45.0f, 180.0f, 0.0f}},
        // At x = +-90 y and z act on the same axis: z is folded into y.
        {{90.0f, 30.0f, 0.0f}, {90.0f, 30.0f, 0.0f}},
        {{90.0f, 30.0f, 20.0f}, {90.0f, 10.0f, 0.0f}},
        {{-90.0f, 30.0f, 20.0f}, {270.0f, 50.0f, 0.0f}},
    };
    for (const Case& c : exact) {
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            // Measured around the circle, so that 359.999 counts as close to 0.
            const float diff = platform::Mathf::DeltaAngle(e[i], c.out[i]);
            EXPECT_NEAR(diff, 0.0f, 0.01f) << c.in.ToString() << " gave " << e.ToString(4);
        }
    }

    // Every rotation, including ones near the gimbal poles, survives the round trip.
    for (float x = -180.0f; x <= 180.0f; x += 22.5f) {
        // The x steps of 22.5 hit +-90 exactly, and the nudges then move slightly off the pole,
        // where the extraction is most sensitive. That makes about 13,000 rotations, so the checks
        // inside are ASSERTs that stop at the first failure.
        for (float y = -360.0f; y <= 360.0f; y += 47.0f) {
            for (float z = -180.0f; z <= 180.0f; z += 31.0f) {
                for (float nudge : {0.0f, 1e-4f, 0.02f, 0.5f}) {
                    const Quaternion q = Quaternion::Euler(x + nudge, y, z);
                    const Vector3 e = q.eulerAngles();
                    for (int i = 0; i < 3; ++i) {
                        ASSERT_GE(e[i], 0.0f);
                        // The upper bound is strict: a tiny negative angle plus 360 rounds to
                        // 360.0f, which must not be returned.
                        ASSERT_LT(e[i], 360.0f);
                    }
                    // Angles are not compared with the inputs, because several Euler triples
                    // describe the same rotation; the rebuilt rotation is compared instead.
                    ASSERT_TRUE(SameRotation(q, Quaternion::Euler(e), 0.001f))
                        << "(" << x + nudge << ", " << y << ", " << z << ") -> " << e.ToString(4);
                }
            }
        }
    }

    Quaternion q;
    // The overload with an argument sets the whole rotation from Euler angles in degrees.
    q.eulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(q * Vector3::forward(), Vector3::right());
}

TEST(QuaternionTest, AngleAxisRoundTrips) {
    const Vector3 axis = Vector3(1.0f, 2.0f, -0.5f).normalized();
    const Quaternion q = Quaternion::AngleAxis(70.0f, axis * 3.0f);  // axis length ignored
    float angle = 0.0f;
    Vector3 back;
    q.ToAngleAxis(angle, back);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    EXPECT_EQ(back, axis);

    // The long way round is reported as the short one about the opposite axis.
    Quaternion::AngleAxis(300.0f, Vector3::up()).ToAngleAxis(angle, back);
    // 300 degrees about up equals -60 about up, which is 60 about down.
    EXPECT_NEAR(angle, 60.0f, 1e-3f);
    EXPECT_EQ(back, Vector3::down());

    Quaternion::identity().ToAngleAxis(angle, back);
    EXPECT_EQ(angle, 0.0f);
    // Without a turn there is no axis to recover, so a fixed one is reported and callers still get
    // a unit vector.
    EXPECT_EQ(back, Vector3::right());
    // A zero axis cannot be normalised, so the angle is dropped altogether.
    EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, LookRotationAlignsForwardAndKeepsUpUpright) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()),
                             Quaternion::Euler(0.0f, 90.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::back()),
                             Quaternion::Euler(0.0f, 180.0f, 0.0f)));

    // None of these directions is parallel to one of the hints, so the cross product below has a
    // usable length. The last one points almost straight down, close to the degenerate case.
    const Vector3 directions[] = {{1.0f, 1.0f, 1.0f}, {-3.0f, 0.5f, -2.0f}, {0.0f, -1.0f, 0.1f}};
    const Vector3 ups[] = {Vector3::up(), Vector3(0.2f, 1.0f, -0.3f), Vector3::right()};
    for (const Vector3& dir : directions) {
        for (const Vector3& up : ups) {
            const Quaternion q = Quaternion::LookRotation(dir, up);
            EXPECT_EQ(q * Vector3::forward(), dir.normalized()) << dir.ToString();
            const Vector3 newUp = q * Vector3::up();
            // Up stays in the plane of forward and the hint, on the hint's side.
            EXPECT_NEAR(Vector3::Dot(newUp, Vector3::Cross(dir, up).normalized()), 0.0f, 1e-5f);
            // An upside-down result would pass the plane check as well, because the opposite
            // vector lies in the same plane.
            EXPECT_GT(Vector3::Dot(newUp, up), 0.0f);
            // A drift from unit length would scale the vectors it rotates.
            EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
        }
    }
}

TEST(QuaternionTest, LookRotationDegenerateInput) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero(), Vector3::right()), Quaternion::identity());

    // Looking along the up hint: the shortest turn from +z, so up tips over.
    const Quaternion up = Quaternion::LookRotation(Vector3::up());
    EXPECT_EQ(up * Vector3::forward(), Vector3::up());
    // A turn of -90 about x takes forward to up and carries up on to back.
    EXPECT_EQ(up * Vector3::up(), Vector3::back());
    EXPECT_TRUE(SameRotation(up, Quaternion::Euler(-90.0f, 0.0f, 0.0f)));
    const Quaternion down = Quaternion::LookRotation(Vector3(0.0f, -2.0f, 0.0f));
    EXPECT_EQ(down * Vector3::forward(), Vector3::down());
    EXPECT_EQ(down * Vector3::up(), Vector3::forward());

    const Vector3 hint{1.0f, 1.0f, 0.0f};
    // A hint along the direction says nothing about roll, so only forward is checked here. The
    // zero hint below is the same case.
    EXPECT_EQ(Quaternion::LookRotation(hint, hint) * Vector3::forward(), hint.normalized());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::right(), Vector3::zero()) * Vector3::forward(),
              Vector3::right());
}

TEST(QuaternionTest, FromToRotation) {
    const Vector3 from{1.0f, 2.0f, 3.0f}, to{-2.0f, 0.5f, 1.0f};
    const Quaternion q = Quaternion::FromToRotation(from, to);
    EXPECT_EQ(q * from.normalized(), to.normalized());
    // The turn must be no larger than the angle between the vectors, which rules out an extra
    // twist about the target.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(from, to), 1e-3f);

    // Opposite vectors have a zero cross product, so it gives no axis and some perpendicular one
    // must be picked. Right is included because it would fail with a picker that falls back on
    // right alone. Which axis is chosen stays open; only the outcome and the 180 degrees are
    // checked.
    for (const Vector3& v : {Vector3::forward(), Vector3::right(), Vector3(1.0f, -1.0f, 0.5f)}) {
        const Quaternion flip = Quaternion::FromToRotation(v, -v);
        EXPECT_EQ(flip * v.normalized(), -v.normalized()) << v.ToString();
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), flip), 180.0f, 1e-3f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), to), Quaternion::identity());
    // Lengths do not matter: a scaled copy points the same way, so nothing turns.
    EXPECT_EQ(Quaternion::FromToRotation(to, to * 4.0f), Quaternion::identity());
}

TEST(QuaternionTest, InverseUndoesARotation) {
    const Quaternion q = Quaternion::Euler(20.0f, -130.0f, 75.0f);
    const Vector3 v{0.3f, -2.0f, 5.0f};
    EXPECT_EQ(Quaternion::Inverse(q) * (q * v), v);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity());
    // A default quaternion has length zero. A NaN from dividing by that length would make the
    // comparison below fail.
    const Quaternion zeroInverse = Quaternion::Inverse(Quaternion());
    EXPECT_EQ(Quaternion::Dot(zeroInverse, zeroInverse), 0.0f);  // no division by zero
}

TEST(QuaternionTest, SlerpMovesAtConstantAngularSpeedTheShortWay) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0.0f, 160.0f, 0.0f);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0.0f, 80.0f, 0.0f)));
    // Constant speed means the angle from a is proportional to t: 0.25 gives 40 of the 160
    // degrees.
    for (float t : {0.1f, 0.25f, 0.8f})
        EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, t)), 160.0f * t, 1e-2f) << t;
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b));
    // Without clamping, t = 2.5 carries a 40 degree turn on to 100.
    EXPECT_TRUE(
        SameRotation(Quaternion::SlerpUnclamped(a, Quaternion::Euler(0.0f, 40.0f, 0.0f), 2.5f),
                     Quaternion::Euler(0.0f, 100.0f, 0.0f)));

    // b given with the opposite sign is the same target; the path stays short.
    const Quaternion negated{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::Euler(0.0f, 80.0f, 0.0f)));
    // Halfway is therefore -80; going the long way would give 100.
    const Quaternion c = Quaternion::Euler(0.0f, 200.0f, 0.0f);  // 160 degrees the other way
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, c, 0.5f), Quaternion::Euler(0.0f, -80.0f, 0.0f)));

    // Nearly equal inputs take the linear path without dividing by a tiny sine.
    const Quaternion near = Quaternion::Euler(0.0f, 0.002f, 0.0f);
    const Quaternion nearMid = Quaternion::Slerp(a, near, 0.5f);
    // At 0.002 degrees w differs from 1 by only about 1.5e-10, less than a float can hold, so an
    // angle taken from the dot product would be 0. The y component still carries the turn, hence
    // the tight tolerance on it.
    EXPECT_NEAR(nearMid.y, near.y * 0.5f, 1e-9f);
    EXPECT_NEAR(Quaternion::Dot(nearMid, nearMid), 1.0f, 1e-6f);

    // Lerp ends in the same places and stays normalised.
    const Quaternion mid = Quaternion::Lerp(a, b, 0.5f);
    // Linear and spherical interpolation meet at the midpoint by symmetry, so 80 degrees is exact
    // here. At other values of t they may differ.
    EXPECT_TRUE(SameRotation(mid, Quaternion::Euler(0.0f, 80.0f, 0.0f)));
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negated, 1.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -2.0f), a));
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheGivenAngle) {
    const Quaternion from = Quaternion::Euler(10.0f, 20.0f, 0.0f);
    const Quaternion to = Quaternion::Euler(-40.0f, 120.0f, 30.0f);
    const float total = Quaternion::Angle(from, to);
    const Quaternion step = Quaternion::RotateTowards(from, to, 15.0f);
    EXPECT_NEAR(Quaternion::Angle(from, step), 15.0f, 1e-2f);
    // The two parts add up to the total only if the step lies on the direct path between the
    // rotations.
    EXPECT_NEAR(Quaternion::Angle(step, to), total - 15.0f, 1e-2f);
    EXPECT_EQ(Quaternion::RotateTowards(from, to, total + 1.0f), to);
    // With no angle between the inputs there is nothing to divide the step by, yet the target must
    // still come back.
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5.0f), to);
}

TEST(QuaternionTest, AngleEqualityAndNormalize) {
    const Quaternion q = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), 90.0f, 1e-3f);
    EXPECT_EQ(Quaternion::Angle(q, negated), 0.0f);
    // Equality looks at the dot product, which is -1 for opposite signs, whereas Angle treats the
    // pair as one rotation.
    EXPECT_FALSE(q == negated);
    // The dot product is the cosine of half the angle: 0.05 degrees falls short of 1 by about 1e-7
    // and still passes, 0.5 degrees by about 1e-5 and does not.
    EXPECT_EQ(q, Quaternion::Euler(0.0f, 90.05f, 0.0f));  // within the dot tolerance
    EXPECT_NE(q, Quaternion::Euler(0.0f, 90.5f, 0.0f));

    EXPECT_EQ(Quaternion::Normalize(Quaternion(0.0f, 0.0f, 0.0f, 0.0f)), Quaternion::identity());
    const Quaternion scaled{0.0f, 2.0f, 0.0f, 2.0f};
    // Dividing by the length, 2 * sqrt(2), leaves 0.7071 in y and w, which is a quarter turn about
    // up.
    EXPECT_EQ(scaled.normalized(), q);
    EXPECT_THROW(Quaternion()[4], std::out_of_range);
}

}  // namespace
