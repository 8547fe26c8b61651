#include "platform/physics/MeshCollider.h"

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"

namespace platform {

void MeshCollider::sharedMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    primitive_.clear();
    ShapeChanged();
}

void MeshCollider::convex(bool value) {
    convex_ = value;
    ShapeChanged();
}

void MeshCollider::BuildPrimitive() {
    if (primitive_ == "box") {
        mesh_ = std::make_shared<CollisionMesh>(CollisionMesh::Box(primitiveSize_));
    } else if (primitive_ == "sphere") {
        mesh_ = std::make_shared<CollisionMesh>(CollisionMesh::Sphere(primitiveSize_.x * 0.5f));
    } else {
        Debug::LogWarning("MeshCollider: unknown primitive '" + primitive_ + "'", this);
        primitive_.clear();
    }
}

ColliderShape MeshCollider::Shape() const {
    if (!mesh_ && !primitive_.empty()) const_cast<MeshCollider*>(this)->BuildPrimitive();
    ColliderShape shape;
    shape.kind = convex_ ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::TriangleMesh;
    shape.mesh = mesh_;
    shape.meshScale = transform()->lossyScale();
    return shape;
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& type) {
    type.Base<Collider>();
    type.Field("convex", &MeshCollider::convex_)
        .Field("primitive", &MeshCollider::primitive_)
        .Field("primitiveSize", &MeshCollider::primitiveSize_);
}

VEMLAK_REGISTER_TYPE(MeshCollider, "MeshCollider", "MeshCollider") {
    MeshCollider::Describe(type);
}

}  // namespace platform
