#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"

// Fades a UI layer in or out and makes it clickable or not; hidden from its first frame.
class HueFader : public platform::Behaviour {
public:
    HueFader() = default;

    platform::Ref<platform::CanvasGroup> _canvasGroup;

    void Fade(float finalAlpha, float duration, bool isInteractable);
    void FadeOut() { Fade(0.0f, 0.25f, false); }

protected:
    void Start() override { Fade(0.0f, 0.0f, false); }
};
