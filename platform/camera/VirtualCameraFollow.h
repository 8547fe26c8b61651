#pragma once

#include "platform/camera/VirtualCameraBody.h"
#include "platform/math/Vector3.h"

namespace platform {

// Keeps the camera at an offset from its follow target, each axis damped on its own in the
// frame the offset is bound to. It does not turn the camera.
class VirtualCameraFollow final : public VirtualCameraBody {
public:
    // The frame the offset and the damping are given in.
    enum class BindingMode {
        WorldSpace = 0,
        // The target's heading only: the offset turns as the target turns about world up.
        LockToTargetWithWorldUp = 1,
        LockToTarget = 2,
    };

    VirtualCameraFollow() = default;

    Vector3 followOffset() const { return _followOffset; }
    void followOffset(const Vector3& value) { _followOffset = value; }
    // The offset the body applies; no binding mode alters the follow offset, so it is that.
    Vector3 effectiveOffset() const { return _followOffset; }
    Vector3 damping() const { return {_xDamping, _yDamping, _zDamping}; }
    void damping(const Vector3& value);
    BindingMode bindingMode() const { return _bindingMode; }
    void bindingMode(BindingMode value) { _bindingMode = value; }

    void MutateCameraState(const VirtualCamera& camera, const VirtualCameraContext& context,
                           CameraPose& pose) override;

    Vector3 _followOffset{0.0f, 0.0f, -10.0f};
    float _xDamping = 1.0f;
    float _yDamping = 1.0f;
    float _zDamping = 1.0f;
    BindingMode _bindingMode = BindingMode::LockToTargetWithWorldUp;
};

}  // namespace platform
