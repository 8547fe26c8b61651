#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

namespace detail {
struct BodyState;
}

// Makes its object move under physics: gravity, forces and contacts move it, and each
// physics step writes its pose back to the transform. A kinematic body follows its transform
// (or MovePosition) instead, pushing dynamic bodies without being pushed. The solid colliders
// on the object and its children (down to the next body) make up its shape; its centre of
// mass is the object's origin.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void mass(float value);
    // Linear drag: the velocity decays by this rate per second.
    float drag() const { return drag_; }
    void drag(float value);
    float angularDrag() const { return angularDrag_; }
    void angularDrag(float value);
    bool useGravity() const { return useGravity_; }
    void useGravity(bool value);
    bool isKinematic() const { return isKinematic_; }
    void isKinematic(bool value);
    RigidbodyConstraints constraints() const { return constraints_; }
    void constraints(RigidbodyConstraints value);

    Vector3 velocity() const;
    void velocity(const Vector3& value);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void angularVelocity(const Vector3& value);

    // The body's pose as of the last physics step (the transform's before the first).
    Vector3 position() const;
    void position(const Vector3& value);
    Quaternion rotation() const;
    void rotation(const Quaternion& value);
    Vector3 worldCenterOfMass() const { return position(); }

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position,
                            ForceMode mode = ForceMode::Force);
    // A push away from `position`, falling off linearly to nothing at `radius` (a radius
    // of 0 pushes at full force at any distance). The upwards modifier lowers the centre
    // of the push, lifting what it throws.
    void AddExplosionForce(float force, const Vector3& position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // Kinematic bodies move there over the next step; dynamic ones are placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    detail::BodyState& state() const { return *state_; }
    static void Describe(TypeBuilder<Rigidbody>& type);

private:
    friend class PhysicsWorld;
    void Changed();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

    // Requests kept until the next sync hands them to Bullet.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    bool setVelocity_ = false;
    bool setAngularVelocity_ = false;
    Vector3 force_;  // mass-scaled, applied over the next step
    Vector3 torque_;
    Vector3 impulse_;  // mass-scaled, applied at once
    Vector3 angularImpulse_;
    bool hasMove_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_ = Quaternion::identity();
    bool sleepRequest_ = false;

    std::unique_ptr<detail::BodyState> state_;
};

}  // namespace platform
