#pragma once

#include "app/SingletonScreen.h"
#include "platform/core/Ref.h"

namespace platform {
class CanvasGroup;
}

// A full-screen black overlay shown as a popup over everything. The game turns it black
// before a stage change and fades it out when the HUD comes back; while it goes black the
// joystick stops moving the player. Every operation first stops the fade that runs, without
// finishing it, so the last call decides what the overlay does. Without its canvas group
// every operation does nothing.
class ScreenOverlayFadeToBlack : public SingletonScreen<ScreenOverlayFadeToBlack> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenOverlayFadeToBlack] ";
    static constexpr float FADE_SECONDS = 1.0f;

    ScreenOverlayFadeToBlack() = default;

    // Designer-set: the black overlay's group. It should not block rays, so that a
    // transparent overlay left open leaves the HUD its input.
    platform::Ref<platform::CanvasGroup> _canvasGroup;

    // Black at once; the movement input stops.
    void SetBlack();
    // From black to clear over a second; then the movement input comes back and the
    // overlay's flow ends.
    void FadeIn();
    // From clear to black over a second; the movement input stops and the overlay stays.
    void FadeOut();
    // Opens a closed overlay transparent; fades a black one out and ends its flow.
    void CreateFadeInIfNeeded();

private:
    void ShowAsPopup();
    void StopFade();
};
