/*
 * Supplies a box shape scaled by the object's transform, and reports each change made through the
 * setters with ShapeChanged.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace platform {

void BoxCollider::center(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

void BoxCollider::size(const Vector3& value) {
    size_ = value;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    const Vector3 s = transform()->lossyScale();
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = Vector3::Scale(center_, s);
    // A mirrored axis must not give a negative extent, while the centre keeps its sign: size 2,
    // centre 1 and scale -3 give half extent 3, centre -3.
    shape.halfExtents =
        Vector3(std::abs(size_.x * s.x), std::abs(size_.y * s.y), std::abs(size_.z * s.z)) * 0.5f;
    return shape;
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>();
    type.Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_);
}

VEMLAK_REGISTER_TYPE(BoxCollider, "BoxCollider", "BoxCollider") {
    BoxCollider::Describe(type);
}

}  // namespace platform
