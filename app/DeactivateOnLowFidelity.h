#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// On creation, on low fidelity, disables the listed components, or with none listed
// deactivates its own object.
class DeactivateOnLowFidelity : public platform::Behaviour {
public:
    static constexpr const char* LOG_TAG = "[DeactivateOnLowFidelity] ";

    DeactivateOnLowFidelity() = default;

    std::vector<platform::Ref<platform::Component>> _components;

    void CheckDeactivate();
    void DoDeactivate();

protected:
    void Awake() override { CheckDeactivate(); }
};
