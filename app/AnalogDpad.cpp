/*
 * Samples both axes once per update, turns them into direction flags and raises an event for each
 * flag that changed.
 */
#include "app/AnalogDpad.h"

#include <utility>

#include "platform/input/Input.h"

namespace {

void RaiseEdge(bool now, bool before, const platform::Event<>& pressed,
               const platform::Event<>& released) {
    if (now && !before) pressed.Invoke();
    if (!now && before) released.Invoke();
}

}  // namespace

AnalogDpad::AnalogDpad(std::string horzAxis, std::string vertAxis, float pressValueThreshold)
    : _horzAxis(std::move(horzAxis)),
      _vertAxis(std::move(vertAxis)),
      _pressValueThreshold(pressValueThreshold) {}

void AnalogDpad::OnUpdate() {
    // Saved before the new sample, since an edge is the difference between the two.
    _wasPressedUp = _isPressedUp;
    _wasPressedDown = _isPressedDown;
    _wasPressedLeft = _isPressedLeft;
    _wasPressedRight = _isPressedRight;
    const float h = platform::Input::GetAxis(_horzAxis);
    const float v = platform::Input::GetAxis(_vertAxis);
    const float t = _pressValueThreshold;
    // With a threshold of 0.9, -0.95 presses down and 0.5 presses neither way. Up and left can be
    // pressed together.
    _isPressedDown = v <= -t;
    _isPressedLeft = h <= -t;
    _isPressedUp = v >= t;
    _isPressedRight = h >= t;
    // Raised after all four flags are set, so a listener sees the complete new state.
    RaiseEdge(_isPressedUp, _wasPressedUp, _onJustPressedUp, _onJustReleasedUp);
    RaiseEdge(_isPressedDown, _wasPressedDown, _onJustPressedDown, _onJustReleasedDown);
    RaiseEdge(_isPressedLeft, _wasPressedLeft, _onJustPressedLeft, _onJustReleasedLeft);
    RaiseEdge(_isPressedRight, _wasPressedRight, _onJustPressedRight, _onJustReleasedRight);
}
