#pragma once

#include <array>

#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"

namespace platform {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace platform

// Scroll-view helpers: bounds of one rectangle in another's space, and centring a child.
class UIExtensions {
public:
    // The bounds of source's world corners in target's space; zero bounds without source.
    static platform::Bounds TransformBoundsTo(const platform::RectTransform* source,
                                              const platform::Transform* target);
    // distance over (content size - viewport size) along axis (0 horizontal, 1 vertical).
    static float NormalizeScrollDistance(const platform::ScrollRect* scrollRect, int axis,
                                         float distance);
    // Scrolls so that target's centre comes to the viewport's centre, as far as the range
    // allows.
    static void ScrollToCenterVertical(platform::ScrollRect* scrollRect,
                                       const platform::RectTransform* target);
    static void ScrollToCenterHorizontal(platform::ScrollRect* scrollRect,
                                         const platform::RectTransform* target);

private:
    // Shared scratch for TransformBoundsTo (main thread only).
    static std::array<platform::Vector3, 4>& corners();
};
