/*
 * Drives one camera noise through two gains, amplitude and frequency. Shake sets both to full
 * strength and records them, with the duration, on the instance; Update then scales them down from
 * those records until the duration is used up. The instance and the noise sit in one resettable
 * block of statics, so all components of this type share them.
 */
#include "app/CameraShake.h"

#include "app/CameraManager.h"
#include "foundation/StaticResets.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace {

struct Statics {
    platform::Ref<CameraShake> instance;
    platform::Ref<platform::VirtualCameraNoise> channelPerlin;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

}  // namespace

CameraShake* CameraShake::_instance() {
    return S().instance.get();
}

platform::VirtualCameraNoise* CameraShake::_channelPerlin() {
    return S().channelPerlin.get();
}

void CameraShake::Awake() {
    if (!S().instance) S().instance = platform::Ref(this);
}

void CameraShake::Shake(float duration, float intensity, float frequency) {
    CameraShake* self = S().instance.get();
    if (!self) return;
    platform::VirtualCamera* camera = CameraManager::GetActiveVirtualCamera();
    if (!S().channelPerlin && camera) S().channelPerlin = platform::Ref(camera->AddNoise());
    platform::VirtualCameraNoise* noise = S().channelPerlin.get();
    if (!noise) return;
    const float amplitude = self->_cameraShakeSize * intensity;
    noise->amplitudeGain(amplitude);
    noise->frequencyGain(frequency);
    self->_intensity = amplitude;
    self->_frequency = frequency;
    // Both durations get the same value, so the ratio in Update starts at 1. A shake started
    // during another replaces its strength and length instead of adding to them.
    self->_shakeDuration = self->_inititalShakeDuration = self->_cameraShakeLength * duration;
}

void CameraShake::Update() {
    // Only the instance steps the shake: a second component would run it down twice.
    if (S().instance.get() != this || _shakeDuration <= 0.0f) return;
    // Damping is a rate: at 2, a stored duration of 3 runs out in 1.5 seconds.
    _shakeDuration -= platform::Time::deltaTime() * shakeDamping;
    // A positive remaining duration comes from Shake, which set the divisor to that same positive
    // value.
    const float r = _shakeDuration / _inititalShakeDuration;
    if (platform::VirtualCameraNoise* noise = S().channelPerlin.get()) {
        noise->amplitudeGain(r * _intensity);
        // At r = 1 this is the full frequency, at r = 0.5 three quarters of it.
        noise->frequencyGain((r + 1.0f) * _frequency * 0.5f);
    }
}

VEMLAK_REGISTER_TYPE(CameraShake, "CameraShake", "CameraShake") {
    type.Base<platform::Behaviour>()
        .Field("shakeMagnitude", &CameraShake::shakeMagnitude)
        .Field("shakeDamping", &CameraShake::shakeDamping)
        .Field("_cameraShakeSize", &CameraShake::_cameraShakeSize)
        .Field("_cameraShakeLength", &CameraShake::_cameraShakeLength);
}
