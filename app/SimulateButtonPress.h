#pragma once

namespace platform {
class Button;
}

// Presses UI buttons from code: by raising the click directly, or by a synthetic tap at
// the button's centre through the event system's OverridableInput.
class SimulateButtonPress {
public:
    static constexpr const char* LOG_TAG = "[SimulateButtonPress] ";

    // The button's click event, as a click would raise it (also when not interactable).
    static void SimulateButtonPressSuccess(platform::Button* button);
    // One touch at the button's centre: it begins on the event system's first touch query
    // and ends on the second, which taps whatever lies there; the real input is back after.
    static void SimulateButtonPressAttempt(platform::Button* button);
};
