#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/ContactDispatcher.h"

class btCollisionObject;
class btCollisionWorld;
class btDiscreteDynamicsWorld;

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
namespace detail {
struct PhysicsProxy;
}

// The running engine's Bullet world. Colliders and bodies register themselves when made;
// before each step (and before a query after a change) the world brings Bullet up to date
// with the engine's objects: what is live, where it is, its shape and layer. After the step
// it writes dynamic bodies back to their transforms and hands the contacts to the behaviours.
class PhysicsWorld {
public:
    static PhysicsWorld& Instance();

    // Forgets every object and starts an empty Bullet world; the engine calls it when it
    // starts and after it has shut down.
    void Reset();

    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);
    // Something changed that a query must see: the next query syncs first.
    void MarkDirty() { dirty_ = true; }

    // One physics step: sync, Bullet's step, write-back, contact delivery.
    void Step(float dt);
    // Brings Bullet up to date with the transforms without stepping.
    void SyncTransforms();
    // Called by each query: syncs when something changed or transforms are synced always.
    void PrepareQuery();

    Vector3 gravity() const { return gravity_; }
    void gravity(const Vector3& value);
    bool LayersCollide(int a, int b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore);

    // Contacts closer than this count as touching.
    float contactOffset = 0.01f;
    bool autoSyncTransforms = false;
    bool queriesHitTriggers = true;

    btCollisionWorld& collisionWorld();
    btDiscreteDynamicsWorld& dynamicsWorld();
    // The collider that a Bullet object (and, for a body, a child index) stands for.
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    bool PairAllowed(const detail::PhysicsProxy& a, const detail::PhysicsProxy& b) const;

    const std::vector<Collider*>& colliders() const { return colliders_; }
    const std::vector<Rigidbody*>& bodies() const { return bodies_; }
    ContactDispatcher& contacts() { return contacts_; }
    std::int64_t stepCount() const { return stepCount_; }

    ~PhysicsWorld();

private:
    PhysicsWorld();
    struct Bullet;

    void Sync(bool forStep, float dt);
    void SyncCollider(Collider* c, bool forStep);
    void SyncBody(Rigidbody* rb, bool forStep, float dt);
    void RebuildBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void DetachFromBody(Collider* c);
    void RemoveObject(Collider* c);
    void UpdateFollowers();
    void WriteBack();
    Rigidbody* BodyFor(const Collider* c) const;

    std::unique_ptr<Bullet> bullet_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::unordered_map<const GameObject*, Rigidbody*> bodyOfObject_;
    ContactDispatcher contacts_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::uint32_t layerMasks_[32];
    bool layersChanged_ = false;
    bool dirty_ = true;
    std::int64_t stepCount_ = 0;
};

}  // namespace platform
