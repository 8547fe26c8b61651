/*
 * Enrols each collider with the physics world for its lifetime and answers geometry questions from
 * two sources. WorldPose, bounds and ClosestPoint read the transform and Shape() at the time of
 * the call. SignedDistance, SyncedFrame and ContainsPointSynced read the shape and pose kept in
 * state_. The setters here never write that stored copy but only mark the world dirty, so the two
 * sources can disagree until it is refreshed.
 */
#include "platform/physics/Collider.h"

#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

// The derived class is not built yet when this runs, so Register must not call Shape(), which is
// still pure virtual here.
Collider::Collider() : state_(std::make_unique<detail::ColliderState>()) {
    PhysicsWorld::Instance().Register(this);
}

// The derived part is already gone, but state_ lives until this body ends, so Unregister can still
// use it.
Collider::~Collider() {
    PhysicsWorld::Instance().Unregister(this);
}

void Collider::enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    PhysicsWorld::Instance().MarkDirty();
}

void Collider::isTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    PhysicsWorld::Instance().MarkDirty();
}

void Collider::ShapeChanged() {
    PhysicsWorld::Instance().MarkDirty();
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

bool Collider::isLive() const {
    const GameObject* go = gameObject();
    return enabled_ && go && go->activeInHierarchy() && life()->object;
}

Pose Collider::WorldPose() const {
    const Transform* t = transform();
    return Pose{t->position(), t->rotation()};
}

Bounds Collider::bounds() const {
    const Pose pose = WorldPose();
    const Bounds local = Shape().LocalBounds();
    // The box's corners turned into the world.
    const Vector3 c = local.center(), e = local.extents();
    // Starts as a point and grows over the turned corners. A cube with extents of 1 turned 45
    // degrees about y ends with x and z extents of about 1.41, and so does a sphere of radius 1,
    // since its box is what gets turned.
    Bounds out(pose.ToWorld(c), Vector3::zero());
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs: i = 5 gives (+x, -y, +z).
        Vector3 corner =
            c + Vector3((i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z);
        out.Encapsulate(pose.ToWorld(corner));
    }
    return out;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    const Pose pose = WorldPose();
    const ColliderShape shape = Shape();
    const Vector3 local = pose.ToLocal(position);
    Vector3 normal;
    const float d = shape.SignedDistance(local, normal);
    if (d <= 0.0f) return position;
    // The normal points away from the surface, so stepping back by d lands on it. For a sphere of
    // radius 1 at the origin and local (3, 0, 0), d is 2 and the result is (1, 0, 0).
    return pose.ToWorld(local - normal * d);
}

namespace {

// Where Bullet has the shape now: its own pose, or its body's pose and its place in the
// body. Primitives sit at their centre; meshes at their frame.
Pose SyncedShapePose(const detail::ColliderState& s) {
    if (s.body && s.body->state().body) {
        Pose body = FromBt(s.body->state().body->getWorldTransform());
        return Pose{body.ToWorld(s.childPose.position), body.rotation * s.childPose.rotation};
    }
    return s.pose;
}

bool IsMesh(const ColliderShape& shape) {
    return shape.kind == ColliderShape::Kind::ConvexMesh ||
           shape.kind == ColliderShape::Kind::TriangleMesh;
}

// SignedDistance subtracts the shape's center itself, so a primitive's center is added back here.
// The middle of a sphere with center (0, 1, 0) maps to zero, then to (0, 1, 0), and is measured as
// zero again.
Vector3 ShapeLocal(const detail::ColliderState& s, const Vector3& point) {
    Vector3 local = SyncedShapePose(s).ToLocal(point);
    return IsMesh(s.shape) ? local : local + s.shape.center;
}

}  // namespace

float Collider::SignedDistance(const Vector3& point, Vector3& normal) const {
    SyncedShapeFrame frame;
    if (!SyncedFrame(frame)) {
        normal = Vector3::up();
        return std::numeric_limits<float>::infinity();
    }
    return frame.SignedDistance(point, normal);
}

bool Collider::SyncedFrame(SyncedShapeFrame& frame) const {
    const detail::ColliderState& s = *state_;
    if (!s.live || !s.btShape) return false;
    const Pose pose = SyncedShapePose(s);
    // Points into state_, so the frame must not outlive this collider.
    frame.shape = &s.shape;
    frame.position = pose.position;
    frame.rotation = pose.rotation;
    frame.inverse = Quaternion::Inverse(pose.rotation);
    frame.offset = IsMesh(s.shape) ? Vector3::zero() : s.shape.center;
    const Bounds local = s.shape.LocalBounds();
    frame.boundCentre = pose.ToWorld(local.center() - frame.offset);
    // Half the box's diagonal, which reaches its corners: extents (3, 4, 0) give 5.
    frame.boundRadius = local.extents().magnitude();
    return true;
}

bool Collider::ContainsPointSynced(const Vector3& point) const {
    const detail::ColliderState& s = *state_;
    if (!s.btShape) return false;
    return s.shape.Contains(ShapeLocal(s, point));
}

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Field("enabled", &Collider::enabled_).Field("isTrigger", &Collider::isTrigger_);
}

VEMLAK_REGISTER_TYPE(Collider, "Collider", "Collider") {
    Collider::Describe(type);
}

}  // namespace platform
