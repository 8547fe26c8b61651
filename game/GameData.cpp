/*
 * Registers the data asset and binds its three values to their members by name.
 */
#include "game/GameData.h"

#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(GameData, "GameData", "GameData") {
    type.Base<platform::DataAsset>()
        .Field("_startMoney", &GameData::_startMoney)
        .Field("_startGems", &GameData::_startGems)
        .Field("_chunkBuyInterval", &GameData::_chunkBuyInterval);
}
