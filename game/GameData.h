#pragma once

#include "platform/core/Assets.h"

// Start money, gems and a purchase interval of an older design; nothing loads or reads it.
class GameData : public platform::DataAsset {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[GameData] ";

    double _startMoney = 0.0;
    double _startGems = 0.0;
    float _chunkBuyInterval = 0.0f;

    double _pStartMoney() const { return _startMoney; }
    double _pStartGems() const { return _startGems; }
    float _pChunkBuyInterval() const { return _chunkBuyInterval; }
};
