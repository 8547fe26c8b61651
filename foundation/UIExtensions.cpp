/*
 * Scrolls a view so that a chosen child sits in the middle. The centring methods measure the child
 * in the viewport's local space with TransformBoundsTo, turn the gap between the centres into a
 * fraction of the scroll range with NormalizeScrollDistance, and subtract it from the current
 * normalised position. The corner scratch array is shared between calls, but bounds are returned
 * by value, so a later measurement leaves earlier ones intact.
 */
#include "foundation/UIExtensions.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

std::array<platform::Vector3, 4>& UIExtensions::corners() {
    static std::array<platform::Vector3, 4> scratch;
    return scratch;
}

platform::Bounds UIExtensions::TransformBoundsTo(const platform::RectTransform* source,
                                                 const platform::Transform* target) {
    if (!source) return platform::Bounds();
    std::array<platform::Vector3, 4>& c = corners();
    c = source->GetWorldCorners();
    // Seeding from the first corner rather than from zero keeps the target's origin out of the box
    // unless the corners span it.
    platform::Vector3 min = target->InverseTransformPoint(c[0]), max = min;
    for (const platform::Vector3& world : c) {
        const platform::Vector3 local = target->InverseTransformPoint(world);
        min = platform::Vector3::Min(min, local);
        max = platform::Vector3::Max(max, local);
    }
    platform::Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

float UIExtensions::NormalizeScrollDistance(const platform::ScrollRect* scrollRect, int axis,
                                            float distance) {
    const platform::RectTransform* viewport = scrollRect->viewport();
    const platform::Vector2 viewSize = viewport->rect().size();
    const platform::Vector3 contentSize =
        TransformBoundsTo(scrollRect->content(), viewport->transform()).size();
    const float content = axis == 0 ? contentSize.x : contentSize.y;
    const float view = axis == 0 ? viewSize.x : viewSize.y;
    // With content 300, view 100 and distance 50 this gives 50 / 200 = 0.25.
    return distance / (content - view);
}

void UIExtensions::ScrollToCenterVertical(platform::ScrollRect* scrollRect,
                                          const platform::RectTransform* target) {
    const platform::RectTransform* viewport = scrollRect->viewport();
    const platform::Bounds b = TransformBoundsTo(target, viewport->transform());
    const float centre = viewport->rect().center().y;
    // With the viewport centre at 0, the target's at -50 and a range of 200, the step is 50 / 200,
    // so position 1 becomes 0.75.
    const float moved = scrollRect->verticalNormalizedPosition() -
                        NormalizeScrollDistance(scrollRect, 1, centre - b.center().y);
    // Content no larger than the view has no range to scroll in (0 / 0).
    if (std::isnan(moved)) return;
    scrollRect->verticalNormalizedPosition(std::clamp(moved, 0.0f, 1.0f));
}

void UIExtensions::ScrollToCenterHorizontal(platform::ScrollRect* scrollRect,
                                            const platform::RectTransform* target) {
    const platform::RectTransform* viewport = scrollRect->viewport();
    const platform::Bounds b = TransformBoundsTo(target, viewport->transform());
    const float centre = viewport->rect().center().x;
    const float moved = scrollRect->horizontalNormalizedPosition() -
                        NormalizeScrollDistance(scrollRect, 0, centre - b.center().x);
    // Content no larger than the view has no range to scroll in (0 / 0).
    if (std::isnan(moved)) return;
    // Clamping handles targets too near an end to be centred, but NaN would pass through
    // std::clamp, hence the return above.
    scrollRect->horizontalNormalizedPosition(std::clamp(moved, 0.0f, 1.0f));
}
