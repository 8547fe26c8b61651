/*
 * Holds a body's settings and requests on the engine side, and passes them to the Bullet body
 * where one exists. Velocities and wake-ups go straight to that body; forces, moves and sleep are
 * only recorded in members here. Constructing and destroying a body enrols it in and removes it
 * from the shared PhysicsWorld, and some setters mark that world dirty so that the next query
 * syncs first. Getters prefer Bullet's live values and fall back to the stored value or the
 * transform.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

// The initializer list creates state_ before the body runs, so the world never receives a
// Rigidbody without one.
Rigidbody::Rigidbody() : state_(std::make_unique<detail::BodyState>()) {
    PhysicsWorld::Instance().Register(this);
}

// Members outlive the destructor's body, so state_ still exists while the world unregisters this
// object.
Rigidbody::~Rigidbody() {
    PhysicsWorld::Instance().Unregister(this);
}

void Rigidbody::Changed() {
    PhysicsWorld::Instance().MarkDirty();
}

void Rigidbody::mass(float value) {
    // Bullet treats zero mass as static, so 0 or a negative value becomes 1e-7.
    mass_ = std::max(value, 1e-7f);
    Changed();
}
void Rigidbody::drag(float value) {
    drag_ = std::max(value, 0.0f);
}
void Rigidbody::angularDrag(float value) {
    angularDrag_ = std::max(value, 0.0f);
}
void Rigidbody::useGravity(bool value) {
    useGravity_ = value;
}
void Rigidbody::isKinematic(bool value) {
    // Setting the same value again must not cost a rebuild of the Bullet body.
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    state_->rebuild = true;
    Changed();
}
void Rigidbody::constraints(RigidbodyConstraints value) {
    constraints_ = value;
}

Vector3 Rigidbody::velocity() const {
    if (isKinematic_) return state_->kinematicVelocity;
    // A pending value wins over Bullet's, so a velocity set before the body exists reads back at
    // once.
    if (state_->body && !setVelocity_) return FromBt(state_->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::velocity(const Vector3& value) {
    velocity_ = value;
    // The flag stays set when there is no body or it is kinematic, which keeps the value pending;
    // otherwise it is cleared once Bullet has the value.
    setVelocity_ = true;
    if (state_->body && !isKinematic_) {
        state_->body->setLinearVelocity(ToBt(value));
        // Bullet does not move a sleeping body, so a new velocity has to wake it.
        state_->body->activate(true);
        setVelocity_ = false;
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (state_->body && !setAngularVelocity_) return FromBt(state_->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::angularVelocity(const Vector3& value) {
    angularVelocity_ = value;
    setAngularVelocity_ = true;
    if (state_->body && !isKinematic_) {
        state_->body->setAngularVelocity(ToBt(value));
        state_->body->activate(true);
        setAngularVelocity_ = false;
    }
}

// Reads the Bullet pose while the body is in the world, whereas the setter writes to the
// transform.
Vector3 Rigidbody::position() const {
    if (state_->body && state_->inWorld)
        return FromBt(state_->body->getWorldTransform().getOrigin());
    return transform()->position();
}

void Rigidbody::position(const Vector3& value) {
    transform()->position(value);
}

Quaternion Rigidbody::rotation() const {
    if (state_->body && state_->inWorld)
        return FromBt(state_->body->getWorldTransform().getRotation());
    return transform()->rotation();
}

void Rigidbody::rotation(const Quaternion& value) {
    transform()->rotation(value);
}

// Reduces four modes to two sums, a force and an impulse, by multiplying the mass-free modes by
// mass: with mass 2, an Acceleration of 3 adds 6 to force_. Repeated calls add up.
void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            force_ += f;
            break;
        case ForceMode::Acceleration:
            force_ += f * mass_;
            break;
        case ForceMode::Impulse:
            impulse_ += f;
            break;
        case ForceMode::VelocityChange:
            impulse_ += f * mass_;
            break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) {
    AddForce(rotation() * f, mode);
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    // Without the inertia tensor at hand, the mass-free modes scale by the mass alone.
    switch (mode) {
        case ForceMode::Force:
            torque_ += t;
            break;
        case ForceMode::Acceleration:
            torque_ += t * mass_;
            break;
        case ForceMode::Impulse:
            angularImpulse_ += t;
            break;
        case ForceMode::VelocityChange:
            angularImpulse_ += t * mass_;
            break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& at, ForceMode mode) {
    AddForce(f, mode);
    // The lever arm runs from the centre of mass: an arm of (1,0,0) and a force of (0,1,0) give a
    // torque of (0,0,1).
    AddTorque(Vector3::Cross(at - worldCenterOfMass(), f), mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& at, float radius,
                                  float upwardsModifier, ForceMode mode) {
    const Vector3 centre = worldCenterOfMass();
    // Lowering the origin tilts the push upwards; distance is still measured from the real centre,
    // so the modifier leaves range and falloff alone.
    const Vector3 origin = at - Vector3::up() * upwardsModifier;
    Vector3 dir = centre - origin;
    const float distance = (centre - at).magnitude();
    if (radius > 0.0f && distance > radius) return;
    // Linear falloff: force 100, radius 10 and distance 4 give 0.6, hence 60. A radius of zero or
    // less means unlimited range at full force.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // A body at the origin has no direction to normalize, so it is pushed straight up.
    if (dir.sqrMagnitude() < 1e-12f) dir = Vector3::up();
    AddForce(dir.normalized() * (force * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& value) {
    // Only the last target is kept; a second call replaces the first.
    movePosition_ = value;
    hasMove_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& value) {
    moveRotation_ = value;
    hasMoveRotation_ = true;
}

void Rigidbody::Sleep() {
    sleepRequest_ = true;
}

void Rigidbody::WakeUp() {
    // Cancels a sleep request still pending, which would otherwise keep IsSleeping true.
    sleepRequest_ = false;
    if (state_->body) state_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    if (sleepRequest_) return true;
    return state_->body && state_->inWorld && !isKinematic_ && !state_->body->isActive();
}

// Covers the settings only; velocities, summed forces and pending requests are run-time state and
// stay out.
void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
    type.Field("mass", &Rigidbody::mass_)
        .Field("drag", &Rigidbody::drag_)
        .Field("angularDrag", &Rigidbody::angularDrag_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("constraints", &Rigidbody::constraints_);
}

VEMLAK_REGISTER_TYPE(Rigidbody, "Rigidbody", "Rigidbody") {
    Rigidbody::Describe(type);
}

}  // namespace platform
