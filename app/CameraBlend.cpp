/*
 * Moves a camera between two states by an eased fraction of elapsed time. Each step interpolates
 * from the untouched start state, not from the last result, so rounding does not build up.
 */
#include "app/CameraBlend.h"

#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

namespace ZarvikEngine {

CameraBlend::CameraBlend(platform::Camera* blendCamera, const CameraState& start,
                         const CameraState& target, float duration, Easing::EaseType easeType,
                         DOnComplete onComplete)
    : _blendCamera(blendCamera),
      _duration(duration),
      _easeType(easeType),
      _onComplete(std::move(onComplete)),
      _startState(start),
      _targetState(target),
      _blendState(start) {
    _blendState.CopyTo(_blendCamera.get());
}

void CameraBlend::Update(float dt) {
    // The clock stops at the duration, so the last step lands on it: 1.9 plus 0.3 of 2 gives 2.
    _clock = platform::Mathf::Min(_clock + dt, _duration);
    const float k = Easing::Ease(_easeType, _clock, _duration, 0.0f, 1.0f);
    _blendState.Lerp(_startState, _targetState, k);
    _blendState.CopyTo(_blendCamera.get());
    // Runs last, when the camera already has this step's state.
    if (_clock >= _duration && _onComplete) _onComplete();
}

void CameraBlend::Update(const platform::Camera* target, float dt) {
    // Just the target end moves; the start state and the clock carry on.
    _targetState.CopyFrom(target);
    Update(dt);
}

}  // namespace ZarvikEngine
