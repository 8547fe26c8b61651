/*
 * Builds one small rotation per frame from the axis and speed and multiplies it onto the object's
 * rotation.
 */
#include "app/Rotator.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

void Rotator::Setup(const platform::Vector3& rotateAround, float rotateSpeed, bool local) {
    _rotateAround = rotateAround;
    _rotateSpeed = rotateSpeed;
    _local = local;
}

void Rotator::Update() {
    // Turns become degrees, scaled by frame time: 0.25 turns a second over a 0.02 s frame gives
    // 0.25 * 360 * 0.02 = 1.8 degrees.
    const platform::Quaternion step = platform::Quaternion::AngleAxis(
        _rotateSpeed * 360.0f * platform::Time::deltaTime(), _rotateAround);
    platform::Transform* t = transform();
    if (_local)
        t->localRotation(t->localRotation() * step);
    else
        t->rotation(t->rotation() * step);
}

VEMLAK_REGISTER_TYPE(Rotator, "Rotator", "Rotator") {
    type.Base<platform::Behaviour>()
        .Field("_rotateAround", &Rotator::_rotateAround)
        .Field("_rotateSpeed", &Rotator::_rotateSpeed)
        .Field("_local", &Rotator::_local);
}
