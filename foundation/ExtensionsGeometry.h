#pragma once

#include <functional>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {
class Transform;
}

// The transform, vector, bounds, triangle and rectangle members of Extensions.
namespace Extensions {

// The local rotation applied to (local position + p scaled by the local scale): the local
// position is rotated too.
platform::Vector3 LocalTransformPoint(const platform::Transform* t, const platform::Vector3& p);
platform::Vector3 LocalTransformVector(const platform::Transform* t, const platform::Vector3& v);
platform::Vector3 LocalTransformDirection(const platform::Transform* t, const platform::Vector3& d);

// Centre through the matrix as a point, extents through TransformExtents.
platform::Bounds TransformBounds(const platform::Matrix4x4& m, const platform::Bounds& bounds);
platform::Vector3 TransformExtents(const platform::Matrix4x4& m, const platform::Vector3& extents);

// other's forward · (targ's position - other's position) > distanceOffset.
bool IsInfrontOf(const platform::Transform* targ, const platform::Transform* other,
                 float distanceOffset = 0.0f);
// Each angle into [-180, 180).
platform::Vector3 WrapAngles(const platform::Vector3& v);
float SqrMagnitudeXZ(const platform::Vector3& v);
// The length on the ground plane; the height is ignored.
float MagnitudeXZ(const platform::Vector3& v);
platform::Vector2 Divide(const platform::Vector2& targ, const platform::Vector2& other);
platform::Vector2 Multiply(const platform::Vector2& targ, const platform::Vector2& other);

using DTriangleAction = std::function<void(int triangle, int first, int second, int third)>;
using DTriangleMatch = std::function<bool(int triangle, int first, int second, int third)>;
// Each whole triple of indices in order; a trailing incomplete one is skipped.
void ForEachTriangle(const std::vector<int>* triangles, const DTriangleAction& action);
// The number of the first triangle that matches, or -1.
int FindTriangle(const std::vector<int>* triangles, const DTriangleMatch& match);

platform::Rect Translate(const platform::Rect& target, float x, float y);
platform::Rect Translate(const platform::Rect& target, const platform::Vector2& offset);
// The smallest rectangle holding both.
platform::Rect Combine(const platform::Rect& thisRect, const platform::Rect& otherRect);

}  // namespace Extensions
