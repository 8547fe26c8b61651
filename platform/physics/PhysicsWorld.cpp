/*
 * Keeps a Bullet simulation in step with the engine's colliders and rigid bodies. Registration
 * only lists objects and marks the world dirty; Sync later turns each into a child of a body's
 * compound, an object of its own, or nothing. Step syncs with forces, advances Bullet, writes
 * poses back to transforms, moves the followers, then collects and delivers contacts. Queries use
 * a lighter sync that applies no forces. Bullet holds raw pointers into state owned by the
 * colliders and bodies, so they must be unhooked before that state is freed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Debug.h"
#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

using detail::BodyState;
using detail::ColliderState;
using detail::PhysicsProxy;

// Bullet keeps a pair only when this says so; it reads the proxies' cached flags.
struct PairFilter : btOverlapFilterCallback {
    // Set by Reset each time the Bullet side is created, before any object is added.
    const PhysicsWorld* world = nullptr;
    // Once this callback is installed Bullet no longer compares groups and masks, so PairAllowed
    // has the full say. An object without a proxy pairs with nothing.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* a = o0 ? static_cast<const PhysicsProxy*>(o0->getUserPointer()) : nullptr;
        auto* b = o1 ? static_cast<const PhysicsProxy*>(o1->getUserPointer()) : nullptr;
        if (!a || !b) return false;
        return world->PairAllowed(*a, *b);
    }
};

// Keeps shapes Bullet cannot handle out of the world: NaN, infinite or negative sizes and meshes
// without triangles. SyncCollider treats a collider that fails here as not live, so it returns by
// itself once its shape is valid. Zero sizes pass.
bool ValidShape(const ColliderShape& s) {
    auto finite = [](const Vector3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    if (!finite(s.center)) return false;
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return finite(s.halfExtents) && s.halfExtents.x >= 0 && s.halfExtents.y >= 0 &&
                   s.halfExtents.z >= 0;
        case ColliderShape::Kind::Sphere:
            return std::isfinite(s.radius) && s.radius >= 0;
        case ColliderShape::Kind::Capsule:
            return std::isfinite(s.radius) && std::isfinite(s.height) && s.radius >= 0 &&
                   s.height >= 0;
        case ColliderShape::Kind::ConvexMesh:
        case ColliderShape::Kind::TriangleMesh:
            return s.mesh && !s.mesh->triangles().empty() && finite(s.meshScale);
    }
    return false;
}

bool IsMesh(const ColliderShape& s) {
    return s.kind == ColliderShape::Kind::ConvexMesh || s.kind == ColliderShape::Kind::TriangleMesh;
}

// Builds the Bullet shape; primitives sit at the origin (their centre goes into the pose),
// meshes carry their centre in their vertices.
void BuildShape(ColliderState& s, const ColliderShape& shape) {
    // The shape goes first because it points to the mesh array, which in turn points into the two
    // vectors. The caller must already have taken the old shape out of its compound or out of the
    // world.
    s.btShape.reset();
    s.meshArray.reset();
    s.meshVertices.clear();
    s.meshIndices.clear();
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            s.btShape = std::make_unique<btBoxShape>(ToBt(shape.halfExtents));
            break;
        case ColliderShape::Kind::Sphere:
            s.btShape = std::make_unique<btSphereShape>(shape.radius);
            break;
        case ColliderShape::Kind::Capsule: {
            // Height counts both round caps, while Bullet wants only the part between them. Height
            // 2 with radius 0.5 gives 1; height 1 with radius 1 would give -1 and is held at 0,
            // which leaves a sphere.
            const float cylinder = std::max(shape.height - 2.0f * shape.radius, 0.0f);
            if (shape.axis == 0)
                s.btShape = std::make_unique<btCapsuleShapeX>(shape.radius, cylinder);
            else if (shape.axis == 2)
                s.btShape = std::make_unique<btCapsuleShapeZ>(shape.radius, cylinder);
            else
                s.btShape = std::make_unique<btCapsuleShape>(shape.radius, cylinder);
            break;
        }
        case ColliderShape::Kind::ConvexMesh: {
            CollisionMesh tris = shape.Triangles();
            auto hull = std::make_unique<btConvexHullShape>();
            // Passing false puts off the bounds update, which would otherwise run for every point;
            // the call after the loop does it once.
            for (const Vector3& v : tris.vertices) hull->addPoint(ToBt(v), false);
            hull->recalcLocalAabb();
            // Bullet pads hulls by a margin; a thin one keeps them close to their faces.
            hull->setMargin(0.005f);
            s.btShape = std::move(hull);
            break;
        }
        case ColliderShape::Kind::TriangleMesh: {
            CollisionMesh tris = shape.Triangles();
            for (const Vector3& v : tris.vertices) {
                s.meshVertices.push_back(v.x);
                s.meshVertices.push_back(v.y);
                s.meshVertices.push_back(v.z);
            }
            // From here on neither vector may grow or be reassigned while the shape lives, because
            // Bullet keeps the data pointers taken below.
            s.meshIndices = tris.triangles;
            btIndexedMesh part;
            // Three indices make a triangle, so 36 indices are 12 triangles.
            part.m_numTriangles = static_cast<int>(s.meshIndices.size() / 3);
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(s.meshIndices.data());
            part.m_triangleIndexStride = 3 * sizeof(int);
            part.m_numVertices = static_cast<int>(tris.vertices.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(s.meshVertices.data());
            part.m_vertexStride = 3 * sizeof(btScalar);
            part.m_indexType = PHY_INTEGER;
            part.m_vertexType = PHY_FLOAT;
            s.meshArray = std::make_unique<btTriangleIndexVertexArray>();
            s.meshArray->addIndexedMesh(part, PHY_INTEGER);
            s.btShape = std::make_unique<btBvhTriangleMeshShape>(s.meshArray.get(), true);
            break;
        }
    }
    // Points into the ColliderState itself, so that state must stay at one address for as long as
    // Bullet knows the shape.
    s.btShape->setUserPointer(&s.proxy);
    // Remembered so the next sync can tell whether anything changed. This is the shape after any
    // switch to a hull, not the one the collider asked for.
    s.shape = shape;
}

// A box centred at (0, 1, 0) on an unrotated frame at (5, 0, 0) is placed at (5, 1, 0). Doing the
// same for a mesh would apply its centre twice.
Pose ShapePose(const Pose& frame, const ColliderShape& shape) {
    if (IsMesh(shape)) return frame;
    return Pose{frame.ToWorld(shape.center), frame.rotation};
}

Pose TransformPose(const Transform* t) {
    return Pose{t->position(), t->rotation()};
}

// 1 - e^-rate: Bullet's damping factor for a decay rate per second.
float DampingFor(float rate) {
    // Bullet keeps (1 - damping)^dt of the velocity, which this makes e^(-rate * dt). Rate 0 gives
    // 0 and rate 1 about 0.632, so a step of 0.02 s keeps about 98%. Negative rates count as 0.
    return std::clamp(1.0f - std::exp(-std::max(rate, 0.0f)), 0.0f, 1.0f);
}

}  // namespace

// The order of members matters: the world is built from the four before it, and since members are
// destroyed in reverse it is gone before they are.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
};

PhysicsWorld& PhysicsWorld::Instance() {
    static PhysicsWorld instance;
    return instance;
}

PhysicsWorld::PhysicsWorld() {
    Reset();
}

// Reset unhooks what is still registered but leaves a new empty simulation behind, which is then
// dropped as well.
PhysicsWorld::~PhysicsWorld() {
    Reset();
    bullet_.reset();
}

// Returns to an empty world with default settings. Colliders and bodies are forgotten, not just
// removed, so they have to register again to take part.
void PhysicsWorld::Reset() {
    contacts_.Clear();
    for (Collider* c : colliders_) {
        ColliderState& s = c->state();
        // The Bullet objects belong to the colliders and outlive this world, so they must be taken
        // out before it is destroyed.
        if (s.inWorld && bullet_) bullet_->world.removeCollisionObject(s.object.get());
        s.inWorld = false;
        s.body = nullptr;
        s.childIndex = -1;
        s.registered = false;
        s.live = false;
    }
    for (Rigidbody* rb : bodies_) {
        BodyState& s = rb->state();
        if (s.inWorld && bullet_) bullet_->world.removeRigidBody(s.body.get());
        s.inWorld = false;
        s.children.clear();
        s.registered = false;
        // The old compound may no longer match the cleared child list, so a body that registers
        // again must build a new one.
        s.rebuild = true;
    }
    colliders_.clear();
    bodies_.clear();
    bodyOfObject_.clear();
    // The old simulation is destroyed before its successor is made, so two never exist together.
    bullet_.reset();
    bullet_ = std::make_unique<Bullet>();
    bullet_->filter.world = this;
    bullet_->world.getPairCache()->setOverlapFilterCallback(&bullet_->filter);
    gravity_ = Vector3(0.0f, -9.81f, 0.0f);
    bullet_->world.setGravity(ToBt(gravity_));
    // A set bit means the two layers collide, so at the start every pair of the 32 layers does.
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), 0xffffffffu);
    layersChanged_ = false;
    contactOffset = 0.01f;
    autoSyncTransforms = false;
    queriesHitTriggers = true;
    dirty_ = true;
    stepCount_ = 0;
}

btCollisionWorld& PhysicsWorld::collisionWorld() {
    return bullet_->world;
}
btDiscreteDynamicsWorld& PhysicsWorld::dynamicsWorld() {
    return bullet_->world;
}

// ------------------------------------------------------------------ registry

void PhysicsWorld::Register(Collider* c) {
    // No Bullet object is made here. The dirty flag makes the next query or step run a sync, which
    // does that work.
    c->state().registered = true;
    colliders_.push_back(c);
    dirty_ = true;
}

void PhysicsWorld::Unregister(Collider* c) {
    ColliderState& s = c->state();
    // Makes a repeated call harmless. Both unhooking calls follow because a collider sits either
    // in a compound or in the world by itself, and each call does nothing when its case does not
    // apply.
    if (!s.registered) return;
    DetachFromBody(c);
    RemoveObject(c);
    s.registered = false;
    std::erase(colliders_, c);
    dirty_ = true;
}

void PhysicsWorld::Register(Rigidbody* rb) {
    rb->state().registered = true;
    bodies_.push_back(rb);
    dirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
    BodyState& s = rb->state();
    if (!s.registered) return;
    RemoveBody(rb);
    // Its colliders turn static (or join a body further up) at the next sync.
    for (Collider* c : s.children) {
        c->state().body = nullptr;
        c->state().childIndex = -1;
    }
    s.children.clear();
    // Triggers and triangle meshes that follow a body are not among its children but still name it
    // in their proxy, so the whole list is searched to leave no pointer to it.
    for (Collider* c : colliders_)
        if (c->state().proxy.body == rb) c->state().proxy.body = nullptr;
    s.registered = false;
    std::erase(bodies_, rb);
    // The map is rebuilt only at a sync, so the entry must go now or BodyFor could return this
    // body in the meantime.
    for (auto it = bodyOfObject_.begin(); it != bodyOfObject_.end();)
        it = it->second == rb ? bodyOfObject_.erase(it) : std::next(it);
    dirty_ = true;
}

// ------------------------------------------------------------------ settings

void PhysicsWorld::gravity(const Vector3& value) {
    // Kept here as well as in Bullet, because SyncBody hands this value to each body that uses
    // gravity.
    gravity_ = value;
    bullet_->world.setGravity(ToBt(value));
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // Answers false instead of shifting by a bad amount or reading outside the table.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (layerMasks_[a] >> b) & 1u;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) throw std::out_of_range("A layer is between 0 and 31");
    if (ignore) {
        // Both halves of the table are changed so the order of arguments never matters. Ignoring 3
        // and 8 clears bit 8 in row 3 and bit 3 in row 8.
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    } else {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    }
    // Bullet caches its overlapping pairs, so the next sync must refresh the proxies for the new
    // rule to reach pairs that already overlap.
    layersChanged_ = true;
    dirty_ = true;
}

// A kinematic body's solid against a static wall fails the last test, since neither is dynamic.
// The same body against a static trigger passes, because one side has a body and the other is a
// trigger, so trigger contacts need no dynamic body.
bool PhysicsWorld::PairAllowed(const PhysicsProxy& a, const PhysicsProxy& b) const {
    if (a.placeholder || b.placeholder) return false;
    // Static colliders never meet each other, nor the colliders of their own body.
    if (!a.body && !b.body) return false;
    if (a.body && a.body == b.body) return false;
    if (!LayersCollide(a.layer, b.layer)) return false;
    // Solid pairs matter only when one side is moved by physics.
    if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
    return true;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    auto* proxy = static_cast<const PhysicsProxy*>(object->getUserPointer());
    if (!proxy || proxy->placeholder) return nullptr;
    // An object of its own names its collider directly, so the index is ignored. Only a body's
    // compound needs it.
    if (proxy->collider) return proxy->collider;
    if (!proxy->body) return nullptr;
    const auto& children = proxy->body->state().children;
    if (children.empty()) return nullptr;
    // An unknown index falls back to the first child, so a hit on a compound still names one of
    // its colliders.
    if (childIndex < 0 || childIndex >= static_cast<int>(children.size())) return children.front();
    // Valid because RebuildBody adds the compound's children in the order of this list.
    return children[childIndex];
}

// ------------------------------------------------------------------ sync

Rigidbody* PhysicsWorld::BodyFor(const Collider* c) const {
    if (bodyOfObject_.empty()) return nullptr;
    // Starts at the collider's own object and climbs, so the nearest body above it wins when
    // bodies are nested.
    for (const Transform* t = c->transform(); t; t = t->parent()) {
        auto it = bodyOfObject_.find(t->gameObject());
        if (it != bodyOfObject_.end()) return it->second;
    }
    return nullptr;
}

void PhysicsWorld::RemoveObject(Collider* c) {
    ColliderState& s = c->state();
    if (s.inWorld) bullet_->world.removeCollisionObject(s.object.get());
    // The Bullet object itself is kept, ready to be added again when the collider returns.
    s.inWorld = false;
}

void PhysicsWorld::DetachFromBody(Collider* c) {
    ColliderState& s = c->state();
    if (!s.body) return;
    BodyState& bs = s.body->state();
    // The compound must not keep a shape this collider may free.
    if (bs.compound && s.btShape) bs.compound->removeChildShape(s.btShape.get());
    // Later children move down one place, so their stored indices are renumbered: removing index 1
    // of 4 turns 2 and 3 into 1 and 2.
    std::erase(bs.children, c);
    for (std::size_t i = 0; i < bs.children.size(); ++i)
        bs.children[i]->state().childIndex = static_cast<int>(i);
    // Bullet fills the gap in a compound with its last child, so its order can now differ from the
    // list. Until the rebuild an index from Bullet may name another child.
    bs.rebuild = true;
    s.body = nullptr;
    s.childIndex = -1;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    BodyState& s = rb->state();
    if (s.inWorld) bullet_->world.removeRigidBody(s.body.get());
    s.inWorld = false;
    // Makes the body go through RebuildBody when it comes back, even if its colliders have not
    // changed.
    s.rebuild = true;
}

// Decides which of three forms a collider takes now: absent, child of a compound, or an object of
// its own. It first leaves a form that no longer fits, then refreshes the proxy and shape, then
// enters or updates the new form. It must run before SyncBody, which builds compounds from the
// children gathered here.
void PhysicsWorld::SyncCollider(Collider* c, bool forStep) {
    ColliderState& s = c->state();
    GameObject* go = c->gameObject();
    bool live = go && c->enabled() && go->activeInHierarchy();
    Rigidbody* body = live ? BodyFor(c) : nullptr;
    ColliderShape shape;
    if (live) {
        shape = c->Shape();
        live = ValidShape(shape);
    }
    // Bullet moves no triangle soup; a dynamic body takes the mesh's hull.
    if (live && body && !body->isKinematic() && shape.kind == ColliderShape::Kind::TriangleMesh &&
        !c->isTrigger())
        shape.kind = ColliderShape::Kind::ConvexMesh;
    // A trigger stays out of the compound because the no-response flag applies to a whole object,
    // and a triangle mesh because Bullet's compounds on moving bodies need convex parts. Both
    // follow the body as kinematic objects instead.
    const bool asChild =
        live && body && !c->isTrigger() && shape.kind != ColliderShape::Kind::TriangleMesh;

    // Covers a change of body too: a collider moved under another parent leaves the old compound
    // here and joins the new one below.
    if (s.body && (!asChild || s.body != body)) DetachFromBody(c);
    if (s.inWorld && (!live || asChild)) RemoveObject(c);
    s.live = live;
    // The built shape is kept, so switching a collider off and on again does not build it twice.
    if (!live) return;

    // Must be read before the proxy is overwritten below, or the change would never be seen.
    const bool layerChanged = s.proxy.layer != go->layer();
    s.proxy.collider = c;
    s.proxy.body = body;
    s.proxy.layer = go->layer();
    s.proxy.trigger = c->isTrigger();
    s.proxy.dynamic = body && !body->isKinematic();

    // Compared after the switch to a hull, so a mesh on a dynamic body is not rebuilt at every
    // sync, but is rebuilt when the body turns kinematic and the real triangles are wanted again.
    const bool rebuildShape = !s.btShape || !(shape == s.shape);
    if (rebuildShape) {
        // The old shape is about to be freed, so no compound or world object may still use it.
        // Detaching also clears s.body, which makes the code below add the collider as a new
        // child.
        if (s.body) DetachFromBody(c);
        if (s.inWorld) RemoveObject(c);
        BuildShape(s, shape);
    }
    const Pose frame = c->WorldPose();
    const Pose pose = ShapePose(frame, shape);

    if (asChild) {
        BodyState& bs = body->state();
        Pose bodyPose = TransformPose(body->transform());
        Quaternion inv = Quaternion::Inverse(bodyPose.rotation);
        // The pose as seen from the body. With an unrotated body at (0, 1, 0) and the collider at
        // (0, 1.5, 0), the child sits at (0, 0.5, 0). It stays the same while the two move
        // together, so plain motion costs no compound update.
        Pose child{inv * (pose.position - bodyPose.position), inv * pose.rotation};
        if (s.body != body) {
            s.body = body;
            s.childPose = child;
            s.childIndex = static_cast<int>(bs.children.size());
            bs.children.push_back(c);
            bs.rebuild = true;
        } else if (!(child == s.childPose)) {
            s.childPose = child;
            // The child can be moved in place only while the compound still matches the list. With
            // a rebuild pending, the stored childPose is enough, as RebuildBody reads it.
            if (bs.compound && !bs.rebuild && s.childIndex >= 0 &&
                s.childIndex < bs.compound->getNumChildShapes())
                bs.compound->updateChildTransform(s.childIndex, ToBt(child), true);
            else
                bs.rebuild = true;
        }
        s.pose = pose;
        return;
    }

    // An object of its own: static, or following its body (a trigger or triangle mesh).
    if (!s.object) {
        s.object = std::make_unique<btCollisionObject>();
        s.object->setUserPointer(&s.proxy);
    }
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // The flags show whether the object is static or follows a body, and its group is fixed when
    // it is added, so a change takes it out and the code below adds it again.
    const bool flagsChanged = s.object->getCollisionFlags() != flags;
    if (flagsChanged && s.inWorld) RemoveObject(c);
    s.object->setCollisionFlags(flags);
    s.object->setCollisionShape(s.btShape.get());
    // A follower must stay awake, since its body can carry it at any time; a static object can
    // rest.
    s.object->setActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (!s.inWorld) {
        s.object->setWorldTransform(ToBt(pose));
        s.object->setInterpolationWorldTransform(ToBt(pose));
        const int group =
            body ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::StaticFilter;
        bullet_->world.addCollisionObject(s.object.get(), group, btBroadphaseProxy::AllFilter);
        s.inWorld = true;
        s.pose = pose;
    } else {
        // Bounds are refreshed only for a real move, so a static collider that stays put costs no
        // broadphase work.
        if (!(pose == s.pose)) {
            s.object->setWorldTransform(ToBt(pose));
            if (!forStep || !body) s.object->setInterpolationWorldTransform(ToBt(pose));
            bullet_->world.updateSingleAabb(s.object.get());
            s.pose = pose;
        }
        // Refreshing the proxy drops its cached pairs and has them filtered again. An object added
        // just above needs none of this.
        if (layerChanged || layersChanged_) bullet_->world.refreshBroadphaseProxy(s.object.get());
    }
}

// Builds a new compound from the child list and puts the body back into the world. The btRigidBody
// is made once and then reused, so a dynamic body keeps its pose and velocity when colliders come
// or go.
void PhysicsWorld::RebuildBody(Rigidbody* rb) {
    BodyState& s = rb->state();
    // Must come first: the next assignment frees the compound the body still points to, and the
    // world must not use the body until it has its new shape.
    if (s.inWorld) {
        bullet_->world.removeRigidBody(s.body.get());
        s.inWorld = false;
    }
    s.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(s.children.size()));
    for (std::size_t i = 0; i < s.children.size(); ++i) {
        ColliderState& cs = s.children[i]->state();
        cs.childIndex = static_cast<int>(i);
        s.compound->addChildShape(ToBt(cs.childPose), cs.btShape.get());
    }
    s.proxy.collider = nullptr;
    s.proxy.body = rb;
    s.proxy.placeholder = s.children.empty();
    btCollisionShape* shape = s.compound.get();
    if (s.children.empty()) {
        // A Bullet body needs a shape, so one without solid colliders gets a small sphere, which
        // also supplies its inertia. The placeholder flag keeps it out of pairs and queries.
        if (!s.placeholderShape) s.placeholderShape = std::make_unique<btSphereShape>(0.05f);
        shape = s.placeholderShape.get();
    }
    const bool kinematic = rb->isKinematic();
    // Bullet takes mass 0 to mean immovable, which suits a kinematic body. The lower bound keeps a
    // dynamic body with mass 0 from turning static.
    const float mass = kinematic ? 0.0f : std::max(rb->mass(), 1e-7f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) shape->calculateLocalInertia(mass, inertia);
    if (!s.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        s.body = std::make_unique<btRigidBody>(info);
        s.body->setUserPointer(&s.proxy);
        Pose p = TransformPose(rb->transform());
        s.body->setWorldTransform(ToBt(p));
        s.body->setInterpolationWorldTransform(ToBt(p));
        s.written = p;
        s.hasWritten = true;
        // Velocities set before the Bullet body existed were held on the Rigidbody; they are
        // handed over now and their flags cleared.
        if (rb->setVelocity_) s.body->setLinearVelocity(ToBt(rb->velocity_));
        if (rb->setAngularVelocity_) s.body->setAngularVelocity(ToBt(rb->angularVelocity_));
        rb->setVelocity_ = rb->setAngularVelocity_ = false;
    } else {
        s.body->setCollisionShape(shape);
        s.body->setMassProps(mass, inertia);
    }
    int flags = s.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    s.body->setCollisionFlags(flags);
    if (kinematic) {
        // A kinematic body is moved by game code, so Bullet must not put it to sleep. Speed left
        // from a dynamic phase is cleared too.
        s.body->setActivationState(DISABLE_DEACTIVATION);
        s.body->setLinearVelocity(btVector3(0, 0, 0));
        s.body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // Forced because a plain state change does not undo the disabled deactivation left from a
        // kinematic phase.
        s.body->forceActivationState(ACTIVE_TAG);
        s.body->activate(true);
    }
    s.body->updateInertiaTensor();
    const int group =
        kinematic ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter;
    bullet_->world.addRigidBody(s.body.get(), group, btBroadphaseProxy::AllFilter);
    s.inWorld = true;
    s.rebuild = false;
}

// Runs after the body's colliders are synced. It rebuilds if needed, hands over settings, settles
// the pose, then applies pending velocities and sleep, and for a step also the gathered forces.
// The order matters, as later parts may override or wake what earlier ones set.
void PhysicsWorld::SyncBody(Rigidbody* rb, bool forStep, float dt) {
    BodyState& s = rb->state();
    GameObject* go = rb->gameObject();
    if (!go || !go->activeInHierarchy()) {
        if (s.inWorld) RemoveBody(rb);
        return;
    }
    s.proxy.body = rb;
    s.proxy.layer = go->layer();
    s.proxy.dynamic = !rb->isKinematic();
    const bool kinematicChanged = s.body && s.body->isKinematicObject() != rb->isKinematic();
    // A switch between kinematic and dynamic needs the full rebuild, because mass, flags and
    // broadphase group all differ.
    if (s.rebuild || !s.inWorld || kinematicChanged)
        RebuildBody(rb);
    else if (layersChanged_)
        bullet_->world.refreshBroadphaseProxy(s.body.get());
    btRigidBody& body = *s.body;

    // Settings are cheap to hand over every time.
    if (rb->useGravity()) {
        // Set after any rebuild, because adding a body to the world can replace its own gravity
        // with the world's. The flag stops Bullet from doing that to a body that opted out.
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity_));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.setDamping(DampingFor(rb->drag()), DampingFor(rb->angularDrag()));
    const RigidbodyConstraints k = rb->constraints();
    // A factor of 0 cancels motion on that axis and 1 leaves it free, so FreezePositionY alone
    // gives (1, 0, 1).
    body.setLinearFactor(btVector3(HasFlag(k, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                   HasFlag(k, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                   HasFlag(k, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    body.setAngularFactor(btVector3(HasFlag(k, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                    HasFlag(k, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                    HasFlag(k, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
    if (!rb->isKinematic()) {
        const float mass = std::max(rb->mass(), 1e-7f);
        // Compares inverse masses with a relative tolerance, so rounding does not trigger a new
        // inertia at every sync. Going from mass 2 to 4 changes 0.5 to 0.25 and does.
        if (std::abs(body.getInvMass() - 1.0f / mass) > 1e-6f * (1.0f / mass)) {
            btVector3 inertia(0, 0, 0);
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
            body.setMassProps(mass, inertia);
            body.updateInertiaTensor();
        }
    }

    const Pose transformPose = TransformPose(rb->transform());
    if (rb->isKinematic()) {
        Pose target = transformPose;
        if (rb->hasMove_) target.position = rb->movePosition_;
        if (rb->hasMoveRotation_) target.rotation = rb->moveRotation_;
        const Pose from = FromBt(body.getWorldTransform());
        if (forStep) {
            // Bullet's pose still holds the last target, so the difference is this step's travel:
            // 0.1 units in 0.02 s is 5 units per second. A zero dt gives zero instead of a
            // division.
            s.kinematicVelocity = dt > 0 ? (target.position - from.position) / dt : Vector3::zero();
        }
        if (!(target == from)) {
            body.setWorldTransform(ToBt(target));
            // Left alone for a step, because Bullet derives a kinematic body's velocity from the
            // gap between the two transforms, and that is what lets it push others. A query sync
            // closes the gap so the move counts as a jump.
            if (!forStep) body.setInterpolationWorldTransform(ToBt(target));
        }
    } else {
        Pose target = transformPose;
        // A transform that still holds what was last written means Bullet's own pose stands;
        // overwriting it then would undo nothing useful. Any difference means game code moved the
        // object.
        bool teleport = !s.hasWritten || !(transformPose == s.written);
        if (rb->hasMove_) {
            target.position = rb->movePosition_;
            teleport = true;
        }
        if (rb->hasMoveRotation_) {
            target.rotation = rb->moveRotation_;
            teleport = true;
        }
        if (teleport) {
            body.setWorldTransform(ToBt(target));
            body.setInterpolationWorldTransform(ToBt(target));
            body.activate(true);
            if (rb->hasMove_ || rb->hasMoveRotation_)
                rb->transform()->SetPositionAndRotation(target.position, target.rotation);
            // Read back from the transform rather than copied from target, so the next comparison
            // is made against what the transform really returns.
            s.written = TransformPose(rb->transform());
            s.hasWritten = true;
            rb->hasMove_ = rb->hasMoveRotation_ = false;
        }
    }
    // Needed even without a teleport, as a child shape may have moved inside the compound.
    if (s.inWorld) bullet_->world.updateSingleAabb(&body);

    if (rb->setVelocity_ || rb->setAngularVelocity_) {
        if (rb->setVelocity_) body.setLinearVelocity(ToBt(rb->velocity_));
        if (rb->setAngularVelocity_) body.setAngularVelocity(ToBt(rb->angularVelocity_));
        body.activate(true);
        rb->setVelocity_ = rb->setAngularVelocity_ = false;
    }
    // Comes after the velocities, which wake the body, so a sleep request made in the same frame
    // wins over them.
    if (rb->sleepRequest_) {
        body.setActivationState(ISLAND_SLEEPING);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        rb->sleepRequest_ = false;
    }
    // Only a step uses up forces and impulses. A query sync between steps leaves them gathered on
    // the Rigidbody.
    if (forStep) {
        if (!rb->isKinematic()) {
            const bool pushed = rb->force_.sqrMagnitude() > 0 || rb->torque_.sqrMagnitude() > 0 ||
                                rb->impulse_.sqrMagnitude() > 0 ||
                                rb->angularImpulse_.sqrMagnitude() > 0;
            // Bullet does not move a sleeping body, so a push has to wake it first; zero vectors
            // are kept from waking it for nothing.
            if (pushed) body.activate(true);
            body.applyCentralForce(ToBt(rb->force_));
            body.applyTorque(ToBt(rb->torque_));
            body.applyCentralImpulse(ToBt(rb->impulse_));
            body.applyTorqueImpulse(ToBt(rb->angularImpulse_));
        }
        // Cleared for kinematic bodies too, so a push given to one does not burst out later when
        // it turns dynamic.
        rb->force_ = rb->torque_ = rb->impulse_ = rb->angularImpulse_ = Vector3::zero();
        // Taken before the solver changes it. It includes the impulses just applied but not the
        // forces, which Bullet adds during the step.
        s.preStepVelocity =
            rb->isKinematic() ? s.kinematicVelocity : FromBt(body.getLinearVelocity());
    }
}

// Brings Bullet in line with the engine's objects in a fixed order: map the active bodies, remove
// the inactive ones, sync colliders, then bodies, then followers. Colliders need the map to find
// their body, and bodies need the finished child lists.
void PhysicsWorld::Sync(bool forStep, float dt) {
    bodyOfObject_.clear();
    for (Rigidbody* rb : bodies_) {
        GameObject* go = rb->gameObject();
        // With two bodies on one object, emplace keeps the first registered and ignores the
        // second.
        if (go && go->activeInHierarchy()) bodyOfObject_.emplace(go, rb);
    }
    // Bodies first leave the world when gone, so their colliders can turn static.
    for (Rigidbody* rb : bodies_) {
        GameObject* go = rb->gameObject();
        if ((!go || !go->activeInHierarchy()) && rb->state().inWorld) RemoveBody(rb);
    }
    for (Collider* c : colliders_) SyncCollider(c, forStep);
    for (Rigidbody* rb : bodies_) SyncBody(rb, forStep, dt);
    UpdateFollowers();
    // Cleared only now, because both collider and body syncs read it to refresh their proxies.
    layersChanged_ = false;
    dirty_ = false;
}

// Moves triggers and triangle meshes along with their bodies. It runs again after colliders are
// synced because SyncBody and WriteBack can both move a transform, which would leave these objects
// at the old pose.
void PhysicsWorld::UpdateFollowers() {
    for (Collider* c : colliders_) {
        ColliderState& s = c->state();
        if (!s.inWorld || !s.proxy.body) continue;
        const Pose pose = ShapePose(c->WorldPose(), s.shape);
        if (pose == s.pose) continue;
        s.object->setWorldTransform(ToBt(pose));
        bullet_->world.updateSingleAabb(s.object.get());
        s.pose = pose;
    }
}

// Copies the simulated poses to the transforms after a step and records them, so the next sync can
// tell them from moves by game code.
void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : bodies_) {
        BodyState& s = rb->state();
        if (!s.inWorld || !s.body) continue;
        Transform* t = rb->transform();
        if (rb->isKinematic()) {
            // A kinematic body normally takes its pose from the transform, so only a requested
            // move flows back. The request is kept until now, so syncs before the step still aim
            // at the same target.
            if (rb->hasMove_ || rb->hasMoveRotation_) {
                Pose p = FromBt(s.body->getWorldTransform());
                t->SetPositionAndRotation(p.position, p.rotation);
                rb->hasMove_ = rb->hasMoveRotation_ = false;
            }
            continue;
        }
        // A sleeping body has not moved, so its transform is left alone.
        if (!s.body->isActive() && s.hasWritten) continue;
        Pose p = FromBt(s.body->getWorldTransform());
        t->SetPositionAndRotation(p.position, p.rotation);
        s.written = TransformPose(t);
        s.hasWritten = true;
    }
}

void PhysicsWorld::SyncTransforms() {
    Sync(false, 0.0f);
}

void PhysicsWorld::PrepareQuery() {
    // Cheap when nothing has changed: many queries in a row share one sync, unless
    // autoSyncTransforms asks for one each time.
    if (dirty_ || autoSyncTransforms) Sync(false, 0.0f);
}

// Contacts come last, so the code they are delivered to sees transforms and followers already at
// their new poses. Anything registered during delivery marks the world dirty again for the next
// query.
void PhysicsWorld::Step(float dt) {
    Sync(true, dt);
    // With 0 substeps Bullet advances once by exactly dt, with no accumulator or interpolation. A
    // zero dt skips the simulation, though the sync and contact work still run.
    if (dt > 0) bullet_->world.stepSimulation(dt, 0, dt);
    ++stepCount_;
    WriteBack();
    UpdateFollowers();
    contacts_.Collect(bullet_->dispatcher, contactOffset);
    contacts_.Deliver();
}

namespace {
// Runs during static initialisation. The world is reached through Instance inside the hooks, so it
// is not built until a hook or another caller first needs it.
[[maybe_unused]] const bool g_registered =
    EngineServices::Register(0, EngineServices::Hooks{
                                    [] { PhysicsWorld::Instance().Reset(); },
                                    [] { PhysicsWorld::Instance().Step(Time::fixedDeltaTime()); },
                                    nullptr,
                                    nullptr,
                                });
}  // namespace

}  // namespace platform
