#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

// One hit of a query: where, the surface normal there, how far along the query, and the
// collider hit (none once it is destroyed), from which its object and components follow.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    // The triangle of a triangle-mesh collider, else -1.
    int triangleIndex = -1;

    Collider* collider() const { return collider_.get(); }
    Rigidbody* rigidbody() const;
    // The body's transform when the collider has one, else the collider's.
    Transform* transform() const;

    Ref<Collider> collider_;
};

}  // namespace platform
