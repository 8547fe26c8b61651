#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

// Eases its local scale towards one target scale after another, switching every `_time`
// seconds and starting again after the last.
class Scaler : public platform::Behaviour {
public:
    static constexpr const char* LOG_TAG = "[Scaler] ";

    Scaler() = default;

    std::vector<platform::Vector3> _scales;
    float _time = 0.5f;   // seconds per scale
    float _power = 4.0f;  // approach rate
    int _index = 0;
    float _timeElapsed = 0.0f;

protected:
    void Update() override;

private:
    bool _hasWarnedEmpty = false;
};
