/*
 * Registers the option component with its icon and button as named fields, and adds no logic.
 */
#include "game/TileSpawnerOption.h"

#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(TileSpawnerOption, "TileSpawnerOption", "TileSpawnerOption") {
    type.Base<platform::Behaviour>()
        .Field("_spawnerIconImg", &TileSpawnerOption::_spawnerIconImg)
        .Field("_spawnerButton", &TileSpawnerOption::_spawnerButton);
}
