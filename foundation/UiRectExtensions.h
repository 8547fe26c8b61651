#pragma once

namespace platform {
class RectTransform;
}

// Edge setters of UI rectangles: each moves one edge through its offset from the anchors,
// keeping the other component of that offset.
class UiRectExtensions {
public:
    static void SetLeft(platform::RectTransform* rt, float left);
    static void SetRight(platform::RectTransform* rt, float right);
    static void SetTop(platform::RectTransform* rt, float top);
    static void SetBottom(platform::RectTransform* rt, float bottom);
};
