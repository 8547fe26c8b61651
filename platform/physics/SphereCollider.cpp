/*
 * Gives physics a sphere's centre and radius under its object's scale as a ColliderShape; both
 * setters announce their edit through ShapeChanged.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace platform {

void SphereCollider::center(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

void SphereCollider::radius(float value) {
    radius_ = value;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    const Vector3 s = transform()->lossyScale();
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = Vector3::Scale(center_, s);
    // Absolute values keep a mirrored axis from yielding a negative radius: 0.5 under scale (1,
    // -3, 2) gives 1.5.
    shape.radius = radius_ * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    return shape;
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>();
    type.Field("center", &SphereCollider::center_).Field("radius", &SphereCollider::radius_);
}

VEMLAK_REGISTER_TYPE(SphereCollider, "SphereCollider", "SphereCollider") {
    SphereCollider::Describe(type);
}

}  // namespace platform
