/*
 * Checks camera projection, pixel rectangles, frustum planes and the lookup of the main camera
 * against values worked out by hand. Most tests build a camera through the fixture's Make, which
 * fixes the screen at 800 by 600, and then run a table of cases through it. Screen and viewport
 * points carry the distance along the camera's forward axis in z, which is what lets a screen
 * point be turned back into a world point.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GeometryUtility.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Headless: the camera maths needs no pixels.
class CameraMathTest : public EngineTest {
protected:
    // The screen size is set before the camera is made, since the pixel and aspect figures in the
    // tests rest on it. Field of view and clip planes keep their defaults, so a test that depends
    // on them sets them itself.
    Camera* Make(Vector3 position, Vector3 euler, bool ortho, Rect rect = Rect(0, 0, 1, 1)) {
        Screen::SetSize(800, 600);
        auto* go = GameObject::Create("Camera");
        go->transform()->position(position);
        go->transform()->eulerAngles(euler);
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic(ortho);
        cam->rect(rect);
        return cam;
    }
};

// Compares axis by axis, so a failure shows which one is off, and lets the test go on to its next
// case.
void ExpectNear(Vector3 a, Vector3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST_F(CameraMathTest, WorldToScreenAndBackRoundTrip) {
    struct Case {
        const char* name;
        Vector3 position, euler;
        bool ortho;
        Rect rect;
    };
    const Case cases[] = {
        {"perspective, front", {0, 0, -10}, {0, 0, 0}, false, {0, 0, 1, 1}},
        {"perspective, tilted", {3, 7, -9}, {35, -20, 5}, false, {0, 0, 1, 1}},
        {"perspective, right half", {0, 2, -5}, {10, 0, 0}, false, {0.5f, 0, 0.5f, 1}},
        {"orthographic", {1, 1, -3}, {0, 30, 0}, true, {0, 0, 1, 1}},
        {"orthographic, corner", {0, 10, 0}, {90, 0, 0}, true, {0.25f, 0.25f, 0.5f, 0.5f}},
    };
    const Vector3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-4, 1, 8}, {0.3f, 0.2f, -1}};
    for (const Case& c : cases) {
        Camera* cam = Make(c.position, c.euler, c.ortho, c.rect);
        for (Vector3 p : points) {
            Vector3 s = cam->WorldToScreenPoint(p);
            // s.z is a depth, not a pixel value, so it can be held against the near plane
            // directly.
            if (s.z <= cam->nearClipPlane()) continue;  // behind the camera
            ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f, c.name);
            // The ray through the point's screen position passes through the point.
            Ray ray = cam->ScreenPointToRay(s);
            Vector3 toPoint = p - ray.origin();
            // The projection of the point on the ray gives the nearest place on it, which is the
            // point itself when the ray is right. This relies on a direction of unit length.
            float along = Vector3::Dot(toPoint, ray.direction());
            ExpectNear(ray.GetPoint(along), p, 2e-3f, std::string(c.name) + " ray");
        }
        // Each case starts without the camera of the one before.
        Object::DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraMathTest, KnownProjections) {
    struct Case {
        Vector3 world;
        Vector3 viewport;
    };
    Camera* cam = Make({0, 0, -10}, {0, 0, 0}, false);
    cam->fieldOfView(90);  // half height at distance d is d
    const float aspect = 800.0f / 600.0f;
    // The camera stands at z = -10, so the last point is 20 away, where the half height is 20. Its
    // y is 0.5 + 0.5 * (-5 / 20) = 0.375, and its x is divided by the aspect as well, since the
    // view is that much wider.
    const Case cases[] = {
        {{0, 0, 0}, {0.5f, 0.5f, 10}},
        {{0, 10, 0}, {0.5f, 1.0f, 10}},
        {{-10 * aspect, 0, 0}, {0.0f, 0.5f, 10}},
        {{5, -5, 10}, {0.5f + 0.125f / aspect, 0.375f, 20}},
    };
    for (const Case& c : cases)
        ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport, 1e-4f, c.world.ToString());
    // The viewport centre ray runs along the camera's forward axis from its near plane.
    Ray centre = cam->ViewportPointToRay(Vector3(0.5f, 0.5f, 0));
    // Rays start on the near plane and not at the camera's position.
    ExpectNear(centre.origin(), Vector3(0, 0, -10 + cam->nearClipPlane()), 1e-5f, "near");
    ExpectNear(centre.direction(), Vector3::forward(), 1e-5f, "direction");
}

TEST_F(CameraMathTest, ViewportRectanglesAndPixelSizes) {
    struct Case {
        Rect rect;
        Rect pixels;
    };
    // Viewport fractions times 800 by 600. In the last row 0.8 + 0.5 runs past 1, so 0.2 of each
    // side is left: 160 by 120.
    const Case cases[] = {
        {{0, 0, 1, 1}, {0, 0, 800, 600}},
        {{0.5f, 0, 0.5f, 1}, {400, 0, 400, 600}},
        {{0.25f, 0.5f, 0.5f, 0.25f}, {200, 300, 400, 150}},
        {{-0.5f, 0, 1, 1}, {0, 0, 400, 600}},  // clipped to the screen
        {{0.8f, 0.8f, 0.5f, 0.5f}, {640, 480, 160, 120}},
    };
    Camera* cam = Make({0, 0, -10}, {0, 0, 0}, false);
    for (const Case& c : cases) {
        cam->rect(c.rect);
        EXPECT_EQ(cam->pixelRect(), c.pixels) << c.rect.ToString();
        // The aspect follows the clipped pixels: the row starting at -0.5 gives 400 / 600, not 800
        // / 600.
        EXPECT_NEAR(cam->aspect(), c.pixels.width() / c.pixels.height(), 1e-5f);
    }
    // A point at the middle of the camera's rectangle lands at the middle of its pixels.
    cam->rect(Rect(0.5f, 0, 0.5f, 1));
    // The world origin lies on the camera's axis, so x is 400 + 400 / 2 = 600.
    Vector3 s = cam->WorldToScreenPoint(Vector3(0, 0, 0));
    EXPECT_NEAR(s.x, 600, 1e-3f);
    EXPECT_NEAR(s.y, 300, 1e-3f);
}

TEST_F(CameraMathTest, OrthographicSizeIsHalfTheViewHeight) {
    struct Case {
        float size;
        float worldY;
        float screenY;
    };
    Camera* cam = Make({0, 0, -10}, {0, 0, 0}, true);
    // The screen's middle is 300 and one size unit spans 300 / size pixels: size 2 with y = 1
    // gives 300 + 150 = 450.
    for (Case c : {Case{5, 5, 600}, Case{5, -5, 0}, Case{2, 1, 450}, Case{10, 2.5f, 375}}) {
        cam->orthographicSize(c.size);
        EXPECT_NEAR(cam->WorldToScreenPoint(Vector3(0, c.worldY, 3)).y, c.screenY, 1e-3f) << c.size;
        // Distance does not change an orthographic projection.
        EXPECT_NEAR(cam->WorldToScreenPoint(Vector3(0, c.worldY, 50)).y, c.screenY, 1e-3f)
            << c.size;
    }
    // Taken at the top right corner, where a perspective ray would lean outwards the most.
    Ray ray = cam->ScreenPointToRay(Vector3(800, 600, 0));
    ExpectNear(ray.direction(), Vector3::forward(), 1e-5f, "parallel rays");
}

TEST_F(CameraMathTest, FrustumCullingOfBoxes) {
    Camera* cam = Make({0, 0, 0}, {0, 0, 0}, false);
    // Set before the planes are worked out, so that they include it.
    cam->farClipPlane(100);
    auto planes = GeometryUtility::CalculateFrustumPlanes(*cam);
    struct Case {
        Vector3 centre;
        bool visible;
    };
    // The boxes are one unit wide, so each reaches 0.5 from its centre: at 100.4 the near side is
    // at 99.9, still inside. The rows to the side and above depend on the default field of view.
    const Case cases[] = {
        {{0, 0, 10}, true},     {{0, 0, -10}, false},  // behind
        {{0, 0, 0.1f}, true},                          // crossing the near plane
        {{0, 0, 150}, false},                          // past the far plane
        {{0, 0, 100.4f}, true},                        // crossing the far plane
        {{30, 0, 10}, false},   {{7, 0, 10}, true},    // beside, and at the edge
        {{0, 9, 10}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, Bounds(c.centre, Vector3::one())),
                  c.visible)
            << c.centre.ToString();
}

TEST_F(CameraMathTest, MainCameraIsFoundByTag) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = Make({0, 0, 0}, {0, 0, 0}, false);
    // Made second, so that finding it proves the tag decides and not the order of creation.
    Camera* main = Make({0, 0, 0}, {0, 0, 0}, false);
    main->gameObject()->tag("MainCamera");
    EXPECT_EQ(Camera::main(), main);
    // A disabled camera drops out of both the lookup and the count, and the untagged one does not
    // stand in as main.
    main->enabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    EXPECT_EQ(Camera::allCameras().front(), other);
}

}  // namespace
