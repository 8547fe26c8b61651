#include "foundation/PointInsidePolygon.h"

#include <algorithm>
#include <stdexcept>

namespace {

using Point = PointInsidePolygon::Point;

// (b - a) x (c - a) in 64 bits: positive when c lies left of the line from a to b.
std::int64_t Cross(const Point& a, const Point& b, const Point& c) {
    return (static_cast<std::int64_t>(b.x) - a.x) * (static_cast<std::int64_t>(c.z) - a.z) -
           (static_cast<std::int64_t>(b.z) - a.z) * (static_cast<std::int64_t>(c.x) - a.x);
}

}  // namespace

bool PointInsidePolygon::isInside(std::span<const Point> polygon, int n, const Point& p) {
    if (n < 3) return false;
    if (static_cast<std::size_t>(n) > polygon.size())
        throw std::out_of_range("PointInsidePolygon.isInside: n is beyond the polygon's points");

    // Crossings of the ray from p towards +x, with the half-open rule: an edge counts only
    // when exactly one end lies strictly above p, so a ray through a vertex counts it once
    // and edges along the ray's own line count never.
    bool inside = false;
    for (int i = 0; i < n; ++i) {
        const Point& a = polygon[static_cast<std::size_t>(i)];
        const Point& b = polygon[static_cast<std::size_t>((i + 1) % n)];
        if (orientation(a, p, b) == 0 && onSegment(a, p, b)) return true;
        const bool aAbove = a.z > p.z;
        const bool bAbove = b.z > p.z;
        if (aAbove == bAbove) continue;
        // Walk the edge upwards; the ray meets it to p's right when p lies on its left.
        const Point& low = aAbove ? b : a;
        const Point& high = aAbove ? a : b;
        if (Cross(low, high, p) > 0) inside = !inside;
    }
    return inside;
}

int PointInsidePolygon::orientation(const Point& p, const Point& q, const Point& r) {
    const std::int64_t v =
        (static_cast<std::int64_t>(q.z) - p.z) * (static_cast<std::int64_t>(r.x) - q.x) -
        (static_cast<std::int64_t>(q.x) - p.x) * (static_cast<std::int64_t>(r.z) - q.z);
    if (v == 0) return 0;
    return v > 0 ? 1 : 2;
}

bool PointInsidePolygon::onSegment(const Point& p, const Point& q, const Point& r) {
    return std::min(p.x, r.x) <= q.x && q.x <= std::max(p.x, r.x) && std::min(p.z, r.z) <= q.z &&
           q.z <= std::max(p.z, r.z);
}

bool PointInsidePolygon::doIntersect(const Point& p1, const Point& q1, const Point& p2,
                                     const Point& q2) {
    const int o1 = orientation(p1, q1, p2);
    const int o2 = orientation(p1, q1, q2);
    const int o3 = orientation(p2, q2, p1);
    const int o4 = orientation(p2, q2, q1);
    if (o1 != o2 && o3 != o4) return true;
    if (o1 == 0 && onSegment(p1, p2, q1)) return true;
    if (o2 == 0 && onSegment(p1, q2, q1)) return true;
    if (o3 == 0 && onSegment(p2, p1, q2)) return true;
    if (o4 == 0 && onSegment(p2, q1, q2)) return true;
    return false;
}
