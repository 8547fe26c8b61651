#pragma once

#include <memory>

#include "app/AnalogButtonCore.h"
#include "app/AnalogButtonParams.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

// A UI control's press turned into a value that rises and falls along designer curves.
// OnPressed and OnReleased are bound to the control's press and release in scene data. In
// toggle mode a press flips the state and releases do nothing. While the opposite button
// is held and this one is not, this one starts again from fully up every frame.
class AnalogButton : public platform::Behaviour {
public:
    AnalogButton() = default;

    // Designer-set.
    AnalogButtonParams _params;
    platform::Ref<AnalogButton> _oppositeButton;
    bool _isToggle = false;

    void OnPressed();
    void OnReleased();
    float _pValue() const { return _core ? _core->_pValue() : 0.0f; }
    bool _pButtonDown() const { return _buttonDown; }
    const AnalogButtonCore* _pCore() const { return _core.get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::unique_ptr<AnalogButtonCore> _core;
    bool _buttonDown = false;
};
