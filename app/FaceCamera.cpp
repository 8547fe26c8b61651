/*
 * Each frame gives the object the main camera's own facing and up direction; while there is no
 * main camera the rotation stays as it was.
 */
#include "app/FaceCamera.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"

void FaceCamera::Update() {
    platform::Camera* main = platform::Camera::main();
    if (!main) return;
    const platform::Transform* camera = main->transform();
    transform()->rotation(platform::Quaternion::LookRotation(camera->forward(), camera->up()));
}

VEMLAK_REGISTER_TYPE(FaceCamera, "FaceCamera", "FaceCamera") {
    type.Base<platform::Behaviour>();
}
