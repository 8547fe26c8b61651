#pragma once

#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace platform {

// Triangle geometry for physics, navigation baking and fracture: positions and three
// indices a triangle, wound clockwise seen from the outside (the side a face faces).
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    bool empty() const { return triangles.empty(); }
    // Empty bounds at the origin for a mesh without vertices.
    Bounds bounds() const;
    // Indices in range and a whole number of triangles.
    bool IsValid() const;
    // The outward normal of one triangle (zero for a degenerate one).
    Vector3 TriangleNormal(int triangle) const;

    void Append(const CollisionMesh& other);
    void Append(const CollisionMesh& other, const Matrix4x4& transform);
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);

    static CollisionMesh Box(const Vector3& size, const Vector3& center = Vector3::zero());
    static CollisionMesh Sphere(float radius, const Vector3& center = Vector3::zero(),
                                int segments = 12, int rings = 6);
    // A capsule of total height along axis 0 (x), 1 (y) or 2 (z).
    static CollisionMesh Capsule(float radius, float height, int axis = 1,
                                 const Vector3& center = Vector3::zero(), int segments = 12);
};

}  // namespace platform
