#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Vector3.h"

namespace platform {

class Collider;
class ParticleRope;

// A rope particle near a physics collider after a step: how far its surface is from the
// collider's (negative when pressed in), and where.
struct RopeContact {
    Ref<ParticleRope> rope;
    int particle = -1;
    Ref<Collider> collider_;
    float distance = 0.0f;
    Vector3 point;   // on the collider's surface
    Vector3 normal;  // out of the collider

    Collider* collider() const { return collider_.get(); }
};

// Simulates the particle ropes among its children, once per physics step after the rigid
// bodies: gravity, damping, the ropes' length constraints, their attachments and collisions
// with the physics colliders (triggers aside) on its layers, except those of the objects a
// rope is tied to. After each step it reports the
// contacts closer than the collision margin, an empty report included.
class RopeSolver : public Behaviour {
public:
    using CollisionEvent = Event<RopeSolver*, const std::vector<RopeContact>&>;

    Vector3 gravity() const { return gravity_; }
    void gravity(const Vector3& value) { gravity_ = value; }
    // Velocity lost per second, as a rate.
    float damping() const { return damping_; }
    void damping(float value) { damping_ = value; }
    int substeps() const { return substeps_; }
    void substeps(int value) { substeps_ = value; }
    int iterations() const { return iterations_; }
    void iterations(int value) { iterations_ = value; }
    float collisionMargin() const { return collisionMargin_; }
    void collisionMargin(float value) { collisionMargin_ = value; }
    float friction() const { return friction_; }
    void friction(float value) { friction_ = value; }
    int collisionLayers() const { return collisionLayers_; }
    void collisionLayers(int value) { collisionLayers_ = value; }

    CollisionEvent& OnCollision() { return onCollision_; }
    const std::vector<RopeContact>& contacts() const { return contacts_; }

    void Step(float dt);
    // Every enabled solver, in the order they were enabled.
    static void StepAll(float dt);
    static const std::vector<RopeSolver*>& All();

    static void Describe(TypeBuilder<RopeSolver>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StepRope(ParticleRope& rope, float dt);

    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    float damping_ = 0.5f;
    int substeps_ = 8;
    int iterations_ = 4;
    float collisionMargin_ = 0.1f;
    float friction_ = 0.3f;
    int collisionLayers_ = -1;
    CollisionEvent onCollision_;
    std::vector<RopeContact> contacts_;
};

}  // namespace platform
