/*
 * Holds a number and shows its place in a range by moving the anchors of a fill and a handle. A
 * press or drag becomes a fraction along the slider and then a value. Pointer input and the
 * setters all go through Set, which adjusts and stores the value, updates the visuals and only
 * then notifies, so listeners see the new state.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The value may have been written straight to the field, so it is adjusted and shown here
    // without telling listeners.
    Set(_value, false);
}

float Slider::Clamp(float v) const {
    // Min and Max sort the ends first, so a range given as 10 to 0 clamps like 0 to 10.
    v = Mathf::Clamp(v, Mathf::Min(_minValue, _maxValue), Mathf::Max(_minValue, _maxValue));
    if (_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float clamped = Clamp(v);
    const bool changed = clamped != _value;
    _value = clamped;
    // Runs even when the value is unchanged, because the range may not be: with value 5, raising
    // the maximum from 10 to 20 moves the handle from 0.5 to 0.25 without an event.
    UpdateVisuals();
    if (!changed || !notify) return;
    Ref<Slider> self(this);
    onValueChanged_.Invoke(_value);
    // A listener may have destroyed the slider, so the reference is tested before its members are
    // used again.
    if (self) InvokePersistentCalls(_onValueChanged, this);
}

void Slider::value(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(_minValue, _maxValue)) return 0.0f;
    return Mathf::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::normalizedValue(float v) {
    // Whole numbers snap on this path too: in a range of 0 to 4, 0.6 gives 2.4, which is stored as
    // 2 and shown at 0.5.
    value(Mathf::Lerp(_minValue, _maxValue, v));
}

void Slider::minValue(float v) {
    _minValue = v;
    Set(_value, true);
}

void Slider::maxValue(float v) {
    _maxValue = v;
    Set(_value, true);
}

void Slider::wholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool vertical =
        _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    const bool reversed =
        _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = _fillRect.get()) {
        Vector2 lo = Vector2::zero(), hi = Vector2::one();
        if (reversed)
            lo[axis] = 1.0f - n;
        else
            hi[axis] = n;
        fill->anchorMin(lo);
        fill->anchorMax(hi);
    }
    if (RectTransform* handle = _handleRect.get()) {
        Vector2 lo = Vector2::zero(), hi = Vector2::one();
        // Equal anchors pin the handle to one point along the axis, while it still spans the area
        // across it.
        lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
        handle->anchorMin(lo);
        handle->anchorMax(hi);
    }
}

void Slider::FollowPointer(const PointerEventData& eventData) {
    // Along the rectangle the handle or fill moves in, else the slider's own.
    RectTransform* area = nullptr;
    // Anchors are fractions of the parent's rectangle, so the pointer is measured along the parent
    // to match them.
    if (RectTransform* h = _handleRect.get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = _fillRect.get()) area = f->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            area, eventData.position, eventData.pressEventCamera(), local))
        return;
    const Rect r = area->rect();
    const bool vertical =
        _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    const bool reversed =
        _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    float n = vertical ? Mathf::InverseLerp(r.yMin(), r.yMax(), local.y)
                       : Mathf::InverseLerp(r.xMin(), r.xMax(), local.x);
    // With an area from -100 to 100, local x 50 gives 0.75. Right to left makes that 0.25, and
    // UpdateVisuals flips it back to 0.75 for the anchors.
    if (reversed) n = 1.0f - n;
    normalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    // The base class records the press even when the control is not interactable, so that is
    // checked here before the value moves.
    if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    FollowPointer(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Without the threshold the value follows the pointer from its first movement.
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    FollowPointer(eventData);
}

VEMLAK_REGISTER_TYPE(Slider, "Slider", "platform.Slider") {
    type.Base<Selectable>()
        .Field("_fillRect", &Slider::_fillRect)
        .Field("_handleRect", &Slider::_handleRect)
        .Field("_direction", &Slider::_direction)
        .Field("_minValue", &Slider::_minValue)
        .Field("_maxValue", &Slider::_maxValue)
        .Field("_wholeNumbers", &Slider::_wholeNumbers)
        .Field("_value", &Slider::_value)
        .Field("_onValueChanged", &Slider::_onValueChanged);
}

}  // namespace platform
