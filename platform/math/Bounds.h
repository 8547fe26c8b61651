#pragma once

#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace platform {

// Axis-aligned box by centre and half-size. Containment and overlap include the faces.
class Bounds {
public:
    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center, const Vector3& size)
        : center_(center), extents_(size * 0.5f) {}

    const Vector3& center() const { return center_; }
    void center(const Vector3& value) { center_ = value; }
    Vector3 size() const { return extents_ * 2.0f; }
    void size(const Vector3& value) { extents_ = value * 0.5f; }
    const Vector3& extents() const { return extents_; }
    void extents(const Vector3& value) { extents_ = value; }
    Vector3 min() const { return center_ - extents_; }
    void min(const Vector3& value) { SetMinMax(value, max()); }
    Vector3 max() const { return center_ + extents_; }
    void max(const Vector3& value) { SetMinMax(min(), value); }

    void SetMinMax(const Vector3& min, const Vector3& max) {
        extents_ = (max - min) * 0.5f;
        center_ = min + extents_;
    }

    // Approximate, as for Vector3.
    friend bool operator==(const Bounds& a, const Bounds& b) {
        return a.center_ == b.center_ && a.extents_ == b.extents_;
    }

    void Encapsulate(const Vector3& point) {
        SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
    }
    void Encapsulate(const Bounds& other) {
        Encapsulate(other.center_ - other.extents_);
        Encapsulate(other.center_ + other.extents_);
    }
    // Grows the size (not the extents) by amount on every axis.
    void Expand(float amount) { extents_ += Vector3(amount, amount, amount) * 0.5f; }
    void Expand(const Vector3& amount) { extents_ += amount * 0.5f; }

    bool Contains(const Vector3& point) const {
        const Vector3 lo = min(), hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
               point.z >= lo.z && point.z <= hi.z;
    }
    bool Intersects(const Bounds& other) const {
        const Vector3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
        return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
               lo.z <= otherHi.z && hi.z >= otherLo.z;
    }

    bool IntersectRay(const Ray& ray) const {
        float distance;
        return IntersectRay(ray, distance);
    }
    // distance is to where the ray enters the box: negative when the origin is inside.
    bool IntersectRay(const Ray& ray, float& distance) const {
        const Vector3 lo = min(), hi = max();
        const Vector3& o = ray.origin();
        const Vector3& d = ray.direction();
        float tNear = Mathf::NegativeInfinity;
        float tFar = Mathf::Infinity;
        for (int axis = 0; axis < 3; ++axis) {
            if (d[axis] == 0.0f) {
                // Parallel to this slab: inside it or never.
                if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
                continue;
            }
            float t1 = (lo[axis] - o[axis]) / d[axis];
            float t2 = (hi[axis] - o[axis]) / d[axis];
            if (t1 > t2) {
                const float swap = t1;
                t1 = t2;
                t2 = swap;
            }
            tNear = Mathf::Max(tNear, t1);
            tFar = Mathf::Min(tFar, t2);
            if (tNear > tFar) return false;
        }
        if (tFar < 0.0f) return false;
        distance = tNear == Mathf::NegativeInfinity ? 0.0f : tNear;  // zero direction, inside
        return true;
    }

    // The point itself when inside.
    Vector3 ClosestPoint(const Vector3& point) const {
        return Vector3::Max(min(), Vector3::Min(max(), point));
    }
    // 0 when inside.
    float SqrDistance(const Vector3& point) const {
        return (ClosestPoint(point) - point).sqrMagnitude();
    }

    std::string ToString(int decimals = 2) const {
        return "Center: " + center_.ToString(decimals) +
               ", Extents: " + extents_.ToString(decimals);
    }

private:
    Vector3 center_;
    Vector3 extents_;
};

}  // namespace platform
