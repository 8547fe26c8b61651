#pragma once

#include <cstdio>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace platform {

// The points p with Dot(normal, p) + distance == 0; the normal is kept normalised and points
// to the positive side.
class Plane {
public:
    constexpr Plane() = default;
    Plane(const Vector3& inNormal, float d) : normal_(inNormal.normalized()), distance_(d) {}
    Plane(const Vector3& inNormal, const Vector3& inPoint) {
        SetNormalAndPosition(inNormal, inPoint);
    }
    // Normal by the left-hand rule: clockwise a, b, c seen from the positive side.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c) { Set3Points(a, b, c); }

    const Vector3& normal() const { return normal_; }
    void normal(const Vector3& value) { normal_ = value.normalized(); }
    float distance() const { return distance_; }
    void distance(float value) { distance_ = value; }

    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) {
        normal_ = inNormal.normalized();
        distance_ = -Vector3::Dot(normal_, inPoint);
    }
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) {
        normal_ = Vector3::Cross(b - a, c - a).normalized();
        distance_ = -Vector3::Dot(normal_, a);
    }

    void Flip() {
        normal_ = -normal_;
        distance_ = -distance_;
    }
    Plane flipped() const {
        Plane p = *this;
        p.Flip();
        return p;
    }
    void Translate(const Vector3& translation) { distance_ += Vector3::Dot(normal_, translation); }

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3& point) const {
        return Vector3::Dot(normal_, point) + distance_;
    }
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    bool SameSide(const Vector3& a, const Vector3& b) const {
        const float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
        return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
    }
    Vector3 ClosestPointOnPlane(const Vector3& point) const {
        return point - normal_ * GetDistanceToPoint(point);
    }

    // True when the ray hits the plane ahead of its origin. enter is the distance along the
    // ray, negative when the plane lies behind, and 0 when the ray runs parallel to it.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Vector3::Dot(ray.direction(), normal_);
        const float toPlane = -Vector3::Dot(ray.origin(), normal_) - distance_;
        if (Mathf::Approximately(along, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = toPlane / along;
        return enter > 0.0f;
    }

    std::string ToString(int decimals = 2) const {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, distance_);
        return "(normal:" + normal_.ToString(decimals) + ", distance:" + buffer + ")";
    }

private:
    Vector3 normal_;
    float distance_ = 0.0f;
};

}  // namespace platform
