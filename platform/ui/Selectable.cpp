/*
 * Works out one of four states from the interactable flag, the canvas groups and the pointer, and
 * fades the target graphic's tint to that state's colour. The pointer handlers set flags and call
 * ApplyTint, which picks the target and starts a fade; Update then moves the fade along. Update
 * also calls ApplyTint itself, so changes that come without an event, such as the interactable
 * flag, show up too.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

void Selectable::Awake() {
    if (!_targetGraphic) _targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    // Must be instant: OnDisable turns the graphic white but leaves to_ as it was, so a fading
    // call could find its target equal to to_ and leave the graphic white.
    ApplyTint(true);
}

void Selectable::OnDisable() {
    hovered_ = pressed_ = false;
    if (Graphic* g = _targetGraphic.get()) g->tint(Color::white());
}

void Selectable::targetGraphic(Graphic* value) {
    _targetGraphic = Ref<Graphic>(value);
    ApplyTint(true);
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::InteractableAt(gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order ranks the states. A press outranks hovering, so the control stays pressed while
    // the pointer is dragged off it with the button held.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::TintFor(SelectionState state) const {
    Color c = _normalColor;
    switch (state) {
        case SelectionState::Highlighted:
            c = _highlightedColor;
            break;
        case SelectionState::Pressed:
            c = _pressedColor;
            break;
        case SelectionState::Disabled:
            c = _disabledColor;
            break;
        case SelectionState::Normal:
            break;
    }
    return c * _colorMultiplier;
}

void Selectable::ApplyTint(bool instant) {
    Graphic* g = _targetGraphic.get();
    if (!g || _transition != Transition::ColorTint) return;
    const Color target = TintFor(currentSelectionState());
    if (instant || _fadeDuration <= 0.0f) {
        g->tint(target);
        to_ = target;
        fading_ = false;
        return;
    }
    // Update comes here every frame; without this return the fade would start again each time and
    // never end.
    if (target == to_) return;
    // Starting from the tint on show avoids a jump when a new state interrupts a fade halfway.
    from_ = g->tint();
    to_ = target;
    fade_ = 0.0f;
    fading_ = true;
}

void Selectable::Update() {
    ApplyTint(false);
    Graphic* g = _targetGraphic.get();
    if (!fading_ || !g) return;
    fade_ += Time::unscaledDeltaTime();
    const float t = _fadeDuration > 0.0f ? fade_ / _fadeDuration : 1.0f;
    g->tint(Color::Lerp(from_, to_, t));
    if (t >= 1.0f) fading_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyTint(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyTint(false);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    pressed_ = true;
    ApplyTint(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    pressed_ = false;
    ApplyTint(false);
}

// Hover, press and fade progress are running state and are not listed, only the settings.
VEMLAK_REGISTER_TYPE(Selectable, "Selectable", "platform.Selectable") {
    type.Base<Behaviour>()
        .Field("_interactable", &Selectable::_interactable)
        .Field("_transition", &Selectable::_transition)
        .Field("_targetGraphic", &Selectable::_targetGraphic)
        .Field("_normalColor", &Selectable::_normalColor)
        .Field("_highlightedColor", &Selectable::_highlightedColor)
        .Field("_pressedColor", &Selectable::_pressedColor)
        .Field("_disabledColor", &Selectable::_disabledColor)
        .Field("_colorMultiplier", &Selectable::_colorMultiplier)
        .Field("_fadeDuration", &Selectable::_fadeDuration);
}

}  // namespace platform
