/*
 * Answers a left click on an interactable button, raising code handlers before the scene's calls.
 */
#include "platform/ui/Button.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // A handler may destroy this button; self is tested before members are used again.
    Ref<Button> self(this);
    onClick_.Invoke();
    if (self) InvokePersistentCalls(_onClick, this);
}

VEMLAK_REGISTER_TYPE(Button, "Button", "platform.Button") {
    type.Base<Selectable>().Field("_onClick", &Button::_onClick);
}

}  // namespace platform
