/*
 * Connects the object's input on Awake, in the order component, event system, source.
 */
#include "app/OverridableInputModule.h"

#include "app/OverridableInput.h"
#include "foundation/ExtensionsEnsureComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/EventSystem.h"

void OverridableInputModule::Awake() {
    // Added without looking for an existing one, while the event system is reused if present. It
    // must exist before the source that is built from it.
    auto* input = gameObject()->AddComponent<OverridableInput>();
    auto* eventSystem = Extensions::EnsureComponent<platform::EventSystem>(gameObject());
    eventSystem->SetInputSource(input->MakePointerSource());
}

VEMLAK_REGISTER_TYPE(OverridableInputModule, "OverridableInputModule", "OverridableInputModule") {
    type.Base<platform::Behaviour>();
}
