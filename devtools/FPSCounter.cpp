/*
 * Shows, about once a second, how many frames went by.
 */
#include "devtools/FPSCounter.h"

#include <string>

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(FPSCounter, "FPSCounter", "FPSCounter") {
    type.Base<platform::Behaviour>()
        .Field("text", &FPSCounter::text)
        .Field("framesCount", &FPSCounter::framesCount)
        .Field("timer", &FPSCounter::timer);
}

void FPSCounter::Update() {
    // With frames of 0.25 s, four bring the timer to 1.0; the fifth shows 4 and is itself counted
    // as the first of the next round.
    if (timer < 1.0f) {
        ++framesCount;
        timer += platform::Time::deltaTime();
        return;
    }
    if (platform::Text* shown = text.get()) shown->text(std::to_string(framesCount));
    framesCount = 1;
    timer = platform::Time::deltaTime();
}
