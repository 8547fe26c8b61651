#pragma once

#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace platform {

// A box of `size` around `center`, both in the object's local space.
class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void center(const Vector3& value);
    Vector3 size() const { return size_; }
    void size(const Vector3& value);

    ColliderShape Shape() const override;
    static void Describe(TypeBuilder<BoxCollider>& type);

private:
    Vector3 center_ = Vector3::zero();
    Vector3 size_ = Vector3::one();
};

}  // namespace platform
