#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"

// Gives a world-space canvas the main camera as its event camera, on creation.
class WorldSpaceUI : public platform::Behaviour {
public:
    WorldSpaceUI() = default;

    platform::Ref<platform::Canvas> _canvas;

protected:
    void Awake() override;
};
