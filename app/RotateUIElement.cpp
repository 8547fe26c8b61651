/*
 * Adds a small z rotation at each physics step.
 */
#include "app/RotateUIElement.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

void RotateUIElement::FixedUpdate() {
    // With a step of 0.02 s and speed 1, each call turns 7.2 degrees, so 50 steps make one turn.
    transform()->Rotate({0.0f, 0.0f, platform::Time::fixedDeltaTime() * 360.0f * speed});
}

VEMLAK_REGISTER_TYPE(RotateUIElement, "RotateUIElement", "RotateUIElement") {
    type.Base<platform::Behaviour>().Field("speed", &RotateUIElement::speed);
}
