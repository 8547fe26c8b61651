#pragma once

#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace platform {

// A sphere; its radius follows the largest axis of the object's scale and may change at
// run time.
class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void center(const Vector3& value);
    float radius() const { return radius_; }
    void radius(float value);

    ColliderShape Shape() const override;
    static void Describe(TypeBuilder<SphereCollider>& type);

private:
    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5f;
};

}  // namespace platform
