/*
 * Checks camera visibility tests, bounds and corner maths, triangle walks, local transforms,
 * rectangles and colour hashes against values worked out by hand. Camera tests make their own
 * camera through the fixture and turn viewport or screen points into world points, so the expected
 * answer doesn't depend on the field of view. The remaining tests build their objects in place,
 * and none relies on what another test left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ExtensionsCamera.h"
#include "foundation/ExtensionsColor.h"
#include "foundation/ExtensionsGeometry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

using namespace platform;

namespace {

class ExtensionsGeometryTest : public EngineTest {
protected:
    // At the origin, looking along +z.
    Camera* MakeCamera() { return GameObject::Create("Camera")->AddComponent<Camera>(); }
};

// The last argument works in opposite directions. For the frustum test 0.1 shrinks the accepted
// area, so x = 0.05 is out; for the view test it widens the area, so x = -0.05 is in.
TEST_F(ExtensionsGeometryTest, FrustumTestsAreStrictAndNeedTheFrontViewTestsPad) {
    Camera* cam = MakeCamera();
    auto at = [cam](float x) { return cam->ViewportToWorldPoint(Vector3(x, 0.5f, 10.0f)); };
    const Vector3 behind(0, 0, -10);
    ASSERT_LT(cam->WorldToViewportPoint(behind).z, 0.0f);

    EXPECT_FALSE(Extensions::IsPointInFrustrum(cam, at(0.05f), 0.1f));
    EXPECT_TRUE(Extensions::IsPointInFrustrum(cam, at(0.5f), 0.1f));
    EXPECT_FALSE(Extensions::IsPointInFrustrum(cam, behind));
    EXPECT_TRUE(Extensions::IsInView(cam, at(-0.05f), 0.1f));
    EXPECT_FALSE(Extensions::IsInView(cam, at(-0.05f)));
    EXPECT_FALSE(Extensions::IsInView(cam, behind, 0.1f));
}

TEST_F(ExtensionsGeometryTest, OnScreenIncludesTheEdgesAndSkipsTheDepthTest) {
    Camera* cam = MakeCamera();
    // With an orthographic camera, screen x doesn't change with depth, so the edge point stays on
    // the edge.
    cam->orthographic(true);
    const float width = static_cast<float>(Screen::width());
    const Vector3 edge = cam->ScreenToWorldPoint(Vector3(width, 100.0f, 10.0f));
    // The edge check needs x to come back as exactly the screen width; a rounding error would test
    // a point beside the edge.
    ASSERT_EQ(cam->WorldToScreenPoint(edge).x, width);
    EXPECT_TRUE(Extensions::IsOnScreen(edge, cam));
    EXPECT_FALSE(Extensions::IsOnScreen(edge + Vector3(0.01f, 0, 0), cam));
    // Behind the camera, yet on the screen.
    EXPECT_TRUE(Extensions::IsOnScreen(Vector3(0, 0, -10), cam));
    // A null camera gives false instead of a crash.
    EXPECT_FALSE(Extensions::IsOnScreen(Vector3::zero(), nullptr));
}

TEST_F(ExtensionsGeometryTest, BoundsInViewAndOnTheScreen) {
    Camera* cam = MakeCamera();
    EXPECT_TRUE(Extensions::AreBoundsInView(cam, Bounds(Vector3(0, 0, 10), Vector3::one())));
    EXPECT_FALSE(Extensions::AreBoundsInView(cam, Bounds(Vector3(0, 0, -10), Vector3::one())));
    const Bounds screen =
        Extensions::WorldToScreenBounds(cam, Bounds(Vector3(0, 0, 10), Vector3::one()));
    // The box sits on the camera's axis, so its screen centre is half the width, within projection
    // rounding.
    EXPECT_NEAR(screen.center().x, Screen::width() / 2.0f, 0.01f);
    EXPECT_GT(screen.size().x, 0.0f);
}

TEST_F(ExtensionsGeometryTest, CornersComeInTheirFixedOrder) {
    std::vector<Vector3> corners;
    // The size (2, 4, 6) gives extents (1, 2, 3), so x is 11 or 9, y is 22 or 18 and z is 33 or
    // 27. The four corners at the larger z come first.
    Extensions::ForEachCorner(Bounds(Vector3(10, 20, 30), Vector3(2, 4, 6)),
                              [&](const Vector3& c) { corners.push_back(c); });
    const std::vector<Vector3> expected{{11, 22, 33}, {9, 22, 33},  {9, 18, 33}, {11, 18, 33},
                                        {11, 18, 27}, {11, 22, 27}, {9, 22, 27}, {9, 18, 27}};
    EXPECT_EQ(corners, expected);
}

TEST_F(ExtensionsGeometryTest, TrianglesAreWholeTriplesNumberedInOrder) {
    // Two whole triplets and a leftover 9, which must not start a third triangle.
    const std::vector<int> seven{0, 1, 2, 2, 3, 0, 9};
    std::vector<std::string> calls;
    Extensions::ForEachTriangle(&seven, [&](int t, int a, int b, int c) {
        calls.push_back(std::to_string(t) + ":" + std::to_string(a) + std::to_string(b) +
                        std::to_string(c));
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"0:012", "1:230"}));
    // The result is the triangle's number, not its offset in the index list, which would be 3.
    EXPECT_EQ(Extensions::FindTriangle(&seven, [](int, int a, int, int) { return a == 2; }), 1);
    EXPECT_EQ(Extensions::FindTriangle(&seven, [](int, int a, int, int) { return a == 9; }), -1);
    EXPECT_EQ(Extensions::FindTriangle(nullptr, [](int, int, int, int) { return true; }), -1);
    // The callback would empty the list if it ran, so the size of 2 proves that a null list makes
    // no calls.
    Extensions::ForEachTriangle(nullptr, [&](int, int, int, int) { calls.clear(); });
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ExtensionsGeometryTest, LocalTransformsRotateTheLocalPositionToo) {
    GameObject* go = GameObject::Create("Arm");
    Transform* t = go->transform();
    t->localPosition(Vector3(1, 0, 0));
    t->localRotation(Quaternion::Euler(0, 90, 0));
    // A plain position offset would give (1, 0, 0). Here the 90 degree turn about y also applies
    // to the local position, which gives (0, 0, -1).
    EXPECT_EQ(Extensions::LocalTransformPoint(t, Vector3::zero()), Vector3(0, 0, -1));
    t->localScale(Vector3(2, 2, 2));
    // A vector takes scale and rotation: (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2). A direction
    // takes the rotation alone.
    EXPECT_EQ(Extensions::LocalTransformVector(t, Vector3(1, 0, 0)), Vector3(0, 0, -2));
    EXPECT_EQ(Extensions::LocalTransformDirection(t, Vector3(1, 0, 0)), Vector3(0, 0, -1));
}

TEST_F(ExtensionsGeometryTest, TransformedBoundsTakeTheAbsoluteMatrixOnTheExtents) {
    const Matrix4x4 m =
        Matrix4x4::TRS(Vector3(5, 0, 0), Quaternion::Euler(0, 90, 0), Vector3(1, 2, 3));
    // The centre turns to (0, 0, -1) and moves by 5 in x. The extents (1, 2, 3) scale to (1, 4,
    // 9), and the turn swaps x and z; without absolute values one of them would come out negative.
    const Bounds b = Extensions::TransformBounds(m, Bounds(Vector3(1, 0, 0), Vector3(2, 4, 6)));
    EXPECT_EQ(b.center(), Vector3(5, 0, -1));
    EXPECT_EQ(b.extents(), Vector3(9, 4, 1));
}

TEST_F(ExtensionsGeometryTest, SmallVectorAndRectangleHelpers) {
    EXPECT_FLOAT_EQ(Extensions::MagnitudeXZ(Vector3(3, 100, 4)), 5.0f);
    EXPECT_FLOAT_EQ(Extensions::SqrMagnitudeXZ(Vector3(3, 100, 4)), 25.0f);
    // The wrapped range includes -180 and leaves out 180, so 180 becomes -180.
    EXPECT_EQ(Extensions::WrapAngles(Vector3(190, -190, 180)), Vector3(-170, 170, -180));
    EXPECT_EQ(Extensions::Divide(Vector2(6, 8), Vector2(2, 4)), Vector2(3, 2));
    EXPECT_EQ(Extensions::Multiply(Vector2(6, 8), Vector2(2, 4)), Vector2(12, 32));
    // The second rectangle spans x 5 to 6 and y -1 to 0, so the union also covers the gap between
    // the two.
    const Rect combined = Extensions::Combine(Rect(0, 0, 2, 2), Rect(5, -1, 1, 1));
    EXPECT_EQ(combined, Rect::MinMaxRect(0, -1, 6, 2));
    EXPECT_EQ(Extensions::Translate(Rect(1, 2, 3, 4), Vector2(10, 20)), Rect(11, 22, 3, 4));

    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->transform()->position(Vector3(0, 0, 2));
    EXPECT_TRUE(Extensions::IsInfrontOf(a->transform(), b->transform()));
    // The distance is exactly 2, and the limit must be exceeded, not just met.
    EXPECT_FALSE(Extensions::IsInfrontOf(a->transform(), b->transform(), 2.0f));
}

TEST_F(ExtensionsGeometryTest, ScreenRectOfAnOverlayRectangleIsItsPixels) {
    Canvas* canvas = uitest::MakeCanvas();
    RectTransform* rt = uitest::MakeCentred(canvas, "Box", Vector2(10, -20), Vector2(100, 50));
    // No frame runs in this test, so the canvas update is forced before the rectangle is read.
    Canvas::ForceUpdateCanvases();
    const Rect r = Extensions::GetScreenSpaceRect(rt, true);
    EXPECT_EQ(r,
              Rect(Screen::width() / 2.0f + 10 - 50, Screen::height() / 2.0f - 20 - 25, 100, 50));
    EXPECT_EQ(Extensions::GetScreenSpaceRect(rt, false), r);
}

struct HashCase {
    Color color;
    const char* hash;
};

TEST_F(ExtensionsGeometryTest, RgbHashTruncatesEachChannelAndIgnoresAlpha) {
    // Channels are multiplied by 255 and cut, not rounded: 0.5 gives 127.5 and so 7F. Nothing
    // clamps them either: 1.5 gives 382, which prints as the three digits 17E.
    const HashCase cases[] = {{Color(1, 1, 1), "#FFFFFF"},
                              {Color(1, 0.5f, 0, 0.3f), "#FF7F00"},
                              {Color(0, 0, 0), "#000000"},
                              {Color(1.5f, 0, 0), "#17E0000"},
                              {Color(0.01f, 0.999f, 0.0039f), "#02FE00"}};
    for (const HashCase& c : cases) EXPECT_EQ(Extensions::ToRGBHash(c.color), c.hash) << c.hash;
}

}  // namespace
