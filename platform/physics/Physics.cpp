/*
 * Answers ray, sphere-sweep and overlap questions against the Bullet world held by PhysicsWorld. A
 * query checks its input, lets PrepareQuery bring Bullet up to date, then runs a Bullet test with
 * a local callback struct that filters and gathers hits. Filtering happens twice: roughly per
 * broadphase proxy, then exactly per collider once a compound's child index has been turned into a
 * Collider. The remaining functions pass world settings straight through to the same PhysicsWorld
 * instance.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider();
    return c ? c->attachedRigidbody() : nullptr;
}

// Prefers the body's transform, so a hit on a collider deep in a hierarchy reports the object that
// physics moves. Only a collider without a body reports its own transform, and an empty hit gives
// null.
Transform* RaycastHit::transform() const {
    Collider* c = collider();
    if (!c) return nullptr;
    Rigidbody* rb = c->attachedRigidbody();
    return rb ? rb->transform() : c->transform();
}

namespace {

using detail::PhysicsProxy;

PhysicsWorld& World() {
    return PhysicsWorld::Instance();
}

struct Filter {
    int mask;
    bool triggers;

    bool Accept(const Collider* c) const {
        if (!c || !c->isLive()) return false;
        // The mask is shifted as unsigned so that -1 (all layers) stays plain bits. With mask 5
        // (binary 101), layers 0 and 2 pass and layer 1 does not.
        if (!((static_cast<unsigned>(mask) >> c->gameObject()->layer()) & 1u)) return false;
        return triggers || !c->isTrigger();
    }
    // Runs before the narrow phase, so whole objects are skipped cheaply. Objects without a proxy
    // and placeholder bodies are dropped here. A compound has to pass, since its children can
    // differ in layer, and Accept then decides on the child that was hit.
    bool AcceptProxy(const btBroadphaseProxy* proxy) const {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* p = object ? static_cast<const PhysicsProxy*>(object->getUserPointer()) : nullptr;
        if (!p || p->placeholder) return false;
        // A body's compound is sorted out child by child.
        return !p->collider || Accept(p->collider);
    }
};

Filter MakeFilter(int mask, QueryTriggerInteraction triggers) {
    // Ignore falls through to false. The global switch is read when the query starts, so changing
    // it later does not affect a filter already made.
    bool hit = triggers == QueryTriggerInteraction::Collide ||
               (triggers == QueryTriggerInteraction::UseGlobal && World().queriesHitTriggers);
    return Filter{mask, hit};
}

bool StartsInside(const Collider* c, const Vector3& point) {
    return c->ContainsPointSynced(point);
}

// For a compound Bullet puts the child's index in m_triangleIndex, while for a triangle mesh the
// same field is the triangle. Callers must know which of the two they hit. A plain convex shape
// may come without info, which gives -1.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// Serves both ray queries. With all unset it keeps the nearest hit and shortens the ray as it
// goes; with all set it keeps the ray at full length and fills the table.
struct RayCallback : btCollisionWorld::RayResultCallback {
    Filter filter;
    Vector3 origin;
    bool all = false;
    // Nearest hit per collider, with the fraction along the ray.
    struct Found {
        float fraction;
        Vector3 normal;
        int triangle;
    };
    std::unordered_map<Collider*, Found> hits;  // every hit, for RaycastAll
    Collider* nearest = nullptr;
    Found nearestFound{};

    RayCallback(Filter f, const Vector3& o) : filter(f), origin(o) {
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    // Replaces Bullet's own group and mask test, so the layer mask and trigger rule of the Filter
    // alone decide.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptProxy(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        auto* proxy = static_cast<const PhysicsProxy*>(r.m_collisionObject->getUserPointer());
        const bool mesh = proxy && proxy->collider &&
                          proxy->collider->state().shape.kind == ColliderShape::Kind::TriangleMesh;
        Collider* c =
            World().ColliderOf(r.m_collisionObject, mesh ? -1 : ChildIndex(r.m_localShapeInfo));
        // The return value tells Bullet how far the ray still reaches. A rejected collider hands
        // back the current limit, so an ignored trigger in front of a wall does not hide the wall.
        if (!filter.Accept(c) || StartsInside(c, origin)) return all ? 1.0f : m_closestHitFraction;
        Vector3 normal =
            FromBt(normalInWorldSpace
                       ? r.m_hitNormalLocal
                       : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        const int triangle = mesh ? ChildIndex(r.m_localShapeInfo) : -1;
        const Found found{static_cast<float>(r.m_hitFraction), normal, triangle};
        if (all) {
            // A collider can report several hits, for instance on many triangles of one mesh. Hits
            // at fractions 0.6 and then 0.2 leave 0.2 in the table, whatever order they come in.
            auto it = hits.find(c);
            if (it == hits.end() || found.fraction < it->second.fraction) hits[c] = found;
            // Returning 1 keeps the whole ray open; a smaller value would cut off colliders behind
            // this one.
            return 1.0f;
        }
        // The nearest hit alone needs no table, so a single ray allocates nothing.
        if (r.m_hitFraction < m_closestHitFraction || !nearest) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            nearest = c;
            nearestFound = found;
        }
        return m_closestHitFraction;
    }
};

RaycastHit MakeHit(Collider* c, const RayCallback::Found& f, const Vector3& from,
                   const Vector3& dir, float length) {
    RaycastHit hit;
    // Relies on dir having unit length, so the fraction scales straight to world distance:
    // fraction 0.25 of a 40 unit ray is distance 10, and the point lies 10 along dir.
    hit.distance = f.fraction * length;
    hit.point = from + dir * hit.distance;
    // A zero normal is passed on as it is rather than being normalised.
    hit.normal = f.normal.sqrMagnitude() > 0 ? f.normal.normalized() : f.normal;
    hit.triangleIndex = f.triangle;
    hit.collider_ = Ref<Collider>(c);
    return hit;
}

// Clamps the length and normalises the direction; false for a ray that goes nowhere.
bool PrepareRay(const Vector3& direction, float maxDistance, Vector3& dir, float& length) {
    const float mag = direction.magnitude();
    // The negated comparisons also reject NaN, which fails every ordering test. On false, dir and
    // length are left unset, so callers must return without reading them.
    if (!(mag > 1e-12f) || !(maxDistance > 0.0f) || std::isnan(maxDistance)) return false;
    dir = direction / mag;
    // An infinite maxDistance becomes kMaxQueryDistance here, because the end point handed to
    // Bullet must be finite. A direction of (0, 0, 5) becomes (0, 0, 1) and does not lengthen the
    // ray.
    length = std::min(maxDistance, Physics::kMaxQueryDistance);
    return true;
}

// Collects colliders from Bullet's contact points. The set is needed because a box resting on
// another can yield several points for the same pair.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    Filter filter;
    const btCollisionObject* query;
    std::unordered_set<Collider*> found;

    OverlapCallback(Filter f, const btCollisionObject* q) : filter(f), query(q) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptProxy(proxy);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        // Bullet also reports points that are near but still apart, with a positive distance. Zero
        // counts as touching.
        if (cp.getDistance() > 0.0f) return 0;
        // Bullet may pass the pair in either order, so the query object is found by address. The
        // child index must come from the other side, or a compound would name the wrong collider.
        const bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObject* other =
            firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        auto* proxy = static_cast<const PhysicsProxy*>(other->getUserPointer());
        const bool mesh = proxy && proxy->collider;
        Collider* c = World().ColliderOf(other, mesh ? -1 : (firstIsQuery ? index1 : index0));
        if (filter.Accept(c)) found.insert(c);
        return 0;
    }
};

std::vector<Collider*> Overlap(btCollisionShape& shape, const Pose& pose, int mask,
                               QueryTriggerInteraction triggers) {
    World().PrepareQuery();
    // The query object is never added to the world. It borrows the caller's shape, and both only
    // need to live through contactTest.
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(ToBt(pose));
    OverlapCallback cb(MakeFilter(mask, triggers), &query);
    World().collisionWorld().contactTest(&query, cb);
    std::vector<Collider*> out(cb.found.begin(), cb.found.end());
    // The set has no fixed order, so sorting by instance id gives callers the same order for the
    // same result.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return out;
}

// Keeps the nearest hit of a swept shape. The excluded list is borrowed, so it must outlive the
// sweep, and it must not be null.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    Filter filter;
    const std::vector<Collider*>* excluded;
    Collider* nearest = nullptr;
    Vector3 normal;

    SweepCallback(Filter f, const std::vector<Collider*>* ex) : filter(f), excluded(ex) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptProxy(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        auto* proxy = static_cast<const PhysicsProxy*>(r.m_hitCollisionObject->getUserPointer());
        const bool mesh = proxy && proxy->collider;
        Collider* c =
            World().ColliderOf(r.m_hitCollisionObject, mesh ? -1 : ChildIndex(r.m_localShapeInfo));
        if (!filter.Accept(c)) return m_closestHitFraction;
        // Excluded colliders leave the limit alone, so the sweep goes on through them to whatever
        // lies behind.
        if (std::find(excluded->begin(), excluded->end(), c) != excluded->end())
            return m_closestHitFraction;
        // An equal fraction is let through, so of two hits at the same distance the later one
        // reported wins.
        if (r.m_hitFraction > m_closestHitFraction && nearest) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        nearest = c;
        normal =
            FromBt(normalInWorldSpace ? r.m_hitNormalLocal
                                      : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                            r.m_hitNormalLocal);
        return m_closestHitFraction;
    }
};

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

// On a miss or an unusable ray the caller's hit is left untouched, so it must not be read when
// this returns false.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Vector3 dir;
    float length;
    if (!PrepareRay(direction, maxDistance, dir, length)) return false;
    // Must come before the test, so that colliders registered since the last sync exist in Bullet
    // when the ray runs.
    World().PrepareQuery();
    const Vector3 to = origin + dir * length;
    RayCallback cb(MakeFilter(layerMask, triggers), origin);
    World().collisionWorld().rayTest(ToBt(origin), ToBt(to), cb);
    if (!cb.nearest) return false;
    hit = MakeHit(cb.nearest, cb.nearestFound, origin, dir, length);
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin(), ray.direction(), hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    Vector3 dir;
    float length;
    if (!PrepareRay(direction, maxDistance, dir, length)) return out;
    World().PrepareQuery();
    const Vector3 to = origin + dir * length;
    RayCallback cb(MakeFilter(layerMask, triggers), origin);
    cb.all = true;
    World().collisionWorld().rayTest(ToBt(origin), ToBt(to), cb);
    out.reserve(cb.hits.size());
    for (const auto& [c, f] : cb.hits) out.push_back(MakeHit(c, f, origin, dir, length));
    // The table's order is arbitrary. Equal distances fall back to instance ids, which keeps the
    // result repeatable.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider()->GetInstanceID() < b.collider()->GetInstanceID();
    });
    return out;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin(), ray.direction(), maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    Vector3 dir;
    float length;
    if (!PrepareRay(direction, maxDistance, dir, length) || !(radius >= 0.0f)) return false;
    // This call also brings the world up to date, so no PrepareQuery is needed before the sweep.
    // It uses the same mask and trigger rule, so the exclusion list matches what the sweep could
    // accept.
    const std::vector<Collider*> start = OverlapSphere(origin, radius, layerMask, triggers);
    btSphereShape sphere(radius);
    const Vector3 to = origin + dir * length;
    SweepCallback cb(MakeFilter(layerMask, triggers), &start);
    World().collisionWorld().convexSweepTest(
        &sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
        btTransform(btQuaternion::getIdentity(), ToBt(to)), cb);
    if (!cb.nearest) return false;
    hit = RaycastHit();
    // With length 10, radius 0.5 and a wall at 5 along +z from the origin, the sweep stops near
    // fraction 0.45. The distance is then 4.5, the centre's travel, and stepping 0.5 against the
    // normal (0, 0, -1) puts the point at 5.
    hit.distance = cb.m_closestHitFraction * length;
    hit.normal = cb.normal.sqrMagnitude() > 0 ? cb.normal.normalized() : cb.normal;
    // The touching point: the swept sphere's centre moved back along the normal.
    hit.point = origin + dir * hit.distance - hit.normal * radius;
    hit.collider_ = Ref<Collider>(cb.nearest);
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    // Rejects negative and NaN radii; zero is allowed and acts as a point.
    if (!(radius >= 0.0f)) return {};
    btSphereShape shape(radius);
    return Overlap(shape, Pose{position, Quaternion::identity()}, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    // Takes half sizes: (1, 1, 1) is a cube two units wide. One negative or NaN component gives an
    // empty result.
    if (!(halfExtents.x >= 0 && halfExtents.y >= 0 && halfExtents.z >= 0)) return {};
    btBoxShape shape(ToBt(halfExtents));
    return Overlap(shape, Pose{center, orientation}, layerMask, triggers);
}

Vector3 Physics::gravity() {
    return World().gravity();
}
void Physics::gravity(const Vector3& value) {
    World().gravity(value);
}
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    World().IgnoreLayerCollision(a, b, ignore);
}
// A layer outside 0 to 31 reads as ignored, since LayersCollide answers false for it, while
// IgnoreLayerCollision throws for the same value.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return !World().LayersCollide(a, b);
}
bool Physics::queriesHitTriggers() {
    return World().queriesHitTriggers;
}
void Physics::queriesHitTriggers(bool value) {
    World().queriesHitTriggers = value;
}
bool Physics::autoSyncTransforms() {
    return World().autoSyncTransforms;
}
void Physics::autoSyncTransforms(bool value) {
    World().autoSyncTransforms = value;
}
// Syncs even when nothing is marked dirty, which is how a moved transform reaches queries before
// the next step.
void Physics::SyncTransforms() {
    World().SyncTransforms();
}

}  // namespace platform
