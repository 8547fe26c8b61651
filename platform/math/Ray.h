/*
 * Half-line in 3D space for finding points along a direction, which is normalised on the way in so
 * that distances passed to GetPoint are true lengths.
 */
#pragma once

#include <string>

#include "platform/math/Vector3.h"

namespace platform {

// A half-line; the direction is kept normalised.
class Ray {
public:
    constexpr Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction)
        : origin_(origin), direction_(direction.normalized()) {}

    const Vector3& origin() const { return origin_; }
    void origin(const Vector3& value) { origin_ = value; }
    const Vector3& direction() const { return direction_; }
    void direction(const Vector3& value) { direction_ = value.normalized(); }

    // A negative distance lands behind the origin, and a default-built ray, whose direction is
    // zero, gives its origin for finite distances.
    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

    std::string ToString(int decimals = 2) const {
        return "Origin: " + origin_.ToString(decimals) + ", Dir: " + direction_.ToString(decimals);
    }

private:
    Vector3 origin_;
    Vector3 direction_;
};

}  // namespace platform
