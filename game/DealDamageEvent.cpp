/*
 * Plays a one-shot attack sound at this object's transform and changes no health; without a
 * SoundFacade it does nothing. The method is registered by name.
 */
#include "game/DealDamageEvent.h"

#include "app/SoundFacade.h"
#include "platform/core/TypeRegistry.h"

void DealDamageEvent::DealDamage() {
    if (SoundFacade* sound = SoundFacade::_pInstance())
        sound->PlayOneShotSFX("EagleAttack", transform(), 0.0f, nullptr, std::nullopt,
                              "SoundSpawnBehaviourBase");
}

VEMLAK_REGISTER_TYPE(DealDamageEvent, "DealDamageEvent", "DealDamageEvent") {
    type.Base<platform::Behaviour>().Method("DealDamage", &DealDamageEvent::DealDamage);
}
