#pragma once

#include <string>

#include "platform/core/Behaviour.h"

// Drives the screens demonstration scene: once the main screen shows it carries the effects
// layer, at one frame a few coins fly from the pay button to the coin counter, and at a later
// frame the fade overlay goes black.
class ScreensDemoDriver : public platform::Behaviour {
public:
    static constexpr const char* LOG_TAG = "[ScreensDemo] ";

    ScreensDemoDriver() = default;

    // Designer-set.
    std::string _mainScreenName = "ScreenMain";
    std::string _flightFromName = "PayButton";
    std::string _flightToName = "CoinCounter";
    int _flightFrame = 60;
    int _flightCount = 3;
    float _flightSpacing = 0.2f;
    float _flightSpeed = 1.0f;
    int _fadeOutFrame = 120;

    int _pLandings() const { return _landings; }

protected:
    void Update() override;

private:
    void StartFlights();
    void OnLanded();

    bool _layerAdded = false;
    bool _flightsStarted = false;
    bool _fadeStarted = false;
    int _landings = 0;
};
