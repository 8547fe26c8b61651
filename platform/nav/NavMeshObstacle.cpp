/*
 * Registers the obstacle with NavMeshWorld while it is enabled and works out the box it should
 * carve; the world compares that box with the one last placed and recarves when they differ.
 */
#include "platform/nav/NavMeshObstacle.h"

#include <cmath>
#include <numbers>

#include "platform/core/Transform.h"
#include "platform/nav/NavMeshWorld.h"

namespace platform {

void NavMeshObstacle::OnEnable() {
    NavMeshWorld::Instance().Register(this);
}

void NavMeshObstacle::OnDisable() {
    NavMeshWorld::Instance().Unregister(this);
}

bool NavMeshObstacle::Wanted(Placed& out) const {
    if (!carving_ || !isActiveAndEnabled()) return false;
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    out.center = t->TransformPoint(center_);
    // A mirrored object has a negative scale, so the products are taken absolute: size 2 at scale
    // -3 gives a half extent of 3.
    out.halfExtents = Vector3(std::abs(size_.x * scale.x), std::abs(size_.y * scale.y),
                              std::abs(size_.z * scale.z)) *
                      0.5f;
    out.yaw = t->eulerAngles().y * std::numbers::pi_v<float> / 180.0f;
    // A box without width or depth has no footprint, so it carves nothing.
    return out.halfExtents.x > 0 && out.halfExtents.z > 0;
}

void NavMeshObstacle::Describe(TypeBuilder<NavMeshObstacle>& type) {
    type.Base<Behaviour>()
        .Field("carving", &NavMeshObstacle::carving_)
        .Field("center", &NavMeshObstacle::center_)
        .Field("size", &NavMeshObstacle::size_);
}

VEMLAK_REGISTER_TYPE(NavMeshObstacle, "NavMeshObstacle", "NavMeshObstacle") {
    NavMeshObstacle::Describe(type);
}

}  // namespace platform
