/*
 * Offers the same direction changes in two ways, as flags to poll and as events to subscribe to.
 * Both come from the pair of current and previous states that OnUpdate refreshes, so they agree
 * within a frame.
 */
#pragma once

#include <string>

#include "platform/core/Event.h"

// Two named input axes read as four digital directions, pressed from the threshold on,
// with an event on each direction's press and release. Its owner calls OnUpdate once a
// frame.
class AnalogDpad {
public:
    static constexpr const char* HORZ_AXIS_DEFAULT = "Horizontal";
    static constexpr const char* VERT_AXIS_DEFAULT = "Vertical";
    static constexpr float PRESS_VALUE_THRESHOLD_DEFAULT = 0.9f;

    // The threshold should be above 0: at 0 a resting axis would count as pressed both ways.
    explicit AnalogDpad(std::string horzAxis = HORZ_AXIS_DEFAULT,
                        std::string vertAxis = VERT_AXIS_DEFAULT,
                        float pressValueThreshold = PRESS_VALUE_THRESHOLD_DEFAULT);

    void OnUpdate();

    // The state from the last OnUpdate, not a fresh reading of the axis.
    bool _pIsPressedUp() const { return _isPressedUp; }
    bool _pIsPressedDown() const { return _isPressedDown; }
    bool _pIsPressedLeft() const { return _isPressedLeft; }
    bool _pIsPressedRight() const { return _isPressedRight; }
    // True from the update that saw the press until the next one, so a second OnUpdate in the same
    // frame would hide the press from later readers.
    bool _pIsJustPressedUp() const { return _isPressedUp && !_wasPressedUp; }
    bool _pIsJustPressedDown() const { return _isPressedDown && !_wasPressedDown; }
    bool _pIsJustPressedLeft() const { return _isPressedLeft && !_wasPressedLeft; }
    bool _pIsJustPressedRight() const { return _isPressedRight && !_wasPressedRight; }
    bool _pIsJustReleasedUp() const { return !_isPressedUp && _wasPressedUp; }
    bool _pIsJustReleasedDown() const { return !_isPressedDown && _wasPressedDown; }
    bool _pIsJustReleasedLeft() const { return !_isPressedLeft && _wasPressedLeft; }
    bool _pIsJustReleasedRight() const { return !_isPressedRight && _wasPressedRight; }

    platform::Event<>& _pOnJustPressedUp() { return _onJustPressedUp; }
    platform::Event<>& _pOnJustPressedDown() { return _onJustPressedDown; }
    platform::Event<>& _pOnJustPressedLeft() { return _onJustPressedLeft; }
    platform::Event<>& _pOnJustPressedRight() { return _onJustPressedRight; }
    platform::Event<>& _pOnJustReleasedUp() { return _onJustReleasedUp; }
    platform::Event<>& _pOnJustReleasedDown() { return _onJustReleasedDown; }
    platform::Event<>& _pOnJustReleasedLeft() { return _onJustReleasedLeft; }
    platform::Event<>& _pOnJustReleasedRight() { return _onJustReleasedRight; }

private:
    std::string _horzAxis;
    std::string _vertAxis;
    float _pressValueThreshold;
    // Both sets start released, so a direction already held at the first OnUpdate counts as just
    // pressed.
    bool _isPressedUp = false, _isPressedDown = false, _isPressedLeft = false,
         _isPressedRight = false;
    bool _wasPressedUp = false, _wasPressedDown = false, _wasPressedLeft = false,
         _wasPressedRight = false;
    platform::Event<> _onJustPressedUp, _onJustPressedDown, _onJustPressedLeft, _onJustPressedRight;
    platform::Event<> _onJustReleasedUp, _onJustReleasedDown, _onJustReleasedLeft,
        _onJustReleasedRight;
};
