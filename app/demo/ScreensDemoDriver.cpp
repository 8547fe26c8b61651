/*
 * Plays a scripted demonstration by checking its conditions every frame and firing three steps
 * once each: attach the effects layer to the main screen, launch the coin flights, start the fade.
 * A flag per step keeps it from running again. The flights wait for the layer, while the fade
 * depends only on its frame and its overlay. Each flight reports back through a callback that
 * counts landings.
 */
#include "app/demo/ScreensDemoDriver.h"

#include <string>

#include "app/ScreenFacade.h"
#include "app/ScreenLayerEffects.h"
#include "app/ScreenOverlayFadeToBlack.h"
#include "foundation/Facades.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

void ScreensDemoDriver::Update() {
    ScreenFacade* facade = Facades<ScreenFacade>::Instance().get();
    ScreenBase* main = facade ? facade->FindScreen(_mainScreenName) : nullptr;
    ScreenLayerEffects* effects = ScreenLayerEffects::_pInstance();
    // Tried again each frame until the screen and the effects both exist and the screen is
    // showing.
    if (!_layerAdded && main && effects && main->_pIsShowing()) {
        // As the game's HUD does: the effects show and exit with the main screen.
        main->AddLayer(effects);
        _layerAdded = true;
    }
    const int frame = platform::Time::frameCount();
    // The test is >=, not ==, because the layer may come late: with _flightFrame 60 and the layer
    // added at frame 75, the flights start at 75, in the same Update.
    if (!_flightsStarted && _layerAdded && frame >= _flightFrame) StartFlights();
    if (!_fadeStarted && frame >= _fadeOutFrame) {
        if (ScreenOverlayFadeToBlack* overlay = ScreenOverlayFadeToBlack::_pInstance()) {
            // Set only once an overlay is found, so a missing one is looked for again next frame.
            _fadeStarted = true;
            platform::Debug::Log(std::string(LOG_TAG) + "FadeOut at frame " +
                                 std::to_string(frame));
            overlay->FadeOut();
        }
    }
}

void ScreensDemoDriver::StartFlights() {
    // Set before the lookups, so a failed lookup logs one error instead of one per frame.
    _flightsStarted = true;
    platform::GameObject* from = platform::GameObject::Find(_flightFromName);
    platform::GameObject* to = platform::GameObject::Find(_flightToName);
    ScreenLayerEffects* effects = ScreenLayerEffects::_pInstance();
    if (!from || !to || !effects) {
        platform::Debug::LogError(std::string(LOG_TAG) + "StartFlights: '" + _flightFromName +
                                  "' or '" + _flightToName + "' not found");
        return;
    }
    // A landing after the driver is gone counts nowhere.
    platform::Ref<ScreensDemoDriver> self(this);
    // Flight i is given i times the spacing: 0, 0.2 and 0.4 with the default three flights. A
    // count of zero starts none.
    for (int i = 0; i < _flightCount; ++i) {
        // Coins from a point of the screen: a rise of 0.25 with no time for it, so none.
        effects->StartMover(from->transform()->position(), to->transform()->position(), 0.25f, 0.0f,
                            _flightSpeed, _flightSpacing * static_cast<float>(i),
                            ScreenLayerEffects::EMoverType::COIN,
                            ScreenLayerEffects::EMoverAction::UI_TO_UI, [self] {
                                if (self) self->OnLanded();
                            });
    }
}

void ScreensDemoDriver::OnLanded() {
    // Equality after the increment logs the line once, at the last expected landing.
    if (++_landings == _flightCount)
        platform::Debug::Log(std::string(LOG_TAG) + std::to_string(_landings) + " coins landed");
}

VEMLAK_REGISTER_TYPE(ScreensDemoDriver, "ScreensDemoDriver", "ScreensDemoDriver") {
    type.Base<platform::Behaviour>()
        .Field("_mainScreenName", &ScreensDemoDriver::_mainScreenName)
        .Field("_flightFromName", &ScreensDemoDriver::_flightFromName)
        .Field("_flightToName", &ScreensDemoDriver::_flightToName)
        .Field("_flightFrame", &ScreensDemoDriver::_flightFrame)
        .Field("_flightCount", &ScreensDemoDriver::_flightCount)
        .Field("_flightSpacing", &ScreensDemoDriver::_flightSpacing)
        .Field("_flightSpeed", &ScreensDemoDriver::_flightSpeed)
        .Field("_fadeOutFrame", &ScreensDemoDriver::_fadeOutFrame);
}
