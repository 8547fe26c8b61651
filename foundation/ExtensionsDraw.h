#pragma once

#include "platform/core/GameObject.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {
class Camera;
class Transform;
}  // namespace platform

// The drawing members of Extensions: an object's meshes drawn elsewhere for one frame, and
// their bounds.
namespace Extensions {

// Submits every mesh under targ (active objects, targ included) for this frame, placed by
// the matrix as targ would be: renderers from the last found to the first, on the given
// layer (-1: each renderer's own object layer) for the given camera (none: every camera).
// No object is misuse: std::invalid_argument. The engine has no skinned renderers, so
// there are none to draw.
void Draw(const platform::GameObject* targ, const platform::Matrix4x4& matrix,
          platform::Camera* camera = nullptr, int layer = -1);
void Draw(const platform::GameObject* targ, const platform::Transform* transform,
          platform::Camera* camera = nullptr, int layer = -1);
void Draw(const platform::GameObject* targ, const platform::Vector3& position,
          const platform::Quaternion& rotation, const platform::Vector3& scale,
          platform::Camera* camera = nullptr, int layer = -1);

// The bounds, in targ's space, of every mesh under it (active objects, targ included); the
// origin is always inside.
platform::Bounds GetLocalMeshBounds(const platform::GameObject* targ);

}  // namespace Extensions
