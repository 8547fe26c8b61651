#pragma once

#include <functional>

#include "platform/math/Bounds.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"

namespace platform {
class Camera;
class RectTransform;
}  // namespace platform

// The screen-space and camera members of Extensions.
namespace Extensions {

// The UI rectangle on the screen, in the engine's screen coordinates (origin bottom left):
// its world corners, through the canvas camera for a camera-space canvas. isZeroBottom
// changes nothing; the rectangle is always measured from the bottom.
platform::Rect GetScreenSpaceRect(const platform::RectTransform* rt, bool isZeroBottom = false);

// Strictly inside the viewport shrunk by normBorder, and in front of the camera.
bool IsPointInFrustrum(const platform::Camera* targ, const platform::Vector3& point,
                       float normBorder = 0.0f);
// In front of the camera and inside the viewport grown by normPadding.
bool IsInView(const platform::Camera* targ, const platform::Vector3& worldPoint,
              float normPadding = 0.0f);
// On the screen, edges included; depth is not tested. False without a camera.
bool IsOnScreen(const platform::Vector3& worldPos, const platform::Camera* camera);
// The bounds against the camera's six frustum planes.
bool AreBoundsInView(const platform::Camera* targ, const platform::Bounds& bounds);
// The screen points of the centre and the eight corners, boxed.
platform::Bounds WorldToScreenBounds(const platform::Camera* cam, const platform::Bounds& bounds);

// The eight corners in a fixed order: (+x,+y,+z), (-x,+y,+z), (-x,-y,+z), (+x,-y,+z),
// (+x,-y,-z), (+x,+y,-z), (-x,+y,-z), (-x,-y,-z).
void ForEachCorner(const platform::Bounds& bounds,
                   const std::function<void(const platform::Vector3&)>& action);

}  // namespace Extensions
