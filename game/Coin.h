#pragma once

#include "game/SpinningPickup.h"

// A pooled coin: it jumps out next to the nearest open tile (or _direction grid cells away),
// and adds _multiplier coins when collected.
class Coin : public SpinningPickup {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[Coin] ";

    // Designer-set.
    int _multiplier = 1;
    platform::Vector3 _direction;

    // Process-wide: coin pickup effects now playing.
    static int& _currentCoinFXCount();

    void Collect() override;
    void CoinFXFinished();

protected:
    const char* MarkerName() const override { return "Coin Position Marker"; }
    bool TryGetTarget(platform::Vector3& target) const override;
};
