#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class Camera;
class RectTransform;

// Between screen points (pixels from the bottom left) and UI rectangles. A camera of none
// stands for an overlay canvas, where world x and y are screen pixels.
class RectTransformUtility {
public:
    // Where the screen point meets the rectangle's plane (through the camera).
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                   const Vector2& screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    // The same point in the rectangle's local space.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                   const Vector2& screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                             const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
};

}  // namespace platform
