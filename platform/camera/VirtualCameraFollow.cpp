/*
 * Moves a camera pose towards an offset from the follow target, measured in a frame chosen by the
 * binding mode. Each step rebuilds that frame from the target, works out the desired point, and
 * either jumps there or damps the distance left. Only the position is written.
 */
#include "platform/camera/VirtualCameraFollow.h"

#include "platform/camera/CameraDamping.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void VirtualCameraFollow::damping(const Vector3& value) {
    _xDamping = value.x;
    _yDamping = value.y;
    _zDamping = value.z;
}

void VirtualCameraFollow::MutateCameraState(const VirtualCamera& camera,
                                            const VirtualCameraContext& context, CameraPose& pose) {
    Transform* target = camera.follow();
    if (!target) return;
    Quaternion frame = Quaternion::identity();
    switch (_bindingMode) {
        case BindingMode::WorldSpace:
            break;
        case BindingMode::LockToTargetWithWorldUp:
            // Pitch and roll are dropped, so a tilting target does not swing the camera. At a
            // heading of 90 degrees the default offset (0, 0, -10) becomes (-10, 0, 0).
            frame = Quaternion::Euler(0.0f, target->eulerAngles().y, 0.0f);
            break;
        case BindingMode::LockToTarget:
            frame = target->rotation();
            break;
    }
    const Vector3 desired = target->position() + frame * _followOffset;
    if (context.deltaTime < 0.0f) {
        pose.position = desired;
        return;
    }
    // The distance left is turned into the frame so that each damping acts along the frame's own
    // axis, and the damped part is turned back into world space.
    const Vector3 toGo = Quaternion::Inverse(frame) * (desired - pose.position);
    pose.position = pose.position + frame * CameraDamping::Damp(toGo, damping(), context.deltaTime);
}

VEMLAK_REGISTER_TYPE(VirtualCameraFollow, "VirtualCameraFollow", "platform.VirtualCameraFollow") {
    type.Base<VirtualCameraBody>()
        .Field("_followOffset", &VirtualCameraFollow::_followOffset)
        .Field("_xDamping", &VirtualCameraFollow::_xDamping)
        .Field("_yDamping", &VirtualCameraFollow::_yDamping)
        .Field("_zDamping", &VirtualCameraFollow::_zDamping)
        .Field("_bindingMode", &VirtualCameraFollow::_bindingMode);
}

}  // namespace platform
