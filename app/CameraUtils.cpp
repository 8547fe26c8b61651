/*
 * Turns a viewport point into a world position by casting the camera's ray onto a plane.
 */
#include "app/CameraUtils.h"

#include "platform/render/Camera.h"

namespace ZarvikEngine {

bool CameraUtils::ViewToWorldPositionOnPlane(const platform::Camera* camera,
                                             const platform::Vector3& viewportPoint,
                                             const platform::Plane& plane,
                                             platform::Vector3& position) {
    position = platform::Vector3::zero();
    if (!camera) return false;
    const platform::Ray ray =
        camera->ViewportPointToRay(platform::Vector3(viewportPoint.x, viewportPoint.y, 0.0f));
    float distance = 0.0f;
    if (!plane.Raycast(ray, distance)) return false;
    // The distance runs along the ray from its origin, so this is the hit point itself. The depth
    // of the viewport point plays no part, as the ray was built with a z of 0.
    position = ray.origin() + ray.direction() * distance;
    return true;
}

}  // namespace ZarvikEngine
