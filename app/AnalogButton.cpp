/*
 * Feeds press state and frame time into an AnalogButtonCore, which Awake creates and Start gives
 * its parameters.
 */
#include "app/AnalogButton.h"

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

void AnalogButton::Awake() {
    _core = std::make_unique<AnalogButtonCore>();
}

void AnalogButton::Start() {
    // The core keeps its own copy, so later edits to _params do not reach it.
    _core->SetParams(_params);
}

void AnalogButton::OnPressed() {
    _buttonDown = _isToggle ? !_buttonDown : true;
    // Zero elapsed time switches the curve at once and leaves the movement to the frame update.
    if (_core) _core->Update(_buttonDown, 0.0f);
}

void AnalogButton::OnReleased() {
    if (_isToggle) return;
    _buttonDown = false;
    if (_core) _core->Update(false, 0.0f);
}

void AnalogButton::Update() {
    AnalogButton* opposite = _oppositeButton.get();
    // Done before the update, which then holds the time at 0.
    if (opposite && opposite->_buttonDown && !_buttonDown) _core->SetFullyUp();
    _core->Update(_buttonDown, platform::Time::deltaTime());
}

VEMLAK_REGISTER_TYPE(AnalogButton, "AnalogButton", "AnalogButton") {
    type.Base<platform::Behaviour>()
        .Field("_params", &AnalogButton::_params)
        .Field("_oppositeButton", &AnalogButton::_oppositeButton)
        .Field("_isToggle", &AnalogButton::_isToggle)
        .Method("OnPressed", &AnalogButton::OnPressed)
        .Method("OnReleased", &AnalogButton::OnReleased);
}
