#pragma once

#include <cstdint>

namespace platform {

// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// How AddForce reads its vector: a force or an acceleration applied over the next step, or
// an impulse or a velocity change applied at once.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Axes a rigid body may not move along or turn about; flags, combined with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

}  // namespace platform
