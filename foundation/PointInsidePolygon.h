#pragma once

#include <cstdint>
#include <span>

// An integer point-in-polygon test on the ground plane (x and z). Points on an edge count
// as inside.
class PointInsidePolygon {
public:
    class Point {
    public:
        Point(int x_, int z_, int id_) : id(id_), x(x_), z(z_) {}

        int id;  // the caller's, unused by the test
        int x;
        int z;
    };

    // Where the test ray used to end. The crossing test needs no ray end, so vertices
    // beyond it are fine; the constant stays for callers that read it.
    static constexpr int INF = 10000;

    // Whether p lies inside the polygon of the first n points (closed from point n - 1 back
    // to point 0). Fewer than three points: false. n beyond the array throws out_of_range.
    static bool isInside(std::span<const Point> polygon, int n, const Point& p);

    // 0 collinear, 1 clockwise, 2 counter-clockwise; products in 64 bits.
    static int orientation(const Point& p, const Point& q, const Point& r);
    // Whether q lies in the box spanned by p and r (meant for collinear points).
    static bool onSegment(const Point& p, const Point& q, const Point& r);
    // Whether segment p1-q1 meets segment p2-q2, touching included.
    static bool doIntersect(const Point& p1, const Point& q1, const Point& p2, const Point& q2);
};
