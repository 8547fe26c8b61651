#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Bounds.h"
#include "platform/physics/ColliderShape.h"

namespace platform {

class Rigidbody;

// A collider's shape where physics last saw it. Its SignedDistance answers as the
// collider's does; no point farther than `boundRadius` from `boundCentre` is inside, so the
// distance there is at least the distance to the centre less that radius.
struct SyncedShapeFrame {
    const ColliderShape* shape = nullptr;
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    Quaternion inverse = Quaternion::identity();
    // Added to the point in the pose's frame: a primitive's pose sits at its centre.
    Vector3 offset;
    Vector3 boundCentre;
    float boundRadius = 0.0f;

    float SignedDistance(const Vector3& point, Vector3& normal) const {
        Vector3 local;
        const float d = shape->SignedDistance(inverse * (point - position) + offset, local);
        normal = rotation * local;
        return d;
    }
};

namespace detail {
struct ColliderState;
}

// A shape on its object's layer that bodies touch, triggers sense and queries hit. It takes
// its object's position, rotation and scale; the physics step picks up moves, shape changes,
// enabling and activation. Under a rigid body (on its object or a child) a solid collider
// moves with that body; otherwise it is static.
class Collider : public Component {
public:
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void enabled(bool value);
    bool isTrigger() const { return isTrigger_; }
    void isTrigger(bool value);

    // The nearest rigid body on this object or its parents, or none.
    Rigidbody* attachedRigidbody() const;
    // Enabled, alive, and its object active in the hierarchy.
    bool isLive() const;

    // World-space box around the shape.
    Bounds bounds() const;
    // The point of the shape nearest to a world point; the point itself when inside.
    Vector3 ClosestPoint(const Vector3& position) const;

    // The distance from a world point to the surface as physics last saw it (negative
    // inside), with the outward normal there; infinity while the collider is not live.
    float SignedDistance(const Vector3& point, Vector3& normal) const;
    // The shape as physics last saw it, for many distance queries while nothing syncs (a
    // rope solver's step); false while the collider is not live.
    bool SyncedFrame(SyncedShapeFrame& frame) const;
    // Whether a world point lies inside the shape as physics last saw it; a triangle mesh
    // has no inside.
    bool ContainsPointSynced(const Vector3& point) const;

    // The geometry with the object's current scale applied, and the frame it sits in.
    virtual ColliderShape Shape() const = 0;
    Pose WorldPose() const;

    detail::ColliderState& state() const { return *state_; }
    static void Describe(TypeBuilder<Collider>& type);

protected:
    Collider();
    // Tells the physics world that the shape's parameters changed.
    void ShapeChanged();

    bool enabled_ = true;
    bool isTrigger_ = false;

private:
    std::unique_ptr<detail::ColliderState> state_;
};

}  // namespace platform
