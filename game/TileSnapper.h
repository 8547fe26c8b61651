#pragma once

#include "platform/core/Behaviour.h"

// Puts its object on the 7-unit grid; nothing calls it.
class TileSnapper : public platform::Behaviour {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[TileSnapper] ";

    // (7n, 0, 7m), n and m rounded with halves to even.
    void SnapToGrid();
};
