#pragma once

#include "platform/camera/VirtualCameraBody.h"
#include "platform/math/Vector3.h"

namespace platform {

// Turns the camera so that its look-at target sits at a point of the screen (fractions from
// the bottom left), with the heading and the pitch damped on their own. World up is +y and
// the camera never rolls.
class VirtualCameraAim final : public Component {
public:
    VirtualCameraAim() = default;

    float screenX() const { return _screenX; }
    void screenX(float value) { _screenX = value; }
    float screenY() const { return _screenY; }
    void screenY(float value) { _screenY = value; }
    Vector3 trackedObjectOffset() const { return _trackedObjectOffset; }
    void trackedObjectOffset(const Vector3& value) { _trackedObjectOffset = value; }

    void MutateCameraState(const VirtualCamera& camera, const VirtualCameraContext& context,
                           CameraPose& pose) const;

    float _screenX = 0.5f;
    float _screenY = 0.5f;
    float _horizontalDamping = 0.5f;
    float _verticalDamping = 0.5f;
    Vector3 _trackedObjectOffset;
};

}  // namespace platform
