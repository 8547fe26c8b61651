/*
 * Defines the kinds of tutorial hint as fixed 32-bit numbers and gives each a printable name.
 */
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/EnumTable.h"

// Carries the kind of tutorial hint an object belongs to; no behaviour of its own.
class FtueStageModifier : public platform::Behaviour {
public:
    enum class EFtueStageType : std::int32_t {
        NONE = 0,
        STATION = 1,
        RESOURCE = 2,
        TILES = 3,
        WHEEL = 4
    };

    static constexpr const char* DEBUG_LOG_PREFIX = "[FtueStageModifier] ";
};

// Pairs each enumerator with its text. A new kind needs an entry here and a larger array size;
// with a size of five, a sixth entry does not compile.
template <>
struct platform::EnumTable<FtueStageModifier::EFtueStageType> {
    using E = FtueStageModifier::EFtueStageType;
    static constexpr std::array<EnumEntry<E>, 5> entries{{{E::NONE, "NONE"},
                                                          {E::STATION, "STATION"},
                                                          {E::RESOURCE, "RESOURCE"},
                                                          {E::TILES, "TILES"},
                                                          {E::WHEEL, "WHEEL"}}};
};
