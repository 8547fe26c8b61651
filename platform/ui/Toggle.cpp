#include "platform/ui/Toggle.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = _graphic.get()) g->enabled(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    _isOn = value;
    ShowGraphic();
}

void Toggle::isOn(bool value) {
    if (value == _isOn) return;
    SetIsOnWithoutNotify(value);
    Ref<Toggle> self(this);
    onValueChanged_.Invoke(value);
    if (self) InvokePersistentCalls(_onValueChanged, this);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    isOn(!_isOn);
}

VEMLAK_REGISTER_TYPE(Toggle, "Toggle", "platform.Toggle") {
    type.Base<Selectable>()
        .Field("_isOn", &Toggle::_isOn)
        .Field("_graphic", &Toggle::_graphic)
        .Field("_onValueChanged", &Toggle::_onValueChanged);
}

}  // namespace platform
