/*
 * Picks between two scene objects once, when the component awakes: CheckSwap asks the facade, and
 * only on low fidelity does DoSwap hide one object and show the other.
 */
#include "app/SwapObjectOnLowFidelity.h"

#include "app/FidelityFacade.h"
#include "platform/core/TypeRegistry.h"

void SwapObjectOnLowFidelity::CheckSwap() {
    if (FidelityFacade::IsLowFidelityNow()) DoSwap();
}

void SwapObjectOnLowFidelity::DoSwap() {
    // Either reference may be unset; the other object is still switched.
    if (platform::GameObject* original = originalObject.get()) original->SetActive(false);
    if (platform::GameObject* lowFi = lowFiObject.get()) lowFi->SetActive(true);
}

VEMLAK_REGISTER_TYPE(SwapObjectOnLowFidelity, "SwapObjectOnLowFidelity",
                     "SwapObjectOnLowFidelity") {
    type.Base<platform::Behaviour>()
        .Field("originalObject", &SwapObjectOnLowFidelity::originalObject)
        .Field("lowFiObject", &SwapObjectOnLowFidelity::lowFiObject);
}
