/*
 * Start records the position, and Update measures the move since the last frame to turn both
 * wheels by the same amount.
 */
#include "game/WheelController.h"

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quaternion.h"

void WheelController::Start() {
    _prevPos = transform()->position();
}

void WheelController::Update() {
    const platform::Vector3 now = transform()->position();
    const float d = platform::Vector3::Distance(_prevPos, now);
    // Stored before any turning, so each stretch of movement counts once.
    _prevPos = now;
    const platform::Quaternion turn = platform::Quaternion::AngleAxis(
        d * _power * platform::Time::deltaTime(), platform::Vector3::forward());
    // An unset wheel is skipped. Multiplying on the right applies the turn in the wheel's own
    // space.
    for (platform::Transform* wheel : {_wheelsFront.get(), _wheelsBack.get()})
        if (wheel) wheel->rotation(wheel->rotation() * turn);
}

VEMLAK_REGISTER_TYPE(WheelController, "WheelController", "WheelController") {
    using T = WheelController;
    type.Base<platform::Behaviour>()
        .Field("_wheelsFront", &T::_wheelsFront)
        .Field("_wheelsBack", &T::_wheelsBack)
        .Field("_power", &T::_power);
}
