#pragma once

#include "platform/camera/CameraPose.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace platform {

// Smooth random shake added to a virtual camera's pose, after its body and aim, so it never
// builds up in the camera's own transform. Each axis follows gradient noise at its own
// frequency (Hz); the amplitude gain scales every amplitude and the frequency gain speeds
// the noise up. An amplitude gain of 0 is still.
class VirtualCameraNoise final : public Component {
public:
    VirtualCameraNoise() = default;

    float amplitudeGain() const { return _amplitudeGain; }
    void amplitudeGain(float value) { _amplitudeGain = value; }
    float frequencyGain() const { return _frequencyGain; }
    void frequencyGain(float value) { _frequencyGain = value; }

    // Advances the noise by `deltaTime` and shakes `pose` with it.
    void Apply(float deltaTime, CameraPose& pose);
    // Seconds of noise run so far, sped up by the frequency gain.
    float noiseTime() const { return time_; }

    float _amplitudeGain = 1.0f;
    float _frequencyGain = 1.0f;
    // In camera space: right, up, forward.
    Vector3 _positionAmplitude{0.05f, 0.05f, 0.0f};
    // Degrees about the camera's x (pitch), y (heading) and z (roll).
    Vector3 _rotationAmplitude{1.0f, 1.0f, 0.5f};
    Vector3 _positionFrequency{0.9f, 1.1f, 0.7f};
    Vector3 _rotationFrequency{1.3f, 1.0f, 0.8f};

private:
    float time_ = 0.0f;
};

}  // namespace platform
