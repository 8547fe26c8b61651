#pragma once

#include "foundation/ZarvikSceneSingleton.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"

// Fades the on-screen joystick's layer; a scene singleton, so the game can show and hide
// the joystick from anywhere. Hidden from its first frame.
class JoystickFader : public ZarvikSceneSingleton<JoystickFader> {
public:
    JoystickFader() = default;

    platform::Ref<platform::CanvasGroup> _canvasGroup;

    void Fade(float finalAlpha, float duration, bool isInteractable);

protected:
    void Start() override { Fade(0.0f, 0.0f, false); }
};
