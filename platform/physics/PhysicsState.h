#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ColliderShape.h"

namespace platform {

class Collider;
class Rigidbody;

namespace detail {

// What a Bullet collision object stands for; its user pointer. The flags are refreshed at
// every sync, so the broadphase filter reads them without walking the engine's objects.
struct PhysicsProxy {
    Collider* collider = nullptr;  // none for a body's compound
    Rigidbody* body = nullptr;     // the owning body, if any
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;      // a non-kinematic body's
    bool placeholder = false;  // a body without solid colliders: touches nothing
};

// Bullet's side of one collider.
struct ColliderState {
    PhysicsProxy proxy;
    ColliderShape shape;  // what the Bullet shape was built from
    std::unique_ptr<btCollisionShape> btShape;
    // Scaled vertices of a triangle mesh, which Bullet reads in place.
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    // A static collider, a trigger, or a triangle mesh under a body: an object of its own.
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    Rigidbody* body = nullptr;  // the body whose compound holds this collider
    int childIndex = -1;
    Pose childPose;  // pose in the body's frame while in its compound
    Pose pose;       // last world pose given to Bullet
    bool registered = false;
    bool live = false;
};

// Bullet's side of one rigid body.
struct BodyState {
    PhysicsProxy proxy;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholderShape;
    std::vector<Collider*> children;  // compound children, in index order
    bool inWorld = false;
    bool rebuild = true;
    bool registered = false;
    // The pose the last step wrote to the transform; a different transform pose is a move
    // by game code, which teleports the body.
    Pose written;
    bool hasWritten = false;
    Vector3 preStepVelocity;
    Vector3 kinematicVelocity;
};

}  // namespace detail
}  // namespace platform
