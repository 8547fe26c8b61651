#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

// One option of a blueprint spawner's choice; no behaviour of its own.
class TileSpawnerOption : public platform::Behaviour {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[TileSpawnerOption] ";

    platform::Ref<platform::Image> _spawnerIconImg;
    platform::Ref<platform::Button> _spawnerButton;
};
