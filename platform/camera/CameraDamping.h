#pragma once

#include <cmath>

#include "platform/math/Vector3.h"

namespace platform {

// The damping of the camera bodies: of a remaining distance, how much to cover in one
// step, so that about 99% is covered after `dampTime` seconds whatever the frame rate.
class CameraDamping {
public:
    // ln(100): exp(-kRate) leaves 1% after one damping time.
    static constexpr float kRate = 4.60517019f;

    // No damping time, or a negative step (a camera placed afresh), covers all of it; a zero
    // step covers nothing.
    static float Damp(float initial, float dampTime, float deltaTime) {
        if (dampTime <= 0.0f || deltaTime < 0.0f) return initial;
        if (deltaTime == 0.0f) return 0.0f;
        return initial * (1.0f - std::exp(-kRate * deltaTime / dampTime));
    }

    // Per axis, each with its own damping time.
    static Vector3 Damp(const Vector3& initial, const Vector3& dampTimes, float deltaTime) {
        return {Damp(initial.x, dampTimes.x, deltaTime), Damp(initial.y, dampTimes.y, deltaTime),
                Damp(initial.z, dampTimes.z, deltaTime)};
    }
};

}  // namespace platform
