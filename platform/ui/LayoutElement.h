#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

class RectTransform;

// Sizes a layout group reads for its object instead of what the content says; a value
// below 0 is left to the content. With ignoreLayout the groups leave the object alone.
class LayoutElement final : public Behaviour {
public:
    LayoutElement() = default;

    bool _ignoreLayout = false;
    float _minWidth = -1.0f;
    float _minHeight = -1.0f;
    float _preferredWidth = -1.0f;
    float _preferredHeight = -1.0f;
    float _flexibleWidth = -1.0f;
    float _flexibleHeight = -1.0f;
};

// The sizes layout reads from an object: its layout element, else its layout group's
// totals, else the largest preferred size of its graphics.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace platform
