#pragma once

#include "platform/camera/VirtualCameraBody.h"
#include "platform/math/Vector3.h"

namespace platform {

// Keeps the follow target at a point of the screen and at a distance in front of the
// camera, moving the camera without turning it. Screen positions and zones are fractions
// of the view from its bottom left, measured at the camera distance: inside the dead zone
// around the screen point the camera stays; in the soft zone it follows with the X and Y
// damping; it never lets the target past the soft zone's edge. The distance is damped
// with the Z damping.
class VirtualCameraFraming final : public VirtualCameraBody {
public:
    VirtualCameraFraming() = default;

    float cameraDistance() const { return _cameraDistance; }
    void cameraDistance(float value) { _cameraDistance = value; }
    // The distance never goes below it.
    float minimumDistance() const { return _minimumDistance; }
    void minimumDistance(float value) { _minimumDistance = value; }
    float screenX() const { return _screenX; }
    void screenX(float value) { _screenX = value; }
    float screenY() const { return _screenY; }
    void screenY(float value) { _screenY = value; }
    float xDamping() const { return _xDamping; }
    void xDamping(float value) { _xDamping = value; }
    float yDamping() const { return _yDamping; }
    void yDamping(float value) { _yDamping = value; }
    float zDamping() const { return _zDamping; }
    void zDamping(float value) { _zDamping = value; }
    // Added to the target's position: the point that is framed.
    Vector3 trackedObjectOffset() const { return _trackedObjectOffset; }
    void trackedObjectOffset(const Vector3& value) { _trackedObjectOffset = value; }

    void MutateCameraState(const VirtualCamera& camera, const VirtualCameraContext& context,
                           CameraPose& pose) override;

    float _cameraDistance = 10.0f;
    float _minimumDistance = 1.0f;
    float _screenX = 0.5f;
    float _screenY = 0.5f;
    float _deadZoneWidth = 0.0f;
    float _deadZoneHeight = 0.0f;
    float _softZoneWidth = 0.8f;
    float _softZoneHeight = 0.8f;
    float _xDamping = 1.0f;
    float _yDamping = 1.0f;
    float _zDamping = 1.0f;
    Vector3 _trackedObjectOffset;
};

}  // namespace platform
