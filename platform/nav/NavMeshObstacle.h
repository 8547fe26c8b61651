#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Vector3.h"

namespace platform {

// A box that cuts its footprint out of the surface while enabled and carving: agents path
// around it, and what it covers is no longer walkable. Moving, turning about y or
// resizing it recarves. A box that does not carve changes nothing.
class NavMeshObstacle : public Behaviour {
public:
    bool carving() const { return carving_; }
    void carving(bool value) { carving_ = value; }
    Vector3 center() const { return center_; }
    void center(const Vector3& value) { center_ = value; }
    Vector3 size() const { return size_; }
    void size(const Vector3& value) { size_ = value; }

    // What the tile cache holds for it; 0 when none.
    unsigned int obstacleRef() const { return ref_; }

    static void Describe(TypeBuilder<NavMeshObstacle>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;
    struct Placed {
        Vector3 center, halfExtents;
        float yaw = 0.0f;
        friend bool operator==(const Placed&, const Placed&) = default;
    };
    // Where the box should be now, or false when it should carve nothing.
    bool Wanted(Placed& out) const;

    bool carving_ = false;
    Vector3 center_ = Vector3::zero();
    Vector3 size_ = Vector3::one();
    unsigned int ref_ = 0;
    Placed placed_;
};

}  // namespace platform
