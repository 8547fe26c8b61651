#include "foundation/ExtensionsGeometry.h"

#include <algorithm>
#include <cmath>

#include "foundation/MathHelper.h"
#include "platform/core/Transform.h"

namespace Extensions {

platform::Vector3 LocalTransformPoint(const platform::Transform* t, const platform::Vector3& p) {
    return t->localRotation() * (t->localPosition() + platform::Vector3::Scale(p, t->localScale()));
}

platform::Vector3 LocalTransformVector(const platform::Transform* t, const platform::Vector3& v) {
    return t->localRotation() * platform::Vector3::Scale(v, t->localScale());
}

platform::Vector3 LocalTransformDirection(const platform::Transform* t,
                                          const platform::Vector3& d) {
    return t->localRotation() * d;
}

platform::Bounds TransformBounds(const platform::Matrix4x4& m, const platform::Bounds& bounds) {
    platform::Bounds result;
    result.center(m.MultiplyPoint3x4(bounds.center()));
    result.extents(TransformExtents(m, bounds.extents()));
    return result;
}

platform::Vector3 TransformExtents(const platform::Matrix4x4& m, const platform::Vector3& e) {
    return {std::fabs(m.m00 * e.x) + std::fabs(m.m01 * e.y) + std::fabs(m.m02 * e.z),
            std::fabs(m.m10 * e.x) + std::fabs(m.m11 * e.y) + std::fabs(m.m12 * e.z),
            std::fabs(m.m20 * e.x) + std::fabs(m.m21 * e.y) + std::fabs(m.m22 * e.z)};
}

bool IsInfrontOf(const platform::Transform* targ, const platform::Transform* other,
                 float distanceOffset) {
    return platform::Vector3::Dot(other->forward(), targ->position() - other->position()) >
           distanceOffset;
}

platform::Vector3 WrapAngles(const platform::Vector3& v) {
    return {MathHelper::Wrap(v.x, -180.0f, 180.0f), MathHelper::Wrap(v.y, -180.0f, 180.0f),
            MathHelper::Wrap(v.z, -180.0f, 180.0f)};
}

float SqrMagnitudeXZ(const platform::Vector3& v) {
    return v.x * v.x + v.z * v.z;
}

float MagnitudeXZ(const platform::Vector3& v) {
    return std::sqrt(SqrMagnitudeXZ(v));
}

platform::Vector2 Divide(const platform::Vector2& targ, const platform::Vector2& other) {
    return {targ.x / other.x, targ.y / other.y};
}

platform::Vector2 Multiply(const platform::Vector2& targ, const platform::Vector2& other) {
    return {targ.x * other.x, targ.y * other.y};
}

void ForEachTriangle(const std::vector<int>* triangles, const DTriangleAction& action) {
    if (!triangles || !action) return;
    const std::size_t whole = triangles->size() / 3;
    for (std::size_t i = 0; i < whole; ++i)
        action(static_cast<int>(i), (*triangles)[i * 3], (*triangles)[i * 3 + 1],
               (*triangles)[i * 3 + 2]);
}

int FindTriangle(const std::vector<int>* triangles, const DTriangleMatch& match) {
    if (!triangles || !match) return -1;
    const std::size_t whole = triangles->size() / 3;
    for (std::size_t i = 0; i < whole; ++i)
        if (match(static_cast<int>(i), (*triangles)[i * 3], (*triangles)[i * 3 + 1],
                  (*triangles)[i * 3 + 2]))
            return static_cast<int>(i);
    return -1;
}

platform::Rect Translate(const platform::Rect& target, float x, float y) {
    return platform::Rect(target.x() + x, target.y() + y, target.width(), target.height());
}

platform::Rect Translate(const platform::Rect& target, const platform::Vector2& offset) {
    return Translate(target, offset.x, offset.y);
}

platform::Rect Combine(const platform::Rect& thisRect, const platform::Rect& otherRect) {
    return platform::Rect::MinMaxRect(
        std::min(thisRect.xMin(), otherRect.xMin()), std::min(thisRect.yMin(), otherRect.yMin()),
        std::max(thisRect.xMax(), otherRect.xMax()), std::max(thisRect.yMax(), otherRect.yMax()));
}

}  // namespace Extensions
