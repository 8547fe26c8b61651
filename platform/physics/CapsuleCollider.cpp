/*
 * Supplies a capsule shape in scaled units from local settings; the setters store a value and then
 * call ShapeChanged, while Shape works everything out afresh on each call.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace platform {

void CapsuleCollider::center(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

void CapsuleCollider::radius(float value) {
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::height(float value) {
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::direction(int value) {
    direction_ = std::clamp(value, 0, 2);
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    const Vector3 s = transform()->lossyScale();
    // Clamped again because Describe binds the field itself, so a value written there skips the
    // setter's clamp and would index outside the three axes.
    const int axis = std::clamp(direction_, 0, 2);
    const Vector3 a(std::abs(s.x), std::abs(s.y), std::abs(s.z));
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.axis = axis;
    shape.center = Vector3::Scale(center_, s);
    // The radius follows the larger of the two axes across the capsule.
    shape.radius = radius_ * std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
    // The height never drops below two caps: radius 0.5, height 2 along y and scale (3, 1, 1) give
    // radius 1.5 and height 3, a sphere.
    shape.height = std::max(height_ * a[axis], 2.0f * shape.radius);
    return shape;
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider>();
    type.Field("center", &CapsuleCollider::center_)
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
}

VEMLAK_REGISTER_TYPE(CapsuleCollider, "CapsuleCollider", "CapsuleCollider") {
    CapsuleCollider::Describe(type);
}

}  // namespace platform
