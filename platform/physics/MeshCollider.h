#pragma once

#include <memory>
#include <string>

#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace platform {

// A triangle mesh. A static (or kinematic) one collides as its triangles; a convex one as
// the hull of its vertices, which dynamic bodies need. A scene gives the mesh as a
// primitive: "shape" "box" with "boxSize" until meshes come from the renderer's assets.
class MeshCollider : public Collider {
public:
    std::shared_ptr<const CollisionMesh> sharedMesh() const { return mesh_; }
    void sharedMesh(std::shared_ptr<const CollisionMesh> mesh);
    bool convex() const { return convex_; }
    void convex(bool value);

    ColliderShape Shape() const override;
    static void Describe(TypeBuilder<MeshCollider>& type);

private:
    void BuildPrimitive();

    std::shared_ptr<const CollisionMesh> mesh_;
    bool convex_ = false;
    std::string primitive_;
    Vector3 primitiveSize_ = Vector3::one();
};

}  // namespace platform
