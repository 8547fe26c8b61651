/*
 * Shakes a pose with six channels of smooth noise, three for position and three for rotation, all
 * read from one running clock. Apply advances the clock, samples the channels and adds the result
 * in the camera's own axes.
 */
#include "platform/camera/VirtualCameraNoise.h"

#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"

namespace platform {
namespace {

// Gradient noise in -1..1. The rows keep the six channels apart; their fractions keep the
// samples off the lattice, where the noise is always 0.5.
float Channel(float time, float frequency, int row) {
    // Centres the noise on zero and doubles it, so a sample of 0.75 becomes 0.5.
    return (Mathf::PerlinNoise(time * frequency + 0.31f * static_cast<float>(row),
                               11.37f * static_cast<float>(row + 1)) -
            0.5f) *
           2.0f;
}

// Uses three rows from firstRow on: position takes rows 0 to 2 and rotation 3 to 5, so no two axes
// share one.
Vector3 Axes(float time, const Vector3& frequency, const Vector3& amplitude, int firstRow) {
    return {Channel(time, frequency.x, firstRow) * amplitude.x,
            Channel(time, frequency.y, firstRow + 1) * amplitude.y,
            Channel(time, frequency.z, firstRow + 2) * amplitude.z};
}

}  // namespace

void VirtualCameraNoise::Apply(float deltaTime, CameraPose& pose) {
    // The gain scales the time added and not the total, so changing it alters the speed without a
    // jump. The clock also runs while the amplitude gain is 0.
    time_ += deltaTime * _frequencyGain;
    if (_amplitudeGain == 0.0f) return;
    const Vector3 move = Axes(time_, _positionFrequency, _positionAmplitude, 0) * _amplitudeGain;
    const Vector3 turn = Axes(time_, _rotationFrequency, _rotationAmplitude, 3) * _amplitudeGain;
    // The position goes first, so the offset follows the axes of the unshaken camera.
    pose.position = pose.position + pose.rotation * move;
    pose.rotation = pose.rotation * Quaternion::Euler(turn);
}

VEMLAK_REGISTER_TYPE(VirtualCameraNoise, "VirtualCameraNoise", "platform.VirtualCameraNoise") {
    type.Base<Component>()
        .Field("_amplitudeGain", &VirtualCameraNoise::_amplitudeGain)
        .Field("_frequencyGain", &VirtualCameraNoise::_frequencyGain)
        .Field("_positionAmplitude", &VirtualCameraNoise::_positionAmplitude)
        .Field("_rotationAmplitude", &VirtualCameraNoise::_rotationAmplitude)
        .Field("_positionFrequency", &VirtualCameraNoise::_positionFrequency)
        .Field("_rotationFrequency", &VirtualCameraNoise::_rotationFrequency);
}

}  // namespace platform
