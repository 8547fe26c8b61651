/*
 * Answers what minimum, preferred and flexible size an object asks for on one axis, 0 being width
 * and 1 height. Each question falls through the sources in turn: an active layout element's value
 * if it is not negative, then an active layout group, then a default. Only the preferred size goes
 * on to look at the graphics.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiParts.h"

namespace platform {
namespace {

// A disabled element counts as absent, so its sizes and its ignore flag stop applying together.
const LayoutElement* ElementIn(const UiParts& parts) {
    const LayoutElement* e = parts.element;
    return e && e->isActiveAndEnabled() ? e : nullptr;
}

const LayoutGroup* GroupIn(const UiParts& parts) {
    const LayoutGroup* g = parts.layout;
    return g && g->isActiveAndEnabled() ? g : nullptr;
}

// Graphics give no minimum, so an object with nothing but an image or text can be squeezed to 0.
float MinIn(const UiParts& parts, int axis) {
    if (const LayoutElement* e = ElementIn(parts)) {
        const float v = axis == 0 ? e->_minWidth : e->_minHeight;
        if (v >= 0.0f) return v;
    }
    if (const LayoutGroup* g = GroupIn(parts)) return g->minSize(axis);
    return 0.0f;
}

}  // namespace

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    if (!rect) return false;
    const LayoutElement* e = ElementIn(rect->parts());
    return e && e->_ignoreLayout;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return rect ? MinIn(rect->parts(), axis) : 0.0f;
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    if (!rect) return 0.0f;
    const UiParts& parts = rect->parts();
    const float min = MinIn(parts, axis);
    if (const LayoutElement* e = ElementIn(parts)) {
        const float v = axis == 0 ? e->_preferredWidth : e->_preferredHeight;
        // The minimum is a floor for every source: a minimum of 50 with a preferred 30 gives 50.
        // Layout groups rely on preferred never being below the minimum when they interpolate
        // between the two.
        if (v >= 0.0f) return Mathf::Max(min, v);
    }
    if (const LayoutGroup* g = GroupIn(parts)) return Mathf::Max(min, g->preferredSize(axis));
    float best = 0.0f;
    // Graphics share one rectangle, so the largest wish counts, not the sum.
    for (const Graphic* g : parts.graphics)
        if (g->isActiveAndEnabled())
            best = Mathf::Max(best, axis == 0 ? g->preferredWidth() : g->preferredHeight());
    return Mathf::Max(min, best);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    if (!rect) return 0.0f;
    const UiParts& parts = rect->parts();
    if (const LayoutElement* e = ElementIn(parts)) {
        const float v = axis == 0 ? e->_flexibleWidth : e->_flexibleHeight;
        // 0 is a real answer here and stops the search: it keeps the object from growing even if
        // its own layout group could.
        if (v >= 0.0f) return v;
    }
    if (const LayoutGroup* g = GroupIn(parts)) return g->flexibleSize(axis);
    return 0.0f;
}

VEMLAK_REGISTER_TYPE(LayoutElement, "LayoutElement", "platform.LayoutElement") {
    type.Base<Behaviour>()
        .Field("_ignoreLayout", &LayoutElement::_ignoreLayout)
        .Field("_minWidth", &LayoutElement::_minWidth)
        .Field("_minHeight", &LayoutElement::_minHeight)
        .Field("_preferredWidth", &LayoutElement::_preferredWidth)
        .Field("_preferredHeight", &LayoutElement::_preferredHeight)
        .Field("_flexibleWidth", &LayoutElement::_flexibleWidth)
        .Field("_flexibleHeight", &LayoutElement::_flexibleHeight);
}

}  // namespace platform
