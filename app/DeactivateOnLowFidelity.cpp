/*
 * Checks the fidelity once, as the component wakes, and on low fidelity switches off its targets;
 * nothing here turns them on again if the fidelity changes later.
 */
#include "app/DeactivateOnLowFidelity.h"

#include "app/FidelityFacade.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

void DeactivateOnLowFidelity::CheckDeactivate() {
    if (FidelityFacade::IsLowFidelityNow()) DoDeactivate();
}

void DeactivateOnLowFidelity::DoDeactivate() {
    // The list's length decides, not what is left in it: entries whose component is gone still
    // count, and the object then stays active.
    if (_components.empty()) {
        gameObject()->SetActive(false);
        return;
    }
    // Only behaviours can be switched off; components without the switch stay.
    for (const auto& component : _components)
        if (auto* behaviour = dynamic_cast<platform::Behaviour*>(component.get()))
            behaviour->enabled(false);
}

VEMLAK_REGISTER_TYPE(DeactivateOnLowFidelity, "DeactivateOnLowFidelity",
                     "DeactivateOnLowFidelity") {
    type.Base<platform::Behaviour>().Field("_components", &DeactivateOnLowFidelity::_components);
}
