#pragma once

#include "platform/camera/CameraPose.h"
#include "platform/core/Component.h"

namespace platform {

class VirtualCamera;

// What a virtual camera's step knows besides its own fields.
struct VirtualCameraContext {
    // Seconds since the camera's last step; negative when the camera is placed afresh
    // (it was not live in the previous frame, or its target jumped), which skips damping.
    float deltaTime = 0.0f;
    // Of the camera the brain drives.
    float aspect = 1.0f;
    bool orthographic = false;
};

// Places a virtual camera: a component on the camera's object that moves the pose towards
// the camera's follow target. A virtual camera uses the first body on its object.
class VirtualCameraBody : public Component {
public:
    // `pose` holds the camera's last position and rotation on entry.
    virtual void MutateCameraState(const VirtualCamera& camera, const VirtualCameraContext& context,
                                   CameraPose& pose) = 0;

protected:
    VirtualCameraBody() = default;
};

}  // namespace platform
