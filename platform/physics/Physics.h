#pragma once

#include <limits>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;

// Scene queries and world settings. Queries see the world as the last physics step left it
// (plus colliders made, changed or switched since), unless autoSyncTransforms is on or
// SyncTransforms is called; a moved transform reaches physics at the next step. A ray or a
// cast never reports a collider it starts inside, and a triangle mesh is hit from its front.
class Physics {
public:
    static constexpr int DefaultRaycastLayers = LayerMask::kDefaultRaycastLayers;
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << LayerMask::kIgnoreRaycastLayer;
    // Rays and casts reach no farther than this, however long they are asked to be.
    static constexpr float kMaxQueryDistance = 100000.0f;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first (one per collider).
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the direction; what it overlaps at the start is not reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                           RaycastHit& hit, float maxDistance = kInfinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the volume, in order of their instance ids.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& position, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(
        const Vector3& center, const Vector3& halfExtents,
        const Quaternion& orientation = Quaternion::identity(), int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static Vector3 gravity();
    static void gravity(const Vector3& value);
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static bool queriesHitTriggers();
    static void queriesHitTriggers(bool value);
    static bool autoSyncTransforms();
    static void autoSyncTransforms(bool value);
    static void SyncTransforms();
};

}  // namespace platform
