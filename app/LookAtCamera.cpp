/*
 * Turns the object each frame by the camera's directions, once a main camera has been found.
 */
#include "app/LookAtCamera.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"

void LookAtCamera::Update() {
    if (!_cameraTrans) {
        platform::Camera* main = platform::Camera::main();
        // No camera yet: nothing to face this frame.
        if (!main) return;
        _cameraTrans = platform::Ref(main->transform());
    }
    platform::Transform* camera = _cameraTrans.get();
    // The target is one forward vector from the object itself, so the camera's position has no
    // effect: an object at (2, 0, 5) with camera forward (0, 0, 1) looks at (2, 0, 6).
    transform()->LookAt(transform()->position() + camera->forward(), camera->up());
}

VEMLAK_REGISTER_TYPE(LookAtCamera, "LookAtCamera", "LookAtCamera") {
    type.Base<platform::Behaviour>().Field("_cameraTrans", &LookAtCamera::_cameraTrans);
}
