/*
 * Picks a sound group from a running step count and a random number, plays it at the model's
 * transform and keeps the time since the last step.
 */
#include "game/FootstepsEvent.h"

#include "app/SoundFacade.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

// Step 5 with 0.7 gives grass right and step 6 grass left, while 5 with 0.5 and any multiple of
// four stay plain.
const char* FootstepsEvent::StepGroup(unsigned int stepCount, float random) {
    if (stepCount % 4 != 0 && random >= 0.618f)
        return stepCount % 2 == 1 ? "FootstepsGrassRight" : "FootstepsGrassLeft";
    return "Footsteps";
}

void FootstepsEvent::Update() {
    _footStepInterval += platform::Time::deltaTime();
}

void FootstepsEvent::Footstep() {
    const char* group = "Footsteps";
    if (_stepCount % 4 != 0) group = StepGroup(_stepCount, platform::Random::value());
    if (SoundFacade* sound = SoundFacade::_pInstance())
        sound->PlayOneShotSFX(group, transform(), 0.0f, nullptr, std::nullopt,
                              "SoundSpawnBehaviourBase");
    _footStepInterval = 0.0f;
    ++_stepCount;
}

VEMLAK_REGISTER_TYPE(FootstepsEvent, "FootstepsEvent", "FootstepsEvent") {
    type.Base<platform::Behaviour>().Method("Footstep", &FootstepsEvent::Footstep);
}
