/*
 * Moves a clamped 0..1 time by each frame's share of the full travel time.
 */
#include "app/AnalogButtonCore.h"

#include <algorithm>

void AnalogButtonCore::Update(bool buttonDown, float dt) {
    _buttonDown = buttonDown;
    if (_buttonDown) {
        const float downTime = _params._pDownTime();
        // With a down time of 0.5, a frame of 0.1 adds 0.2. The test also avoids dividing by zero.
        _currTime = downTime > 0.0f ? std::min(1.0f, _currTime + dt / downTime) : 1.0f;
    } else {
        const float upTime = _params._pUpTime();
        _currTime = upTime > 0.0f ? std::max(0.0f, _currTime - dt / upTime) : 0.0f;
    }
}

float AnalogButtonCore::_pValue() const {
    return _buttonDown ? _params._pDownCurve().Evaluate(_currTime)
                       : _params._pUpCurve().Evaluate(_currTime);
}
