/*
 * Moves a content rectangle under a viewport in answer to dragging, the wheel, inertia and
 * normalised positions set by code. Both rectangles are compared in the viewport's local space,
 * and Offset turns that comparison into the correction that dragging, the wheel and LateUpdate
 * share. These paths end in SetContentPosition, which holds disabled axes still and raises the
 * change event through Notify. OnBeginDrag must come before OnDrag, as it records the start
 * points; LateUpdate samples the content's speed during the drag and uses it afterwards to glide.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {
namespace {

// Past the end, a drag moves the content less and less: never more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
    // Negated so that NaN is turned away along with zero and negative sizes, before the division
    // below.
    if (!(viewSize > 0.0f)) return 0.0f;
    // With a view of 100, an overshoot of 100 gives (1 - 1 / 1.55) * 100, about 35.5, and one of
    // 200 gives about 52.4.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

}  // namespace

void ScrollRect::content(RectTransform* value) {
    _content = Ref<RectTransform>(value);
}

RectTransform* ScrollRect::viewport() const {
    return _viewport ? _viewport.get() : GetComponent<RectTransform>();
}

void ScrollRect::viewport(RectTransform* value) {
    _viewport = Ref<RectTransform>(value);
}

ScrollRect::Bounds2 ScrollRect::ViewBounds() const {
    const RectTransform* v = viewport();
    if (!v) return {};
    const Rect r = v->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds2 ScrollRect::ContentBounds() const {
    const RectTransform* v = viewport();
    const RectTransform* c = _content.get();
    if (!v || !c) return {};
    // The content's corners in the viewport's space.
    Bounds2 b{Vector2(Mathf::Infinity, Mathf::Infinity),
              Vector2(Mathf::NegativeInfinity, Mathf::NegativeInfinity)};
    for (const Vector3& corner : c->GetWorldCorners()) {
        const Vector3 p = v->transform()->InverseTransformPoint(corner);
        b.min = Vector2::Min(b.min, Vector2(p.x, p.y));
        b.max = Vector2::Max(b.max, Vector2(p.x, p.y));
    }
    // Content smaller than the view counts as the view's size, grown about its pivot.
    const Bounds2 view = ViewBounds();
    const Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // With a view 100 high, content 40 high and pivot y 1, the excess of 60 all goes below, so
        // Offset holds the content against the top of the view. Pivot 0.5 would add 30 on each
        // side.
        const float excess = view.size()[axis] - b.size()[axis];
        if (excess > 0.0f) {
            b.min[axis] -= excess * pivot[axis];
            b.max[axis] += excess * (1.0f - pivot[axis]);
        }
    }
    return b;
}

Vector2 ScrollRect::Offset(const Vector2& delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted) return offset;
    const Bounds2 view = ViewBounds(), content = ContentBounds();
    const bool axes[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        const float min = content.min[axis] + delta[axis];
        const float max = content.max[axis] + delta[axis];
        // The 0.001 slack keeps rounding errors from counting as an overshoot. If the view spans 0
        // to 100 and the content would span 20 to 320, the offset is -20.
        if (min > view.min[axis] + 0.001f)
            offset[axis] = view.min[axis] - min;
        else if (max < view.max[axis] - 0.001f)
            offset[axis] = view.max[axis] - max;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = _content.get();
    if (!c) return;
    const Vector2 now = c->anchoredPosition();
    if (!_horizontal) position.x = now.x;
    if (!_vertical) position.y = now.y;
    if (position == now) return;
    c->anchoredPosition(position);
    Notify();
}

void ScrollRect::Notify() {
    const Vector2 n = normalizedPosition();
    if (n == lastNotified_) return;
    // Stored before the call, so a listener that moves the content again is compared with this
    // value and not with the one before it.
    lastNotified_ = n;
    onValueChanged_.Invoke(n);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Stops a glide as soon as a drag becomes possible, even if none follows.
    velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
    RectTransform* v = viewport();
    if (!v || !_content) return;
    // From where the press began, so the content moves by the whole distance dragged.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            v, eventData.pressPosition, eventData.pressEventCamera(), pointerStart_))
        return;
    // OnDrag works from both start points each time instead of adding up steps, so the rubber
    // band's give does not pile up.
    contentStart_ = _content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left ||
        !isActiveAndEnabled())
        return;
    RectTransform* v = viewport();
    Vector2 local;
    if (!v || !_content ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(
            v, eventData.position, eventData.pressEventCamera(), local))
        return;
    Vector2 position = contentStart_ + (local - pointerStart_);
    // Offset expects a move from where the content is now, not from where the drag started.
    const Vector2 offset = Offset(position - _content->anchoredPosition());
    position += offset;
    // The full correction is already in, so elastic mode takes part of it back. Dragged 100 past
    // the end of a view of 100, the content ends up about 35.5 past it, while clamped mode stops
    // at the edge.
    if (_movementType == MovementType::Elastic) {
        const Vector2 view = ViewBounds().size();
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // The velocity is kept, because LateUpdate needs it for the glide.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !_content) return;
    Vector2 delta = eventData.scrollDelta;
    // The wheel scrolls vertically; a horizontal-only view takes it sideways.
    delta.y = -delta.y;
    // On a horizontal-only view a wheel step of (0, 1) becomes (-1, -1) here, and
    // SetContentPosition then drops the y part.
    if (!_vertical && _horizontal && std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    if (!_horizontal && _vertical && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    Vector2 position = _content->anchoredPosition() + delta * _scrollSensitivity;
    // Only clamped mode corrects at once; in elastic mode the wheel may overshoot and LateUpdate
    // springs the content back.
    if (_movementType == MovementType::Clamped)
        position += Offset(position - _content->anchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::zero();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = _content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = Offset(Vector2::zero());
    // An offset alone is enough to get in, so content left out of range with no velocity, for
    // example after the view was resized, is still brought back.
    if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (_movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis],
                                                   speed, _elasticity, Mathf::Infinity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                velocity_[axis] = speed;
            } else if (_inertia) {
                // The power makes the slowing independent of the frame rate: at a rate of 0.135, a
                // velocity of 1000 is down to 135 after one second. Below 1 it is set to zero, as
                // it would otherwise only creep towards it.
                velocity_[axis] *= std::pow(_decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (_movementType == MovementType::Clamped) {
            // Reaching an end stops the glide on that axis alone; the other one keeps its
            // velocity.
            const Vector2 back = Offset(position - c->anchoredPosition());
            position += back;
            for (int axis = 0; axis < 2; ++axis)
                if (back[axis] != 0.0f) velocity_[axis] = 0.0f;
        }
        SetContentPosition(position);
    }
    if (dragging_ && _inertia && dt > 0.0f) {
        const Vector2 moved = (c->anchoredPosition() - previousPosition_) / dt;
        // Blending keeps one uneven frame from deciding the glide. At dt 0.02 a fifth of the
        // difference is taken in, so from 0 a measured speed of 500 gives 100.
        velocity_ = Vector2::Lerp(velocity_, moved, dt * 10.0f);
    }
    // Recorded outside drags as well, so that a new drag does not measure from where the last one
    // ended.
    previousPosition_ = c->anchoredPosition();
}

Vector2 ScrollRect::normalizedPosition() const {
    const Bounds2 view = ViewBounds(), content = ContentBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float range = content.size()[axis] - view.size()[axis];
        if (range <= 0.0f) {
            // There is nothing to scroll, so only the ends are reported: 1 when the content's low
            // edge lies below the view's, otherwise 0.
            out[axis] = view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
            continue;
        }
        out[axis] = (view.min[axis] - content.min[axis]) / range;
    }
    return out;
}

void ScrollRect::normalizedPosition(const Vector2& value) {
    RectTransform* c = _content.get();
    if (!c) return;
    const Bounds2 view = ViewBounds(), content = ContentBounds();
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float range = content.size()[axis] - view.size()[axis];
        if (range <= 0.0f) continue;
        // Inverts the getter: with a view from 0 to 100, content 300 wide and value 0.25, the
        // range is 200 and the content's low edge belongs at -50.
        const float wantedMin = view.min[axis] - value[axis] * range;
        position[axis] += wantedMin - content.min[axis];
    }
    velocity_ = Vector2::zero();
    SetContentPosition(position);
}

void ScrollRect::horizontalNormalizedPosition(float value) {
    // The setter takes both axes, so the other one is read back and passed on; the velocity is
    // cleared on both.
    normalizedPosition(Vector2(value, normalizedPosition().y));
}

void ScrollRect::verticalNormalizedPosition(float value) {
    normalizedPosition(Vector2(normalizedPosition().x, value));
}

VEMLAK_REGISTER_TYPE(ScrollRect, "ScrollRect", "platform.ScrollRect") {
    type.Base<Behaviour>()
        .Field("_content", &ScrollRect::_content)
        .Field("_viewport", &ScrollRect::_viewport)
        .Field("_horizontal", &ScrollRect::_horizontal)
        .Field("_vertical", &ScrollRect::_vertical)
        .Field("_movementType", &ScrollRect::_movementType)
        .Field("_elasticity", &ScrollRect::_elasticity)
        .Field("_inertia", &ScrollRect::_inertia)
        .Field("_decelerationRate", &ScrollRect::_decelerationRate)
        .Field("_scrollSensitivity", &ScrollRect::_scrollSensitivity);
}

}  // namespace platform
