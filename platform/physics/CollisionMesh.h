#pragma once

#include <vector>

#include "platform/math/Vector3.h"

namespace platform {

// Triangles worked out on the way, as plain values: a collider's surface for Bullet,
// navigation baking and debug lines, and fracture's cells. Positions and three indices a
// triangle, wound clockwise seen from the outside (the side a face faces). Meshes that
// objects hold are the renderer's Mesh assets.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    bool empty() const { return triangles.empty(); }
    // The outward normal of one triangle (zero for a degenerate one).
    Vector3 TriangleNormal(int triangle) const;

    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);

    static CollisionMesh Box(const Vector3& size, const Vector3& center = Vector3::zero());
    static CollisionMesh Sphere(float radius, const Vector3& center = Vector3::zero(),
                                int segments = 12, int rings = 6);
    // A capsule of total height along axis 0 (x), 1 (y) or 2 (z).
    static CollisionMesh Capsule(float radius, float height, int axis = 1,
                                 const Vector3& center = Vector3::zero(), int segments = 12);
};

}  // namespace platform
