#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Shows its objects one at a time in a loop, each for `_delay` seconds of scaled time and
// then to the end of that frame. It starts again from the first on every enable.
class ObjectSequence : public platform::Behaviour {
public:
    ObjectSequence() = default;

    std::vector<platform::Ref<platform::GameObject>> _objects;
    float _delay = 0.3f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Routine Run();
};
