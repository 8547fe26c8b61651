#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Bounds.h"
#include "platform/math/MathPrinters.h"
#include "platform/math/Plane.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

using platform::Bounds;
using platform::Plane;
using platform::Ray;
using platform::Rect;
using platform::Vector2;
using platform::Vector3;

namespace {

TEST(BoundsTest, ShapeAndContainment) {
    Bounds b{Vector3(1.0f, 2.0f, 3.0f), Vector3(2.0f, 4.0f, 6.0f)};
    EXPECT_EQ(b.extents(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(b.min(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(b.max(), Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_TRUE(b.Contains(Vector3(2.0f, 4.0f, 6.0f)));  // faces count as inside
    EXPECT_TRUE(b.Contains(Vector3(1.0f, 1.0f, 1.0f)));
    EXPECT_FALSE(b.Contains(Vector3(2.001f, 1.0f, 1.0f)));

    b.Encapsulate(Vector3(-1.0f, 5.0f, 3.0f));
    EXPECT_EQ(b.min(), Vector3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(b.max(), Vector3(2.0f, 5.0f, 6.0f));
    b.Encapsulate(Bounds(Vector3(0.0f, 0.0f, 10.0f), Vector3(2.0f, 2.0f, 2.0f)));
    EXPECT_EQ(b.max(), Vector3(2.0f, 5.0f, 11.0f));
    EXPECT_EQ(b.min(), Vector3(-1.0f, -1.0f, 0.0f));

    Bounds e{Vector3::zero(), Vector3::one()};
    e.Expand(1.0f);  // grows the size, half on each side
    EXPECT_EQ(e.size(), Vector3(2.0f, 2.0f, 2.0f));
    e.Expand(Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(e.max(), Vector3(1.0f, 2.0f, 1.0f));
    e.min(Vector3(-3.0f, -3.0f, -3.0f));
    EXPECT_EQ(e.max(), Vector3(1.0f, 2.0f, 1.0f));
    EXPECT_EQ(e.center(), Vector3(-1.0f, -0.5f, -1.0f));
}

TEST(BoundsTest, IntersectionsAndDistances) {
    const Bounds b{Vector3::zero(), Vector3(2.0f, 2.0f, 2.0f)};
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(2.0f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f))));
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(2.1f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f))));
    EXPECT_TRUE(b.Intersects(Bounds(Vector3::zero(), Vector3(0.1f, 0.1f, 0.1f))));

    float distance = 0.0f;
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3(0.0f, 0.0f, -5.0f), Vector3::forward()), distance));
    EXPECT_FLOAT_EQ(distance, 4.0f);
    EXPECT_TRUE(
        b.IntersectRay(Ray(Vector3(-5.0f, -5.0f, 0.0f), Vector3(1.0f, 1.0f, 0.0f)), distance));
    EXPECT_NEAR(distance, 4.0f * std::sqrt(2.0f), 1e-4f);
    EXPECT_FALSE(b.IntersectRay(Ray(Vector3(0.0f, 0.0f, -5.0f), Vector3::back())));  // behind
    EXPECT_FALSE(b.IntersectRay(Ray(Vector3(0.0f, 3.0f, -5.0f), Vector3::forward())));
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3(0.0f, 0.0f, 0.5f), Vector3::forward()), distance));
    EXPECT_FLOAT_EQ(distance, -1.5f);  // inside: the entry lies behind the origin
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3(-5.0f, 1.0f, 0.0f), Vector3::right()), distance));
    EXPECT_FLOAT_EQ(distance, 4.0f);  // grazing a face

    EXPECT_EQ(b.ClosestPoint(Vector3(5.0f, 0.5f, -3.0f)), Vector3(1.0f, 0.5f, -1.0f));
    EXPECT_EQ(b.ClosestPoint(Vector3(0.5f, 0.5f, 0.5f)), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(4.0f, 5.0f, 0.0f)), 9.0f + 16.0f);
    EXPECT_EQ(b.SqrDistance(Vector3(0.9f, 0.0f, 0.0f)), 0.0f);
}

TEST(RectTest, EdgesAndContainment) {
    Rect r{1.0f, 2.0f, 4.0f, 3.0f};
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMax(), 5.0f);
    EXPECT_EQ(r.center(), Vector2(3.0f, 3.5f));
    EXPECT_TRUE(r.Contains(Vector2(1.0f, 2.0f)));   // minimum edges inside
    EXPECT_FALSE(r.Contains(Vector2(5.0f, 3.0f)));  // maximum edges outside
    EXPECT_FALSE(r.Contains(Vector2(3.0f, 5.0f)));
    EXPECT_TRUE(r.Contains(Vector3(4.9f, 4.9f, 100.0f)));

    r.xMin(0.0f);  // keeps xMax
    EXPECT_EQ(r.width(), 5.0f);
    EXPECT_EQ(r.xMax(), 5.0f);
    r.center(Vector2::zero());
    EXPECT_EQ(r.position(), Vector2(-2.5f, -1.5f));
    EXPECT_EQ(Rect::MinMaxRect(1.0f, 1.0f, 3.0f, 4.0f), Rect(1.0f, 1.0f, 2.0f, 3.0f));

    const Rect inverted{5.0f, 5.0f, -2.0f, -2.0f};
    EXPECT_FALSE(inverted.Contains(Vector3(4.0f, 4.0f, 0.0f)));
    EXPECT_TRUE(inverted.Contains(Vector3(4.0f, 4.0f, 0.0f), true));
}

TEST(RectTest, OverlapsAndNormalisedCoordinates) {
    const Rect r{0.0f, 0.0f, 2.0f, 2.0f};
    EXPECT_TRUE(r.Overlaps(Rect(1.0f, 1.0f, 2.0f, 2.0f)));
    EXPECT_FALSE(r.Overlaps(Rect(2.0f, 0.0f, 2.0f, 2.0f)));  // sharing an edge only
    EXPECT_FALSE(r.Overlaps(Rect(3.0f, 1.0f, -2.0f, 2.0f)));
    EXPECT_TRUE(r.Overlaps(Rect(3.0f, 1.0f, -2.0f, 2.0f), true));

    const Rect area{10.0f, 20.0f, 100.0f, 50.0f};
    EXPECT_EQ(Rect::NormalizedToPoint(area, Vector2(0.5f, 0.2f)), Vector2(60.0f, 30.0f));
    EXPECT_EQ(Rect::NormalizedToPoint(area, Vector2(2.0f, -1.0f)), Vector2(110.0f, 20.0f));
    EXPECT_EQ(Rect::PointToNormalized(area, Vector2(60.0f, 30.0f)), Vector2(0.5f, 0.2f));
    EXPECT_EQ(Rect::PointToNormalized(area, Vector2(0.0f, 1000.0f)), Vector2(0.0f, 1.0f));
}

TEST(PlaneTest, ConstructionDistancesAndSides) {
    // Clockwise seen from above gives an upward normal.
    const Plane ground{Vector3::zero(), Vector3::forward(), Vector3::right()};
    EXPECT_EQ(ground.normal(), Vector3::up());
    EXPECT_EQ(ground.distance(), 0.0f);

    const Plane raised{Vector3(0.0f, 3.0f, 0.0f), Vector3(5.0f, 2.0f, -1.0f)};
    EXPECT_EQ(raised.normal(), Vector3::up());
    EXPECT_FLOAT_EQ(raised.distance(), -2.0f);
    EXPECT_FLOAT_EQ(raised.GetDistanceToPoint(Vector3(7.0f, 5.0f, 1.0f)), 3.0f);
    EXPECT_FLOAT_EQ(raised.GetDistanceToPoint(Vector3(0.0f, -1.0f, 0.0f)), -3.0f);
    EXPECT_TRUE(raised.GetSide(Vector3(0.0f, 2.5f, 0.0f)));
    EXPECT_FALSE(raised.GetSide(Vector3(0.0f, 2.0f, 0.0f)));  // on the plane
    EXPECT_EQ(raised.ClosestPointOnPlane(Vector3(4.0f, 9.0f, -2.0f)), Vector3(4.0f, 2.0f, -2.0f));
    EXPECT_TRUE(raised.SameSide(Vector3(0.0f, 3.0f, 0.0f), Vector3(9.0f, 2.1f, 9.0f)));
    EXPECT_FALSE(raised.SameSide(Vector3(0.0f, 3.0f, 0.0f), Vector3(9.0f, 1.9f, 9.0f)));

    Plane flipped = raised;
    flipped.Flip();
    EXPECT_EQ(flipped.normal(), Vector3::down());
    EXPECT_FLOAT_EQ(flipped.GetDistanceToPoint(Vector3(7.0f, 5.0f, 1.0f)), -3.0f);
    EXPECT_EQ(Plane(Vector3(0.0f, 0.0f, 4.0f), 1.0f).normal(), Vector3::forward());
}

TEST(PlaneTest, Raycast) {
    const Plane raised{Vector3::up(), Vector3(0.0f, 2.0f, 0.0f)};
    float enter = -1.0f;
    const Ray down{Vector3(1.0f, 10.0f, 1.0f), Vector3(0.0f, -4.0f, 0.0f)};
    EXPECT_EQ(down.direction(), Vector3::down());
    EXPECT_TRUE(raised.Raycast(down, enter));
    EXPECT_FLOAT_EQ(enter, 8.0f);
    EXPECT_EQ(down.GetPoint(enter), Vector3(1.0f, 2.0f, 1.0f));

    EXPECT_FALSE(raised.Raycast(Ray(Vector3(0.0f, 10.0f, 0.0f), Vector3::up()), enter));
    EXPECT_FLOAT_EQ(enter, -8.0f);  // the plane is behind
    EXPECT_FALSE(raised.Raycast(Ray(Vector3(0.0f, 10.0f, 0.0f), Vector3::right()), enter));
    EXPECT_EQ(enter, 0.0f);  // parallel

    const Ray slanted{Vector3(0.0f, 5.0f, 0.0f), Vector3(1.0f, -1.0f, 0.0f)};
    EXPECT_TRUE(raised.Raycast(slanted, enter));
    EXPECT_EQ(slanted.GetPoint(enter), Vector3(3.0f, 2.0f, 0.0f));
}

}  // namespace
