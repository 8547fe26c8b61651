/*
 * Hands each fade of the layer to FadeCanvasGroup with the held canvas group, and registers
 * FadeOut so it can be found by name.
 */
#include "app/HueFader.h"

#include "app/CanvasGroupFade.h"
#include "platform/core/TypeRegistry.h"

void HueFader::Fade(float finalAlpha, float duration, bool isInteractable) {
    FadeCanvasGroup(_canvasGroup.get(), finalAlpha, duration, isInteractable);
}

VEMLAK_REGISTER_TYPE(HueFader, "HueFader", "HueFader") {
    type.Base<platform::Behaviour>()
        .Field("_canvasGroup", &HueFader::_canvasGroup)
        .Method("FadeOut", &HueFader::FadeOut);
}
