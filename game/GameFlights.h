#pragma once

#include <functional>

#include "platform/math/Vector3.h"

// The game's icon flights over the screen-effects layer. No gain or landing is ever lost:
// when no flight can start (no effects layer, no free icon, the layer gone before it showed)
// or a flight is recalled before it lands, the landing runs at once, told that the icon did
// not fly, so it skips its visuals and keeps its balance change. Each landing runs once.
class GameFlights {
public:
    // The effects layer's icon kinds and flight directions, by number.
    enum class EIcon { WOOD = 0, HAY = 1, MEAT = 2, ROCK = 3, COIN = 4 };
    enum class EAction { WORLD_TO_UI = 0, UI_TO_WORLD = 1, UI_TO_UI = 2 };
    // `flown` is false for a landing run at once.
    using DOnLanded = std::function<void(bool flown)>;

    static void Fly(const platform::Vector3& fromPos, const platform::Vector3& toPos,
                    float initialUpVelocity, float initialUpDuration, float speed, float delay,
                    EIcon icon, EAction action, DOnLanded onLanded);
    // Returns every icon in the air to its pool; their landings run at once, without
    // visuals. Flights still waiting for the layer to show are left to fly.
    static void RecallAllIcons();
};
