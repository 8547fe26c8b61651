#pragma once

#include "app/AnalogButtonParams.h"

// The analog button's value: a time 0..1 that rises while held and falls while released,
// read through the curve of the current state (so the value jumps on release).
class AnalogButtonCore {
public:
    AnalogButtonCore() = default;

    void SetParams(const AnalogButtonParams& newParams) { _params.CopyFrom(newParams); }
    void SetFullyUp() {
        _buttonDown = false;
        _currTime = 0.0f;
    }
    // A time of 0 or less jumps straight to the end.
    void Update(bool buttonDown, float dt);

    float _pValue() const;
    float _pTime() const { return _currTime; }
    bool _pButtonDown() const { return _buttonDown; }

private:
    AnalogButtonParams _params;
    bool _buttonDown = false;
    float _currTime = 0.0f;
};
