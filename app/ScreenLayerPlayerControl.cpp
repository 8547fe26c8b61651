/*
 * Keeps the drag as state that other code reads through pointerVector(): a press stores the start
 * point, each drag event measures afresh from it, and a release clears the vector but leaves the
 * start. A press alone does not change the vector.
 */
#include "app/ScreenLayerPlayerControl.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/PointerEventData.h"

void ScreenLayerPlayerControl::OnPointerDown(platform::PointerEventData& eventData) {
    _pointerStart = eventData.position;
}

void ScreenLayerPlayerControl::OnPointerDrag(platform::PointerEventData& eventData) {
    const platform::Vector2 drag = eventData.position - _pointerStart;
    // As length times direction, so no drag stays exactly zero.
    const float length = drag.magnitude();
    _pointerVector = length > 0.0f ? drag.normalized() * length : platform::Vector2::zero();
}

void ScreenLayerPlayerControl::OnPointerUp(platform::PointerEventData& /*eventData*/) {
    _pointerVector = platform::Vector2::zero();
}

VEMLAK_REGISTER_TYPE(ScreenLayerPlayerControl, "ScreenLayerPlayerControl",
                     "ScreenLayerPlayerControl") {
    type.Base<ScreenBase>();
}
