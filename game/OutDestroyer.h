#pragma once

#include "platform/core/Behaviour.h"

// Removes an object that fell out of the world (below a height of -200).
class OutDestroyer : public platform::Behaviour {
protected:
    void Update() override;
};
