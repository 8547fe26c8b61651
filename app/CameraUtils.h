#pragma once

#include "platform/math/Plane.h"
#include "platform/math/Vector3.h"

namespace platform {
class Camera;
}

namespace ZarvikEngine {

class CameraUtils {
public:
    // Where the camera's ray through the viewport point (x, y) meets the plane ahead of
    // it. False with a zero position when there is no camera or the ray misses the plane
    // (parallel, or the plane is behind).
    static bool ViewToWorldPositionOnPlane(const platform::Camera* camera,
                                           const platform::Vector3& viewportPoint,
                                           const platform::Plane& plane,
                                           platform::Vector3& position);
};

}  // namespace ZarvikEngine
