/*
 * Takes a snapshot of a camera's pose and lens, blends two snapshots and writes the result back to
 * a camera. The usual path is CopyFrom on two cameras, Lerp into a third state, then CopyTo.
 */
#include "app/CameraState.h"

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

namespace ZarvikEngine {

CameraState::CameraState(const platform::Camera* camera) {
    CopyFrom(camera);
}

void CameraState::CopyFrom(const platform::Camera* camera) {
    if (!camera) return;
    _position = camera->transform()->position();
    _rotation = camera->transform()->rotation();
    _nearClip = camera->nearClipPlane();
    _farClip = camera->farClipPlane();
    _fieldOfView = camera->fieldOfView();
}

void CameraState::CopyFrom(const CameraState& state) {
    *this = state;
}

void CameraState::CopyTo(platform::Camera* camera) const {
    if (!camera) return;
    camera->transform()->SetPositionAndRotation(_position, _rotation);
    camera->nearClipPlane(_nearClip);
    camera->farClipPlane(_farClip);
    camera->fieldOfView(_fieldOfView);
}

void CameraState::Lerp(const CameraState& startState, const CameraState& endState, float t) {
    using platform::Mathf;
    t = Mathf::Clamp01(t);
    // Each field is computed from its own counterparts alone, so this state may itself be
    // startState or endState: no later line reads a value already overwritten.
    _position = platform::Vector3::Lerp(startState._position, endState._position, t);
    _rotation = platform::Quaternion::Slerp(startState._rotation, endState._rotation, t);
    _nearClip = Mathf::Lerp(startState._nearClip, endState._nearClip, t);
    _farClip = Mathf::Lerp(startState._farClip, endState._farClip, t);
    // From 60 to 40 degrees at t = 0.25 this gives 55.
    _fieldOfView = Mathf::Lerp(startState._fieldOfView, endState._fieldOfView, t);
}

}  // namespace ZarvikEngine
