/*
 * Adds a turn about the y axis at each physics step, at `speed` turns a second; a negative speed
 * reverses it.
 */
#include "app/RotateYaw.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

void RotateYaw::FixedUpdate() {
    transform()->Rotate({0.0f, platform::Time::fixedDeltaTime() * 360.0f * speed, 0.0f});
}

VEMLAK_REGISTER_TYPE(RotateYaw, "RotateYaw", "RotateYaw") {
    type.Base<platform::Behaviour>().Field("speed", &RotateYaw::speed);
}
