#include "app/UpdateForwarder.h"

#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(UpdateForwarder, "UpdateForwarder", "UpdateForwarder") {
    type.Base<platform::Behaviour>();
}

void UpdateForwarder::Awake() {
    DontDestroyOnLoad(this);
}

void UpdateForwarder::Update() {
    if (!OnUpdateFunction) return;
    // A copy: the function may replace itself or destroy this component.
    DUpdateFunction function = OnUpdateFunction;
    function();
}
