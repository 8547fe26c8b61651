/*
 * Drives one canvas group's alpha with tweens and opens the overlay as a popup when it is not
 * showing yet. The names follow the game picture and not the overlay: FadeIn takes the black away,
 * FadeOut brings it. What FadeIn does at its end hangs on the fade's completion, so a fade that
 * StopFade kills neither ends the flow nor gives movement back.
 */
#include "app/ScreenOverlayFadeToBlack.h"

#include "app/GameManagerLink.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UITweens.h"

void ScreenOverlayFadeToBlack::ShowAsPopup() {
    if (!_pIsShowing()) ShowPopupOverlay(this, nullptr, nullptr);
}

void ScreenOverlayFadeToBlack::StopFade() {
    platform::Tweens::Kill(_canvasGroup.get(), false);
}

void ScreenOverlayFadeToBlack::SetBlack() {
    platform::CanvasGroup* group = _canvasGroup.get();
    if (!group) return;
    StopFade();
    GameManagerLink::inputMoveFrac(0.0f);
    ShowAsPopup();
    group->alpha(1.0f);
}

void ScreenOverlayFadeToBlack::FadeIn() {
    platform::CanvasGroup* group = _canvasGroup.get();
    if (!group) return;
    StopFade();
    ShowAsPopup();
    group->alpha(1.0f);
    platform::UITweens::Fade(group, 0.0f, FADE_SECONDS)->OnComplete([this] {
        GameManagerLink::inputMoveFrac(1.0f);
        EndFlow(nullptr);
    });
}

void ScreenOverlayFadeToBlack::FadeOut() {
    platform::CanvasGroup* group = _canvasGroup.get();
    if (!group) return;
    StopFade();
    ShowAsPopup();
    GameManagerLink::inputMoveFrac(0.0f);
    group->alpha(0.0f);
    platform::UITweens::Fade(group, 1.0f, FADE_SECONDS);
}

void ScreenOverlayFadeToBlack::CreateFadeInIfNeeded() {
    platform::CanvasGroup* group = _canvasGroup.get();
    if (!group) return;
    if (!_pIsShowing()) {
        group->alpha(0.0f);
        ShowAsPopup();
    }
    // An overlay just opened above, or one partly faded, returns here before StopFade, so a
    // running fade goes on.
    if (group->alpha() < 1.0f) return;
    StopFade();
    platform::UITweens::Fade(group, 0.0f, FADE_SECONDS)->OnComplete([this] { EndFlow(nullptr); });
}

VEMLAK_REGISTER_TYPE(ScreenOverlayFadeToBlack, "ScreenOverlayFadeToBlack",
                     "ScreenOverlayFadeToBlack") {
    type.Base<ScreenBase>().Field("_canvasGroup", &ScreenOverlayFadeToBlack::_canvasGroup);
}
