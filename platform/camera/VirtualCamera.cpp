/*
 * Computes a camera's pose by passing it through the components on its object: body first, then
 * aim, which gets the pose the body left, then noise. The pose before noise goes to the transform
 * and the one after it to state_. Enabled cameras sit in one static list that brains search, and a
 * growing activation number tells which was activated last.
 */
#include "platform/camera/VirtualCamera.h"

#include <algorithm>

#include "platform/camera/VirtualCameraAim.h"
#include "platform/camera/VirtualCameraFollow.h"
#include "platform/camera/VirtualCameraFraming.h"
#include "platform/camera/VirtualCameraNoise.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

std::vector<VirtualCamera*>& List() {
    static std::vector<VirtualCamera*> list;
    return list;
}

std::int64_t NextActivation() {
    static std::int64_t next = 0;
    return ++next;
}

}  // namespace

CameraLens VirtualCamera::lens() const {
    return {_fieldOfView, _nearClipPlane, _farClipPlane, _orthographicSize};
}

void VirtualCamera::lens(const CameraLens& value) {
    _fieldOfView = value.fieldOfView;
    _nearClipPlane = value.nearClipPlane;
    _farClipPlane = value.farClipPlane;
    _orthographicSize = value.orthographicSize;
}

VirtualCameraBody* VirtualCamera::body() const {
    return GetComponent<VirtualCameraBody>();
}

VirtualCameraFollow* VirtualCamera::followBody() const {
    return dynamic_cast<VirtualCameraFollow*>(body());
}

VirtualCameraFraming* VirtualCamera::framingBody() const {
    return dynamic_cast<VirtualCameraFraming*>(body());
}

VirtualCameraAim* VirtualCamera::aim() const {
    return GetComponent<VirtualCameraAim>();
}

VirtualCameraNoise* VirtualCamera::noise() const {
    return GetComponent<VirtualCameraNoise>();
}

VirtualCameraNoise* VirtualCamera::AddNoise() {
    if (VirtualCameraNoise* existing = noise()) return existing;
    return gameObject()->AddComponent<VirtualCameraNoise>();
}

// A fresh number is higher than all earlier ones, so the camera wins among equal priorities
// without a change to its priority.
void VirtualCamera::Prioritize() {
    activation_ = NextActivation();
}

void VirtualCamera::UpdateCameraState(VirtualCameraContext context) {
    const int frame = Time::frameCount();
    // A camera that missed a frame starts afresh, since CameraDamping covers the whole distance on
    // a negative step. Last stepped in frame 10, it goes on damping in frame 11 but snaps in frame
    // 12.
    if (stepFrame_ < frame - 1) context.deltaTime = -1.0f;
    Transform* t = transform();
    CameraPose pose{t->position(), t->rotation(), lens()};
    if (VirtualCameraBody* b = body()) b->MutateCameraState(*this, context, pose);
    if (VirtualCameraAim* a = aim()) {
        VirtualCameraContext aimContext = context;
        if (aimAfresh_) aimContext.deltaTime = -1.0f;
        a->MutateCameraState(*this, aimContext, pose);
    }
    aimAfresh_ = false;
    // Written before the noise is applied: the next step starts from the transform, so shake would
    // otherwise build up.
    t->SetPositionAndRotation(pose.position, pose.rotation);
    state_ = pose;
    if (VirtualCameraNoise* n = noise()) n->Apply(std::max(0.0f, context.deltaTime), state_);
    stepFrame_ = frame;
}

void VirtualCamera::OnTargetObjectWarped(Transform* target, const Vector3& delta) {
    // A null target would match cameras whose follow() or lookAt() is null.
    if (!target) return;
    // Moving by the same delta keeps the offset to the target, so the body has no jump to damp.
    // The aim instead starts afresh at the next step.
    if (follow() == target) transform()->position(transform()->position() + delta);
    if (lookAt() == target) aimAfresh_ = true;
}

void VirtualCamera::TargetObjectWarped(Transform* target, const Vector3& delta) {
    // Walks a copy, so changes to the list during the calls cannot invalidate the loop.
    const std::vector<VirtualCamera*> cameras = List();
    for (VirtualCamera* c : cameras) c->OnTargetObjectWarped(target, delta);
}

const std::vector<VirtualCamera*>& VirtualCamera::enabledCameras() {
    return List();
}

void VirtualCamera::OnEnable() {
    List().push_back(this);
    // Enabling counts as an activation, so a camera just enabled goes ahead of others of its
    // priority.
    Prioritize();
}

void VirtualCamera::OnDisable() {
    std::erase(List(), this);
}

VEMLAK_REGISTER_TYPE(VirtualCamera, "VirtualCamera", "platform.VirtualCamera") {
    type.Base<Behaviour>()
        .Field("_priority", &VirtualCamera::_priority)
        .Field("_follow", &VirtualCamera::_follow)
        .Field("_lookAt", &VirtualCamera::_lookAt)
        .Field("_fieldOfView", &VirtualCamera::_fieldOfView)
        .Field("_nearClipPlane", &VirtualCamera::_nearClipPlane)
        .Field("_farClipPlane", &VirtualCamera::_farClipPlane)
        .Field("_orthographicSize", &VirtualCamera::_orthographicSize);
}

}  // namespace platform
