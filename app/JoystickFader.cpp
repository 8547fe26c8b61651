/*
 * Passes fade requests on to FadeCanvasGroup for the held canvas group; Start takes the same path,
 * with zero alpha and zero duration.
 */
#include "app/JoystickFader.h"

#include "app/CanvasGroupFade.h"
#include "platform/core/TypeRegistry.h"

void JoystickFader::Fade(float finalAlpha, float duration, bool isInteractable) {
    FadeCanvasGroup(_canvasGroup.get(), finalAlpha, duration, isInteractable);
}

VEMLAK_REGISTER_TYPE(JoystickFader, "JoystickFader", "JoystickFader") {
    type.Base<platform::Behaviour>();
    DescribeSceneSingletonFields<JoystickFader>(type);
    type.Field("_canvasGroup", &JoystickFader::_canvasGroup);
}
