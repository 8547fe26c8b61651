/*
 * Converts vectors, quaternions and poses between engine and Bullet types, component by component,
 * with no change of axes or units.
 */
#pragma once

#include <LinearMath/btTransform.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ColliderShape.h"

namespace platform {

// The engine's and Bullet's vectors, rotations and frames hold the same numbers.
inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.x(), q.y(), q.z(), q.w());
}
inline btTransform ToBt(const Pose& p) {
    return btTransform(ToBt(p.rotation), ToBt(p.position));
}
inline Pose FromBt(const btTransform& t) {
    // Bullet keeps the rotation as a matrix, so the quaternion is recomputed and may come back
    // negated, which is the same rotation.
    return Pose{FromBt(t.getOrigin()), FromBt(t.getRotation())};
}

}  // namespace platform
