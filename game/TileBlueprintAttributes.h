#pragma once

#include <memory>
#include <string>

#include "platform/core/FieldRecord.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

// A blueprint tile's description. No blueprint exists in this game; tiles and the
// spawner's blueprint entries carry the record for their shape.
struct TileBlueprintAttributes {
    std::string _workbenchName;
    int _workbenchCost = 0;
    platform::Ref<platform::Sprite> _workbenchIcon;

    static const platform::FieldRecord<TileBlueprintAttributes>& RecordFields();
};
