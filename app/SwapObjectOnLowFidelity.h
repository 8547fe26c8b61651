#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// On creation, on low fidelity, shows the low-fidelity object in place of the original.
class SwapObjectOnLowFidelity : public platform::Behaviour {
public:
    // The same tag as the deactivation component's.
    static constexpr const char* LOG_TAG = "[DeactivateOnLowFidelity] ";

    SwapObjectOnLowFidelity() = default;

    platform::Ref<platform::GameObject> originalObject;
    platform::Ref<platform::GameObject> lowFiObject;

    void CheckSwap();
    void DoSwap();

protected:
    void Awake() override { CheckSwap(); }
};
