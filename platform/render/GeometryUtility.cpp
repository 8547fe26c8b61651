/*
 * Reads the six frustum planes out of a combined matrix and rejects shapes that lie wholly behind
 * one of them, so a shape just outside a corner may still pass.
 */
#include "platform/render/GeometryUtility.h"

#include <cmath>

#include "platform/render/Camera.h"

namespace platform {
namespace {

Plane FromRow(const Vector4& r) {
    Vector3 n(r.x, r.y, r.z);
    float len = n.magnitude();
    if (len <= 0.0f) return Plane();
    Plane p;
    p.normal(n);
    // Dividing by the normal's length turns the row's w into a true distance.
    p.distance(r.w / len);
    return p;
}

}  // namespace

GeometryUtility::Planes GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

GeometryUtility::Planes GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    // A clip-space point is inside when -w <= x <= w, so the left plane is w + x >= 0, row 3 plus
    // row 0.
    return {FromRow(r3 + r0), FromRow(r3 - r0), FromRow(r3 + r1),
            FromRow(r3 - r1), FromRow(r3 + r2), FromRow(r3 - r2)};
}

bool GeometryUtility::TestPlanesAABB(const Planes& planes, const Bounds& bounds) {
    const Vector3 c = bounds.center(), e = bounds.extents();
    for (const Plane& p : planes) {
        const Vector3& n = p.normal();
        // The box's half size along the normal: extents (1, 2, 3) and normal (0, 1, 0) give 2.
        float reach = std::fabs(n.x) * e.x + std::fabs(n.y) * e.y + std::fabs(n.z) * e.z;
        if (p.GetDistanceToPoint(c) + reach < 0.0f) return false;
    }
    return true;
}

bool GeometryUtility::TestPlanesSphere(const Planes& planes, const Vector3& centre, float radius) {
    for (const Plane& p : planes)
        if (p.GetDistanceToPoint(centre) < -radius) return false;
    return true;
}

}  // namespace platform
