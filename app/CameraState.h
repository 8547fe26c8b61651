#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {
class Camera;
}

namespace ZarvikEngine {

// A camera's pose and lens, to copy between cameras and to blend.
class CameraState {
public:
    static constexpr const char* LOG_TAG = "[CameraState] ";

    CameraState() = default;
    CameraState(const CameraState&) = default;
    CameraState& operator=(const CameraState&) = default;
    // From a camera (none leaves the defaults). Not explicit: a camera stands for its state.
    CameraState(const platform::Camera* camera);

    platform::Vector3 _pPosition() const { return _position; }
    void _pPosition(const platform::Vector3& value) { _position = value; }
    platform::Quaternion _pRotation() const { return _rotation; }
    void _pRotation(const platform::Quaternion& value) { _rotation = value; }
    float _pNearClip() const { return _nearClip; }
    void _pNearClip(float value) { _nearClip = value; }
    float _pFarClip() const { return _farClip; }
    void _pFarClip(float value) { _farClip = value; }
    float _pFieldOfView() const { return _fieldOfView; }
    void _pFieldOfView(float value) { _fieldOfView = value; }

    // The camera's world position and rotation, clips and field of view; none changes
    // nothing.
    void CopyFrom(const platform::Camera* camera);
    void CopyFrom(const CameraState& state);
    void CopyTo(platform::Camera* camera) const;
    // Position and clips and field of view linearly, rotation spherically, by t limited to
    // 0..1.
    void Lerp(const CameraState& startState, const CameraState& endState, float t);

private:
    platform::Vector3 _position;
    platform::Quaternion _rotation = platform::Quaternion::identity();
    float _nearClip = 0.3f;
    float _farClip = 1000.0f;
    float _fieldOfView = 60.0f;
};

}  // namespace ZarvikEngine
