#pragma once

#include <array>

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Plane.h"

namespace platform {

class Camera;

// Frustum planes (left, right, bottom, top, near, far), normals pointing inwards.
class GeometryUtility {
public:
    using Planes = std::array<Plane, 6>;
    static Planes CalculateFrustumPlanes(const Camera& camera);
    static Planes CalculateFrustumPlanes(const Matrix4x4& worldToProjection);
    // Inside or crossing every plane.
    static bool TestPlanesAABB(const Planes& planes, const Bounds& bounds);
    static bool TestPlanesSphere(const Planes& planes, const Vector3& centre, float radius);
};

}  // namespace platform
