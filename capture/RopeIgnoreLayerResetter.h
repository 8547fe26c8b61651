#pragma once

#include "platform/core/Behaviour.h"

// Puts its object on the layer that ray casts ignore, at its first frame.
class RopeIgnoreLayerResetter : public platform::Behaviour {
public:
    static constexpr int IGNORE_RAYCAST_LAYER = 2;

protected:
    void Start() override;
};
