#pragma once

#include <cstdint>
#include <vector>

#include "platform/camera/CameraPose.h"
#include "platform/camera/VirtualCameraBody.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {

class VirtualCameraAim;
class VirtualCameraFollow;
class VirtualCameraFraming;
class VirtualCameraNoise;

// A camera pose that a brain can put on its real camera: priority, follow and look-at
// targets, a lens, and the components on its object that compute the pose each step: a
// body (follow or framing) places it, an aim turns it, a noise shakes it. Its own transform
// keeps the pose without the noise, so damping continues from it.
class VirtualCamera final : public Behaviour {
public:
    VirtualCamera() = default;

    int priority() const { return _priority; }
    void priority(int value) { _priority = value; }
    Transform* follow() const { return _follow.get(); }
    void follow(Transform* value) { _follow = Ref<Transform>(value); }
    Transform* lookAt() const { return _lookAt.get(); }
    void lookAt(Transform* value) { _lookAt = Ref<Transform>(value); }
    CameraLens lens() const;
    void lens(const CameraLens& value);

    // The first body on the object, and the two kinds by name; none where it has none.
    VirtualCameraBody* body() const;
    VirtualCameraFollow* followBody() const;
    VirtualCameraFraming* framingBody() const;
    VirtualCameraAim* aim() const;
    VirtualCameraNoise* noise() const;
    // The noise on the object, added when it has none.
    VirtualCameraNoise* AddNoise();

    // Among cameras of equal priority the one activated last wins; enabling activates, and
    // so does this.
    void Prioritize();
    std::int64_t activationOrder() const { return activation_; }

    // The pose of the last step, noise included.
    const CameraPose& state() const { return state_; }
    // One step: body, aim, noise. A camera not stepped in the previous frame is placed
    // afresh.
    void UpdateCameraState(VirtualCameraContext context);

    // The target moved by `delta` in one jump: a camera following it jumps along, and one
    // looking at it turns at once, instead of damping across the distance.
    void OnTargetObjectWarped(Transform* target, const Vector3& delta);
    static void TargetObjectWarped(Transform* target, const Vector3& delta);

    // Enabled cameras of active objects, in the order they were enabled.
    static const std::vector<VirtualCamera*>& enabledCameras();

    int _priority = 10;
    Ref<Transform> _follow;
    Ref<Transform> _lookAt;
    float _fieldOfView = 60.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    float _orthographicSize = 5.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr int kNeverStepped = -2;

    std::int64_t activation_ = 0;
    int stepFrame_ = kNeverStepped;
    bool aimAfresh_ = false;
    CameraPose state_;
};

}  // namespace platform
