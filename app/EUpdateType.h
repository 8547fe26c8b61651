#pragma once

#include <array>

#include "platform/core/EnumTable.h"

// When a component does its per-step work.
enum class EUpdateType {
    UPDATE = 0,        // every frame, frame time
    FIXED_UPDATE = 1,  // every physics step, step time
    LATE_UPDATE = 2,   // after every frame, frame time
    MANUAL = 3,        // never by itself
};

template <>
struct platform::EnumTable<EUpdateType> {
    static constexpr std::array<EnumEntry<EUpdateType>, 4> entries{
        {{EUpdateType::UPDATE, "UPDATE"},
         {EUpdateType::FIXED_UPDATE, "FIXED_UPDATE"},
         {EUpdateType::LATE_UPDATE, "LATE_UPDATE"},
         {EUpdateType::MANUAL, "MANUAL"}}};
};
