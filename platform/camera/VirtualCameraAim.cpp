#include "platform/camera/VirtualCameraAim.h"

#include <cmath>

#include "platform/camera/CameraDamping.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"

namespace platform {

void VirtualCameraAim::MutateCameraState(const VirtualCamera& camera,
                                         const VirtualCameraContext& context,
                                         CameraPose& pose) const {
    Transform* target = camera.lookAt();
    if (!target) return;
    const Vector3 toTarget = target->position() + _trackedObjectOffset - pose.position;
    // On the camera itself, or straight above or below it, there is no heading to take.
    if (Vector3(toTarget.x, 0.0f, toTarget.z).sqrMagnitude() < 1e-8f) return;
    const Vector3 w = toTarget.normalized();
    // The direction, in camera space, of a point seen at the screen point.
    const float tanHalf = std::tan(pose.lens.fieldOfView * 0.5f * Mathf::Deg2Rad);
    const Vector3 d = Vector3((_screenX - 0.5f) * 2.0f * tanHalf * context.aspect,
                              (_screenY - 0.5f) * 2.0f * tanHalf, 1.0f)
                          .normalized();
    // The pitch that gives d the target's height (a positive pitch looks down), then the
    // heading that gives it the target's bearing; no roll.
    const float r = std::sqrt(d.y * d.y + d.z * d.z);
    const float pitch = std::acos(Mathf::Clamp(w.y / r, -1.0f, 1.0f)) - std::atan2(d.z, d.y);
    const Vector3 v(d.x, d.y * std::cos(pitch) - d.z * std::sin(pitch),
                    d.y * std::sin(pitch) + d.z * std::cos(pitch));
    const float heading = std::atan2(w.x, w.z) - std::atan2(v.x, v.z);
    const float wantedX = pitch * Mathf::Rad2Deg;
    const float wantedY = heading * Mathf::Rad2Deg;
    if (context.deltaTime < 0.0f) {
        pose.rotation = Quaternion::Euler(wantedX, wantedY, 0.0f);
        return;
    }
    const Vector3 now = pose.rotation.eulerAngles();
    const float dt = context.deltaTime;
    const float x =
        now.x + CameraDamping::Damp(Mathf::DeltaAngle(now.x, wantedX), _verticalDamping, dt);
    const float y =
        now.y + CameraDamping::Damp(Mathf::DeltaAngle(now.y, wantedY), _horizontalDamping, dt);
    pose.rotation = Quaternion::Euler(x, y, 0.0f);
}

VEMLAK_REGISTER_TYPE(VirtualCameraAim, "VirtualCameraAim", "platform.VirtualCameraAim") {
    type.Base<Component>()
        .Field("_screenX", &VirtualCameraAim::_screenX)
        .Field("_screenY", &VirtualCameraAim::_screenY)
        .Field("_horizontalDamping", &VirtualCameraAim::_horizontalDamping)
        .Field("_verticalDamping", &VirtualCameraAim::_verticalDamping)
        .Field("_trackedObjectOffset", &VirtualCameraAim::_trackedObjectOffset);
}

}  // namespace platform
