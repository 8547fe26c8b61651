/*
 * Checks an integer point-in-polygon test in the x/z plane, where the border counts as inside,
 * along with the segment helpers it offers. A table pairs shared shapes with query points and
 * expected answers, concentrating on rays through vertices, rays along edges and coordinates whose
 * products need more than 32 bits. The remaining tests cover the point count argument and call the
 * segment helpers directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/PointInsidePolygon.h"

using Point = PointInsidePolygon::Point;

namespace {

// Ids follow the order of the pairs, starting at 0, and that order is also the order of the edges.
// The last point joins back to the first, so callers do not repeat it.
std::vector<Point> Polygon(std::initializer_list<std::pair<int, int>> xz) {
    std::vector<Point> points;
    int id = 0;
    for (const auto& [x, z] : xz) points.emplace_back(x, z, id++);
    return points;
}

}  // namespace

TEST(PointInsidePolygonTest, Table) {
    const auto triangle = Polygon({{0, 0}, {10, 0}, {0, 10}});
    const auto diamond = Polygon({{5, 0}, {10, 5}, {5, 10}, {0, 5}});
    // A ray towards +x at z = 5 meets the left edge and then only the vertex (10,5). From (-5,5)
    // that is two crossings, so outside; from (3,5) it is one, so inside.
    const auto tip = Polygon({{0, 0}, {10, 5}, {0, 10}});
    // An L: the step (20,5)-(15,5) is a horizontal edge.
    const auto ell = Polygon({{0, 0}, {20, 0}, {20, 5}, {15, 5}, {15, 10}, {0, 10}});
    // The slanted edge is x + z = 12000: (11000,500) sums to 11500 and is inside, (11000,1500)
    // sums to 12500 and is outside.
    const auto wide = Polygon({{0, 0}, {12000, 0}, {0, 12000}});
    // Inside means x >= z here. The sides are 200000 long, so products of coordinate differences
    // reach 4e10, well past the 32-bit limit of about 2.1e9.
    const auto huge = Polygon({{-100000, -100000}, {100000, -100000}, {100000, 100000}});

    struct Case {
        const char* name;
        // Points at one of the local shapes above, which must stay alive as long as the table.
        const std::vector<Point>* polygon;
        int x, z;
        bool inside;
    };
    const std::vector<Case> cases{
        {"triangle inside", &triangle, 2, 2, true},
        {"triangle outside", &triangle, 10, 10, false},
        {"triangle, on an edge", &triangle, 5, 0, true},
        {"triangle, on the hypotenuse", &triangle, 5, 5, true},
        {"triangle, at a vertex", &triangle, 0, 10, true},
        {"triangle, left of it", &triangle, -3, 3, false},
        // The ray from p runs through a vertex: counted once, not for both edges.
        {"diamond, level with two vertices", &diamond, 2, 5, true},
        {"diamond, level and left of it", &diamond, -2, 5, false},
        {"diamond, level and right of it", &diamond, 12, 5, false},
        {"ray grazing a tip, outside", &tip, -5, 5, false},
        {"ray grazing a tip, inside", &tip, 3, 5, true},
        // A horizontal edge to p's right at p's height does not decide alone.
        {"L, level with its step", &ell, 5, 5, true},
        {"L, on its step", &ell, 17, 5, true},
        {"L, in the notch", &ell, 17, 7, false},
        {"L, below the step", &ell, 17, 3, true},
        // No fixed ray end: vertices beyond x 10000 work.
        {"wide, left of 10000", &wide, 9000, 500, true},
        {"wide, right of 10000", &wide, 11000, 500, true},
        {"wide, outside", &wide, 11000, 1500, false},
        // Products beyond 32 bits.
        {"huge, inside near the diagonal", &huge, 50000, 49999, true},
        {"huge, outside near the diagonal", &huge, 49999, 50000, false},
        {"huge, on the diagonal", &huge, 50000, 50000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PointInsidePolygon::isInside(*c.polygon, static_cast<int>(c.polygon->size()),
                                               Point(c.x, c.z, 0)),
                  c.inside);
    }
}

TEST(PointInsidePolygonTest, FewerThanThreePointsIsOutsideAndNMustFit) {
    const auto square = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // (0,0) is a corner of the square and would count as inside with enough points, so the false
    // result comes from n alone.
    for (int n : {-1, 0, 1, 2})
        EXPECT_FALSE(PointInsidePolygon::isInside(square, n, Point(0, 0, 0)));
    // Only the first n points count: the triangle (0,0), (10,0), (10,10).
    EXPECT_FALSE(PointInsidePolygon::isInside(square, 3, Point(2, 8, 0)));
    // (2,8) lies on the far side of the diagonal from (0,0) to (10,10), so only the fourth point,
    // (0,10), brings it inside.
    EXPECT_TRUE(PointInsidePolygon::isInside(square, 4, Point(2, 8, 0)));
    EXPECT_THROW(PointInsidePolygon::isInside(square, 5, Point(2, 8, 0)), std::out_of_range);
}

TEST(PointInsidePolygonTest, SegmentHelpers) {
    const Point a(0, 0, 0), b(10, 10, 0), c(10, 0, 0), far(200000, 200000, 0);
    // The codes are 0 for collinear points, 1 for a clockwise turn and 2 for a counterclockwise
    // one, seen with x to the right and z up. Swapping the last two points swaps 1 and 2.
    EXPECT_EQ(PointInsidePolygon::orientation(a, b, Point(20, 20, 0)), 0);
    EXPECT_EQ(PointInsidePolygon::orientation(a, b, c), 1);
    EXPECT_EQ(PointInsidePolygon::orientation(a, c, b), 2);
    // The cross product here is 300000 * 200000 = 6e10 in size; wrapped to 32 bits it could change
    // its sign and so the code.
    EXPECT_EQ(
        PointInsidePolygon::orientation(Point(-100000, -100000, 0), far, Point(100000, -100000, 0)),
        1);
    // The point being tested is the middle argument, between the two ends of the segment.
    EXPECT_TRUE(PointInsidePolygon::onSegment(a, Point(5, 5, 0), b));
    EXPECT_FALSE(PointInsidePolygon::onSegment(a, Point(11, 5, 0), b));
    // The two diagonals of a square, which cross at (5,5).
    EXPECT_TRUE(PointInsidePolygon::doIntersect(a, b, Point(0, 10, 0), c));
    EXPECT_TRUE(PointInsidePolygon::doIntersect(a, c, Point(10, 0, 0), b));  // touching
    // The line through the first segment meets z = 0 at (0,0), but the second segment covers only
    // x from 5 to 10.
    EXPECT_FALSE(PointInsidePolygon::doIntersect(a, Point(1, 1, 0), Point(5, 0, 0), c));
}
