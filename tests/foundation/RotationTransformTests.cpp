/*
 * Checks the rotation and transform types against worked vectors and against the engine's own
 * Transform. Rotation3d and SimpleTransform are plain values tested alone, while the wrapper reads
 * and writes a live Transform and therefore needs the engine fixture. Throughout, setting one axis
 * keeps a second one and recomputes the third, and axes that cannot form a rotation give the
 * identity. Transform2d comes last, with its mirrored, right-handed form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/EngineTransformRotationWrapper.h"
#include "foundation/Rotation3d.h"
#include "foundation/SimpleTransform.h"
#include "foundation/Transform2d.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/MathPrinters.h"
#include "support/EngineFixture.h"

using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;
using ZarvikEngine::Rotation3d;

namespace {

// Compares component by component and prints six decimals on a miss, since a difference near the
// tolerance would vanish in the two-decimal default text.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString(6);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString(6);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString(6);
}

void ExpectNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString(6);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString(6);
}

// EXPECT_NEAR fails when a value is NaN, so passing also shows that the axes are finite.
void ExpectFiniteIdentity(const Rotation3d& r) {
    ExpectNear(r._pRight(), {1, 0, 0});
    ExpectNear(r._pUp(), {0, 1, 0});
    ExpectNear(r._pForward(), {0, 0, 1});
}

}  // namespace

TEST(Rotation3dTest, QuarterTurnAboutUpMapsVectorsBothWays) {
    // In the left-handed frame this turn takes +z to +x and +x to -z, which gives the forward and
    // right axes below.
    const Rotation3d r(Quaternion::AngleAxis(90, Vector3::up()));
    ExpectNear(r._pRight(), {0, 0, -1});
    ExpectNear(r._pUp(), {0, 1, 0});
    ExpectNear(r._pForward(), {1, 0, 0});
    ExpectNear(r.RotateVector({0, 0, 1}), {1, 0, 0});
    ExpectNear(r.InverseRotateVector({1, 0, 0}), {0, 0, 1});
    // The transposed axes are the matrix rows, and Item reads the columns.
    ExpectNear(r._pTransposedRight(), {0, 0, 1});
    // The columns are right (0,0,-1), up (0,1,0) and forward (1,0,0); the third row collects their
    // z values, which gives (-1,0,0).
    ExpectNear(r._pTransposedForward(), {-1, 0, 0});
    // The column comes first: Item(2, 0) is the x of forward. With the indices swapped it would be
    // the z of right, which is -1.
    EXPECT_NEAR(r.Item(2, 0), 1.0f, 1e-6f);
    // A column index outside 0 to 2 gives the zero vector instead of throwing.
    ExpectNear(r.Item(3), Vector3::zero());
    ExpectNear(r.Item(-1), Vector3::zero());
}

TEST(Rotation3dTest, AxisSettersKeepTheOtherNamedAxis) {
    Rotation3d r;
    // Up is kept and right follows as up x forward: (0,1,0) x (1,0,0) = (0,0,-1).
    r._pForward({1, 0, 0});
    ExpectNear(r._pUp(), {0, 1, 0});
    ExpectNear(r._pRight(), {0, 0, -1});

    Rotation3d byRight;
    // Setting right also keeps up, and forward becomes right x up.
    byRight._pRight({0, 0, -1});
    ExpectNear(byRight._pForward(), {1, 0, 0});
    ExpectNear(byRight._pUp(), {0, 1, 0});

    Rotation3d byUp;
    // Setting up keeps right, not forward: (1,0,0) x (0,0,1) = (0,-1,0).
    byUp._pUp({0, 0, 1});
    ExpectNear(byUp._pRight(), {1, 0, 0});
    ExpectNear(byUp._pForward(), {0, -1, 0});

    // The quaternion setter recomputes the axes too.
    r._pQuaternion(Quaternion::identity());
    ExpectFiniteIdentity(r);
}

TEST(Rotation3dTest, DegenerateAxesGiveTheIdentityNeverNaN) {
    struct Case {
        const char* name;
        // Receives the rotation so that a case can build its bad vector from the current axes.
        void (*set)(Rotation3d&);
    };
    // Parallel means parallel to the rotation's own axes, which are tilted here.
    for (const Case& c : std::vector<Case>{
             {"zero forward", [](Rotation3d& r) { r._pForward(Vector3::zero()); }},
             {"forward along up", [](Rotation3d& r) { r._pForward(r._pUp() * 3.0f); }},
             {"forward along down", [](Rotation3d& r) { r._pForward(-r._pUp()); }},
             {"right along up", [](Rotation3d& r) { r._pRight(r._pUp()); }},
             {"zero right", [](Rotation3d& r) { r._pRight(Vector3::zero()); }},
             {"up along right", [](Rotation3d& r) { r._pUp(r._pRight() * 2.0f); }},
             {"zero up", [](Rotation3d& r) { r._pUp(Vector3::zero()); }},
             {"NaN forward",
              [](Rotation3d& r) {
                  // Ordered comparisons with NaN are false, so a plain check for a too short
                  // vector would let this one through.
                  r._pForward({std::nanf(""), 0, 1});
              }},
         }) {
        SCOPED_TRACE(c.name);
        // Starting away from the identity matters: a setter that merely ignored bad input would
        // leave this tilt and fail the check.
        Rotation3d r(Quaternion::AngleAxis(40, Vector3(1, 1, 0).normalized()));
        c.set(r);
        ExpectFiniteIdentity(r);
    }
}

TEST(Rotation3dTest, TextFormsUseTheEngineVectorText) {
    EXPECT_EQ(Rotation3d().ToString(),
              "[(1.00, 0.00, 0.00),(0.00, 1.00, 0.00),(0.00, 0.00, 1.00)]");
    const SimpleTransform tm({1, 2, 3}, Quaternion::identity());
    EXPECT_EQ(tm.ToString(),
              "[(1.00, 0.00, 0.00),(0.00, 1.00, 0.00),(0.00, 0.00, 1.00),(1.00, 2.00, 3.00)]");
    // The position uses the two-decimal vector text, but the angle is printed without padding.
    EXPECT_EQ(Transform2d({1, 2}, 0.5f).ToString(), "[(1.00, 2.00),0.5]");
}

TEST(SimpleTransformTest, PointAndDirectionMappingsInvertEachOther) {
    SimpleTransform tm({1, 2, 3}, Quaternion::AngleAxis(90, Vector3::up()));
    // The direction turns first, to (1,0,0), and the position is added after that: (2,2,3).
    ExpectNear(tm.TransformPoint({0, 0, 1}), {2, 2, 3});
    ExpectNear(tm.InverseTransformPoint({2, 2, 3}), {0, 0, 1});
    ExpectNear(tm.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(tm.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    EXPECT_NEAR(tm.Item(0, 2), -1.0f, 1e-6f);  // column 0 is the local right axis
    tm.rotation(Quaternion::identity());
    ExpectNear(tm.right(), {1, 0, 0});
    // The position must be cleared as well as the rotation, or the point below would come out as
    // (5,7,9).
    tm.SetIdentity();
    ExpectNear(tm.TransformPoint({4, 5, 6}), {4, 5, 6});
}

// Adds nothing to EngineTest; it only groups the tests that create GameObjects and step frames.
class EngineRotationTest : public EngineTest {};

TEST_F(EngineRotationTest, SimpleTransformConvertsFromAnEngineTransform) {
    platform::GameObject* go = platform::GameObject::Create("t");
    go->transform()->position({3, 0, 1});
    // Two nonzero angles, so that a mix-up of axes or of their order shows in the mapped point.
    go->transform()->rotation(Quaternion::Euler(0, 30, 10));
    const SimpleTransform tm = *go->transform();
    const Vector3 p(1, 2, 3);
    ExpectNear(tm.TransformPoint(p), go->transform()->TransformPoint(p), 1e-4f);
    ExpectNear(Rotation3d(*go->transform())._pForward(), go->transform()->forward());
}

TEST_F(EngineRotationTest, WrapperTurnsTheTransformLikeRotation3d) {
    platform::GameObject* go = platform::GameObject::Create("t");
    EngineTransformRotationWrapper wrapper(go->transform());
    wrapper._pForward({1, 0, 0});
    ExpectNear(go->transform()->forward(), {1, 0, 0});
    ExpectNear(wrapper._pRight(), {0, 0, -1});
    // The wrapper now stands at forward (1,0,0) and up (0,1,0). Up is kept, so this right axis
    // brings back the identity.
    wrapper._pRight({1, 0, 0});
    ExpectNear(wrapper._pForward(), {0, 0, 1});
    wrapper._pUp({0, 0, -1});
    ExpectNear(wrapper._pUp(), {0, 0, -1});
    ExpectNear(wrapper._pRight(), {1, 0, 0});
    // Up is still (0,0,-1) from the step above, so the identity read below is a real reset and not
    // a leftover.
    wrapper._pForward(Vector3::zero());
    ExpectNear(wrapper._pForward(), {0, 0, 1});
    EXPECT_EQ(wrapper._pQuaternion(), Quaternion::identity());

    // Once the object is destroyed and a frame has passed, the wrapper reports the dead transform
    // with an exception.
    platform::Object::Destroy(go);
    Frames(1);
    EXPECT_THROW(wrapper._pQuaternion(), std::logic_error);
}

TEST(Transform2dTest, MappingsByHandednessAndRotation) {
    struct Case {
        const char* name;
        bool rightHanded;
        float rotation;
        Vector2 mapped;  // of the point (1, 2) from the position (10, 20)
    };
    const float quarter = 1.5707964f;
    // The mirroring applies after the turn. A quarter turn takes (1,2) to (-2,1), which gives
    // (8,21); mirroring x makes the offset (2,1), which gives (12,21). Mirroring first would give
    // (8,19).
    for (const Case& c : std::vector<Case>{{"left, unrotated", false, 0, {11, 22}},
                                           {"right, unrotated", true, 0, {9, 22}},
                                           {"left, quarter turn", false, quarter, {8, 21}},
                                           {"right, quarter turn", true, quarter, {12, 21}}}) {
        SCOPED_TRACE(c.name);
        Transform2d tm({10, 20}, c.rotation);
        tm.IsRightHanded(c.rightHanded);
        const Vector2 mapped = tm.TransformPoint({1, 2});
        ExpectNear(mapped, c.mapped);
        ExpectNear(tm.InverseTransformPoint(mapped), {1, 2});
        // Directions ignore the position, so this round trip checks only the turn and the
        // mirroring.
        ExpectNear(tm.InverseTransformDirection(tm.TransformDirection({3, -1})), {3, -1});
    }
}

TEST(Transform2dTest, AxesAndRotationFlags) {
    Transform2d tm({0, 0}, 0);
    tm.IsRotated(true);  // nothing to do
    EXPECT_FALSE(tm.IsRotated());
    ExpectNear(tm.Item(0), {1, 0});

    tm.IsRightHanded(true);
    ExpectNear(tm.Item(0), {-1, 0});
    // Item(0) is the mirrored x axis, but Right() stays on the visual right: it is the negated
    // axis when the transform is right-handed, -(-1,0) = (1,0).
    ExpectNear(tm.Right(), {1, 0});
    ExpectNear(tm.Left(), {-1, 0});
    ExpectNear(tm.Up(), {0, 1});

    tm.Rotation(0.3f);
    EXPECT_TRUE(tm.IsRotated());
    // Clearing the flag sets the angle back to 0 and leaves the handedness alone.
    tm.IsRotated(false);
    EXPECT_EQ(tm.Rotation(), 0.0f);
    ExpectNear(tm.Item(0), {-1, 0});  // identity axes of a mirrored transform
    ExpectNear(tm._transposedXaxis(), {-1, 0});
    ExpectNear(tm.Item(5), {0, 0});

    tm.Position({4, 4});
    // Resets the position but keeps the transform right-handed; the static Identity() gives a
    // left-handed one.
    tm.SetIdentity();
    ExpectNear(tm.Position(), {0, 0});
    EXPECT_TRUE(tm.IsRightHanded());
    const Transform2d identity = Transform2d::Identity();
    EXPECT_FALSE(identity.IsRightHanded());
    ExpectNear(identity.Item(1), {0, 1});
}
