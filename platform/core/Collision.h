#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point of a contact as the receiving side sees it: the normal points from the other
// collider towards this one; a negative separation is a penetration.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What the collision hooks receive: the other side of one touching pair of colliders, as
// the physics step found it. The trigger hooks receive the other collider alone.
class Collision {
public:
    // The other collider, its object and its rigid body (none without one). Each reads as
    // none once destroyed.
    Collider* collider() const { return collider_.get(); }
    GameObject* gameObject() const { return gameObject_.get(); }
    Rigidbody* rigidbody() const { return rigidbody_.get(); }
    // The other body's transform, or the other collider's without a body.
    Transform* transform() const { return transform_.get(); }

    // The other side's velocity minus this side's, from before the step that made contact.
    Vector3 relativeVelocity() const { return relativeVelocity_; }
    // The total impulse the solver applied over the contact in the last step.
    Vector3 impulse() const { return impulse_; }

    int contactCount() const { return static_cast<int>(contacts_.size()); }
    const ContactPoint& GetContact(int index) const { return contacts_.at(index); }
    const std::vector<ContactPoint>& contacts() const { return contacts_; }

private:
    friend class ContactDispatcher;

    Ref<Collider> collider_;
    Ref<GameObject> gameObject_;
    Ref<Rigidbody> rigidbody_;
    Ref<Transform> transform_;
    Vector3 relativeVelocity_;
    Vector3 impulse_;
    std::vector<ContactPoint> contacts_;
};

}  // namespace platform
