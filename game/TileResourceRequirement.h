#pragma once

#include <memory>
#include <vector>

#include "game/GlobalDefines.h"
#include "platform/core/FieldRecord.h"

// One price entry of a tile: a resource type (COIN is paid from the coin balance) and the
// amount still to pay, which can fall below zero when the last payment overshoots.
// Shared by reference: a tile and its entry in the save record hold the same records.
struct TileResourceRequirement {
    GlobalDefines::EResourceType _resourceType = GlobalDefines::EResourceType::WOOD;
    int _amount = 0;

    static const platform::FieldRecord<TileResourceRequirement>& RecordFields();
};

// A tile's price list; entries may be none ("nothing to pay"). The list object itself is
// shared between the tile and the save record until the record's list is rebuilt.
using TileResourceRequirements =
    std::shared_ptr<std::vector<std::shared_ptr<TileResourceRequirement>>>;
