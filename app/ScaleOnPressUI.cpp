/*
 * Remembers the object's scale at Start and, on an accepted click, plays a two-step scale sequence
 * around it.
 */
#include "app/ScaleOnPressUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"

void ScaleOnPressUI::Start() {
    // Taken once, so a click during a bounce cannot make a half-shrunk scale the new base.
    _baseScale = transform()->localScale();
}

void ScaleOnPressUI::OnPointerClick(platform::PointerEventData& eventData) {
    ButtonUI::OnPointerClick(eventData);
    const auto* button = gameObject()->GetComponent<platform::Button>();
    // The base class has already handled the click here; only its pointer-down handling and the
    // bounce are skipped.
    if (button && !button->interactable()) return;
    ButtonUI::OnPointerDown(eventData);
    platform::Transform* t = transform();
    platform::SequencePtr bounce = platform::Tweens::NewSequence();
    // Both targets are absolute: a base of 2 with _scale 0.9 goes to 1.8, then back to 2.
    bounce->Append(platform::TransformTweens::Scale(t, _baseScale * _scale, 0.1f));
    bounce->Append(platform::TransformTweens::Scale(t, _baseScale, 0.1f));
}

VEMLAK_REGISTER_TYPE(ScaleOnPressUI, "ScaleOnPressUI", "ScaleOnPressUI") {
    type.Base<ButtonUI>().Field("_scale", &ScaleOnPressUI::_scale);
}
