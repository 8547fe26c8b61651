#pragma once

#include "platform/camera/VirtualCameraNoise.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

// A stand-alone shake of the live virtual camera's noise, on scaled time: the amplitude
// falls linearly to zero and the frequency to half over the shake. The first component
// created is the instance that shakes and steps.
class CameraShake : public platform::Behaviour {
public:
    CameraShake() = default;

    // On the instance; without one, nothing. The noise is found once, on the camera live at
    // the first shake; without a live camera a noise found earlier still shakes.
    static void Shake(float duration, float intensity, float frequency);

    static CameraShake* _instance();
    static platform::VirtualCameraNoise* _channelPerlin();

    float _pShakeDuration() const { return _shakeDuration; }
    float _pInititalShakeDuration() const { return _inititalShakeDuration; }
    float _pIntensity() const { return _intensity; }
    float _pFrequency() const { return _frequency; }

    platform::Vector3 shakeMagnitude{1.719f, 5.562f, 0.0f};
    float shakeDamping = 2.618f;
    float _cameraShakeSize = 0.0f;
    float _cameraShakeLength = 0.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    float _shakeDuration = 0.0f;
    float _intensity = 0.0f;
    float _frequency = 0.0f;
    float _inititalShakeDuration = 0.0f;
};
