#pragma once

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/render/Mesh.h"

namespace platform {

// A collider's geometry with its object's scale applied, in the collider's frame: the
// object's world position and rotation. Physics builds its shapes from it; rays, the rope,
// navigation baking and debug drawing read it.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, ConvexMesh, TriangleMesh };

    Kind kind = Kind::Box;
    Vector3 center;                 // offset of the shape in the frame
    Vector3 halfExtents;            // box
    float radius = 0.0f;            // sphere, capsule
    float height = 0.0f;            // capsule: total, caps included
    int axis = 1;                   // capsule: 0 x, 1 y, 2 z
    Ref<Mesh> mesh;                 // meshes, unscaled
    std::uint64_t meshVersion = 0;  // the mesh's edit count when taken
    Vector3 meshScale = Vector3::one();

    friend bool operator==(const ColliderShape& a, const ColliderShape& b) {
        return a.kind == b.kind && a.center == b.center && a.halfExtents == b.halfExtents &&
               a.radius == b.radius && a.height == b.height && a.axis == b.axis &&
               a.mesh.get() == b.mesh.get() && a.meshVersion == b.meshVersion &&
               a.meshScale == b.meshScale;
    }

    // Geometry in the frame. A signed distance is negative inside; the normal points out.
    float SignedDistance(const Vector3& p, Vector3& normal) const;
    bool Contains(const Vector3& p) const;
    Bounds LocalBounds() const;
    // The surface as triangles (spheres and capsules as low-poly solids).
    CollisionMesh Triangles() const;
};

// A rigid frame: position and rotation without scale.
struct Pose {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();

    Vector3 ToWorld(const Vector3& p) const { return position + rotation * p; }
    Vector3 ToLocal(const Vector3& p) const {
        return Quaternion::Inverse(rotation) * (p - position);
    }
    Vector3 DirectionToWorld(const Vector3& d) const { return rotation * d; }
    friend bool operator==(const Pose& a, const Pose& b) {
        return a.position == b.position && a.rotation == b.rotation;
    }
};

}  // namespace platform
