#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/camera/CameraBlendDefinition.h"
#include "platform/camera/CameraPose.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {

class Camera;
class VirtualCamera;

// A brain's blend under way: from the outgoing camera (or, when a blend was cut short,
// from the pose it had reached) to the incoming one.
struct CameraBrainBlend {
    Ref<VirtualCamera> from;
    // The outgoing side's pose as last seen; it stays put once the camera is gone.
    CameraPose fromPose;
    Ref<VirtualCamera> to;
    CameraBlendDefinition definition;
    float elapsed = 0.0f;

    float duration() const { return definition.time; }
    float weight() const { return definition.Weight(elapsed); }
};

// Drives the camera on its object from the virtual cameras. Once a frame, after the late
// updates and before drawing, it takes the enabled virtual camera of the highest priority
// (the one activated last among equals) as the live one, steps it, and writes its pose to
// the camera; when the live camera changes it blends from the old one with the pair's
// blend, or cuts.
class CameraBrain final : public Behaviour {
public:
    using Blend = CameraBrainBlend;

    CameraBrain() = default;

    // The camera on this object, or none.
    Camera* outputCamera() const;
    // The live virtual camera (during a blend, the incoming one), or none.
    VirtualCamera* activeVirtualCamera() const { return active_.get(); }
    bool isBlending() const { return blend_.has_value(); }
    const Blend* activeBlend() const { return blend_ ? &*blend_ : nullptr; }
    // The blend from one camera to another: the first custom blend naming both, then one
    // from any camera to `to`, then one from `from` to any camera, else the default.
    CameraBlendDefinition BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const;
    // The pose written to the camera in the last step.
    const CameraPose& output() const { return output_; }

    // The new live camera and the one it replaces (either may be none).
    Event<VirtualCamera*, VirtualCamera*> cameraActivated;
    // The live camera changed without a blend.
    Event<CameraBrain*> cameraCut;
    // A blend ended; the camera it blended to.
    Event<VirtualCamera*> blendFinished;

    // One step of `deltaTime` seconds. The engine calls StepAll once a frame.
    void ManualUpdate(float deltaTime);
    // Every enabled brain, in the order they were enabled.
    static void StepAll();
    // Whether some brain shows the camera, live or as the outgoing side of a blend.
    static bool IsLive(const VirtualCamera* camera);

    CameraBlendDefinition::Style _defaultBlendStyle = CameraBlendDefinition::Style::EaseInOut;
    float _defaultBlendTime = 2.0f;
    std::vector<std::shared_ptr<CameraCustomBlend>> _customBlends;
    // Step on unscaled time, so the camera moves while the game is paused.
    bool _ignoreTimeScale = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static VirtualCamera* TopCamera();
    void SwitchTo(VirtualCamera* incoming, float deltaTime);

    Ref<VirtualCamera> active_;
    std::optional<Blend> blend_;
    CameraPose output_;
};

}  // namespace platform
