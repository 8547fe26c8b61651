/*
 * Writes edge insets into offsetMin and offsetMax, reading the current value first so that the
 * other axis survives.
 */
#include "foundation/UiRectExtensions.h"

#include "platform/ui/RectTransform.h"

void UiRectExtensions::SetLeft(platform::RectTransform* rt, float left) {
    rt->offsetMin({left, rt->offsetMin().y});
}

void UiRectExtensions::SetRight(platform::RectTransform* rt, float right) {
    // Negated, so a positive inset moves the edge inwards: 10 stores x = -10.
    rt->offsetMax({-right, rt->offsetMax().y});
}

void UiRectExtensions::SetTop(platform::RectTransform* rt, float top) {
    rt->offsetMax({rt->offsetMax().x, -top});
}

void UiRectExtensions::SetBottom(platform::RectTransform* rt, float bottom) {
    rt->offsetMin({rt->offsetMin().x, bottom});
}
