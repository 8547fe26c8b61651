/*
 * Slides a camera within its own axes until the follow target appears at the chosen screen point
 * and distance. The target's position is compared with the wanted one in camera space; the
 * sideways and vertical errors go through the dead and soft zones as screen fractions, while the
 * depth error is damped directly. The pose's rotation is read but not changed.
 */
#include "platform/camera/VirtualCameraFraming.h"

#include <cmath>

#include "platform/camera/CameraDamping.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"

namespace platform {
namespace {

// How far (in screen fractions) to move along one screen axis this step: nothing inside
// the dead zone, damped inside the soft zone, and never leaving the target past its edge.
float ZoneMove(float error, float deadZone, float softZone, float damping, float deltaTime) {
    const float deadHalf = Mathf::Max(0.0f, deadZone) * 0.5f;
    // The soft zone is never narrower than the dead zone, so the limit below cannot pull the
    // target into the dead zone.
    const float softHalf = Mathf::Max(deadHalf, softZone * 0.5f);
    if (Mathf::Abs(error) <= deadHalf) return 0.0f;
    const float side = Mathf::Sign(error);
    // Only the part beyond the dead zone's edge is damped, so the target settles at that edge and
    // not at the centre. With an error of 0.3 and a dead zone of 0.2, 0.2 is left to go.
    float move = CameraDamping::Damp(error - side * deadHalf, damping, deltaTime);
    // With a soft zone of 0.8, an error of 0.7 and a damped move of 0.1, 0.6 would remain; that is
    // past 0.4, so the move becomes 0.3.
    if (Mathf::Abs(error - move) > softHalf) move = error - side * softHalf;
    return move;
}

}  // namespace

void VirtualCameraFraming::MutateCameraState(const VirtualCamera& camera,
                                             const VirtualCameraContext& context,
                                             CameraPose& pose) {
    Transform* target = camera.follow();
    if (!target) return;
    const Vector3 point = target->position() + _trackedObjectOffset;
    const float distance = Mathf::Max(_cameraDistance, _minimumDistance);
    // The view's size at the camera distance, so that moving closer or further does not
    // move the framed point across the screen.
    const float halfHeight =
        context.orthographic ? pose.lens.orthographicSize
                             : distance * std::tan(pose.lens.fieldOfView * 0.5f * Mathf::Deg2Rad);
    // The floors keep the divisions by width and height below from dividing by zero when the lens
    // size or the aspect is zero.
    const float height = Mathf::Max(2.0f * halfHeight, 0.0001f);
    const float width = Mathf::Max(height * context.aspect, 0.0001f);
    // Where the target should be in camera space. With _screenX at 0.75 and a view 8 wide, it
    // belongs 2 units right of the centre line.
    const Vector3 wanted((_screenX - 0.5f) * width, (_screenY - 0.5f) * height, distance);
    if (context.deltaTime < 0.0f) {
        pose.position = point - pose.rotation * wanted;
        return;
    }
    const Vector3 local = Quaternion::Inverse(pose.rotation) * (point - pose.position);
    const float dt = context.deltaTime;
    // Dividing by the view's size gives ZoneMove its screen fractions, and multiplying restores
    // world units. Depth has no zone and stays in world units throughout.
    const Vector3 move(
        ZoneMove((local.x - wanted.x) / width, _deadZoneWidth, _softZoneWidth, _xDamping, dt) *
            width,
        ZoneMove((local.y - wanted.y) / height, _deadZoneHeight, _softZoneHeight, _yDamping, dt) *
            height,
        CameraDamping::Damp(local.z - wanted.z, _zDamping, dt));
    pose.position = pose.position + pose.rotation * move;
}

VEMLAK_REGISTER_TYPE(VirtualCameraFraming, "VirtualCameraFraming",
                     "platform.VirtualCameraFraming") {
    type.Base<VirtualCameraBody>()
        .Field("_cameraDistance", &VirtualCameraFraming::_cameraDistance)
        .Field("_minimumDistance", &VirtualCameraFraming::_minimumDistance)
        .Field("_screenX", &VirtualCameraFraming::_screenX)
        .Field("_screenY", &VirtualCameraFraming::_screenY)
        .Field("_deadZoneWidth", &VirtualCameraFraming::_deadZoneWidth)
        .Field("_deadZoneHeight", &VirtualCameraFraming::_deadZoneHeight)
        .Field("_softZoneWidth", &VirtualCameraFraming::_softZoneWidth)
        .Field("_softZoneHeight", &VirtualCameraFraming::_softZoneHeight)
        .Field("_xDamping", &VirtualCameraFraming::_xDamping)
        .Field("_yDamping", &VirtualCameraFraming::_yDamping)
        .Field("_zDamping", &VirtualCameraFraming::_zDamping)
        .Field("_trackedObjectOffset", &VirtualCameraFraming::_trackedObjectOffset);
}

}  // namespace platform
