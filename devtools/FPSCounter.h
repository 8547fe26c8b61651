#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

// Counts frames until their times add up to a second, then shows the count in its text
// and starts counting again from this frame.
class FPSCounter : public platform::Behaviour {
public:
    platform::Ref<platform::Text> text;
    int framesCount = 0;
    float timer = 0.0f;

protected:
    void Update() override;
};
