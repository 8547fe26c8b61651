/*
 * Copies the rotation of a chosen camera onto the label's own transform, and leaves the transform
 * alone when no camera is found.
 */
#include "platform/ui/WorldLabel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace platform {

Camera* WorldLabel::camera() const {
    if (_camera) return _camera.get();
    // A canvas without a camera of its own falls through to the main one.
    if (const Canvas* c = GetComponent<Canvas>(); c && c->worldCamera()) return c->worldCamera();
    return Camera::main();
}

void WorldLabel::Face() {
    if (Camera* cam = camera()) transform()->rotation(cam->transform()->rotation());
}

VEMLAK_REGISTER_TYPE(WorldLabel, "WorldLabel", "platform.WorldLabel") {
    type.Base<Behaviour>().Field("_camera", &WorldLabel::_camera);
}

}  // namespace platform
