#include "game/GameFlights.h"

void GameFlights::Fly(const platform::Vector3& /*fromPos*/, const platform::Vector3& /*toPos*/,
                      float /*initialUpVelocity*/, float /*initialUpDuration*/, float /*speed*/,
                      float /*delay*/, EIcon /*icon*/, EAction /*action*/, DOnLanded onLanded) {
    // Without the screen-effects layer nothing can fly.
    if (onLanded) onLanded(false);
}

void GameFlights::RecallAllIcons() {}
