/*
 * Supplies physics with a collision shape made from a mesh. Shape finds the mesh through
 * sharedMesh, has Usable check its indices, and adds the object's world scale; the setters report
 * each change through ShapeChanged.
 */
#include "platform/physics/MeshCollider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"

namespace platform {

Mesh* MeshCollider::sharedMesh() const {
    if (mesh_) return mesh_.get();
    const auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

void MeshCollider::sharedMesh(Mesh* mesh) {
    mesh_ = Ref<Mesh>(mesh);
    ShapeChanged();
}

void MeshCollider::convex(bool value) {
    convex_ = value;
    ShapeChanged();
}

bool MeshCollider::Usable(const Mesh& mesh) const {
    // Keyed by both identity and version, so swapping the mesh or editing it in place forces a new
    // scan. checked_ covers the first call, when the stored values mean nothing yet.
    if (!checked_ || checkedId_ != mesh.GetInstanceID() || checkedVersion_ != mesh.version()) {
        const int n = mesh.vertexCount();
        checked_ = true;
        checkedId_ = mesh.GetInstanceID();
        checkedVersion_ = mesh.version();
        checkedUsable_ = std::all_of(mesh.triangles().begin(), mesh.triangles().end(),
                                     [n](int i) { return i >= 0 && i < n; });
    }
    return checkedUsable_;
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape shape;
    shape.kind = convex_ ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::TriangleMesh;
    // A missing or unusable mesh leaves shape.mesh unset, while the kind and scale are still
    // filled in.
    if (Mesh* mesh = sharedMesh(); mesh && Usable(*mesh)) {
        shape.mesh = Ref<Mesh>(mesh);
        shape.meshVersion = mesh->version();
    }
    shape.meshScale = transform()->lossyScale();
    return shape;
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& type) {
    type.Base<Collider>();
    type.Field("convex", &MeshCollider::convex_).Field("sharedMesh", &MeshCollider::mesh_);
}

VEMLAK_REGISTER_TYPE(MeshCollider, "MeshCollider", "MeshCollider") {
    MeshCollider::Describe(type);
}

}  // namespace platform
