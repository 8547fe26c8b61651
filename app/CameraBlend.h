#pragma once

#include "app/CameraState.h"
#include "app/Easing.h"
#include "platform/core/Delegate.h"
#include "platform/core/Ref.h"

namespace platform {
class Camera;
}

namespace ZarvikEngine {

// An eased blend of a camera from one state to another, stepped by its owner. Once the
// time is up the completion runs at every update, until the owner stops updating.
class CameraBlend {
public:
    static constexpr const char* LOG_TAG = "[CameraBlend] ";
    using DOnComplete = platform::Delegate<void()>;

    // Writes the start state to the camera at once.
    CameraBlend(platform::Camera* blendCamera, const CameraState& start, const CameraState& target,
                float duration, Easing::EaseType easeType, DOnComplete onComplete);

    void Update(float dt);
    // Takes the target state from `target` first, so the blend chases a moving camera.
    void Update(const platform::Camera* target, float dt);

    float _pClock() const { return _clock; }
    const CameraState& _pBlendState() const { return _blendState; }

private:
    platform::Ref<platform::Camera> _blendCamera;
    float _duration;
    Easing::EaseType _easeType;
    DOnComplete _onComplete;
    CameraState _startState;
    CameraState _targetState;
    CameraState _blendState;
    float _clock = 0.0f;
};

}  // namespace ZarvikEngine
