/*
 * Computes the position each frame from a fixed centre and a growing angle, not from the last
 * position, so moves made elsewhere are overwritten.
 */
#include "app/RotateAroundCenterOrigin.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

void RotateAroundCenterOrigin::Start() {
    _centre = transform()->position();
}

void RotateAroundCenterOrigin::Update() {
    _angle += RotateSpeed * platform::Time::deltaTime();
    // Sine drives x and cosine y: angle 0 gives the offset (0, Radius), a quarter turn gives
    // (Radius, 0).
    transform()->position(
        _centre + platform::Vector3(std::sin(_angle) * Radius, std::cos(_angle) * Radius, 0.0f));
}

VEMLAK_REGISTER_TYPE(RotateAroundCenterOrigin, "RotateAroundCenterOrigin",
                     "RotateAroundCenterOrigin") {
    type.Base<platform::Behaviour>()
        .Field("RotateSpeed", &RotateAroundCenterOrigin::RotateSpeed)
        .Field("Radius", &RotateAroundCenterOrigin::Radius);
}
