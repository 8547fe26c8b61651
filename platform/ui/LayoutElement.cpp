#include "platform/ui/LayoutElement.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

const LayoutElement* ElementOf(const RectTransform* rect) {
    auto* e = rect ? rect->GetComponent<LayoutElement>() : nullptr;
    return e && e->isActiveAndEnabled() ? e : nullptr;
}

const LayoutGroup* GroupOf(const RectTransform* rect) {
    auto* g = rect ? rect->GetComponent<LayoutGroup>() : nullptr;
    return g && g->isActiveAndEnabled() ? g : nullptr;
}

float GraphicsPreferred(const RectTransform* rect, int axis) {
    float best = 0.0f;
    for (const Graphic* g : rect->GetComponents<Graphic>())
        if (g->isActiveAndEnabled())
            best = Mathf::Max(best, axis == 0 ? g->preferredWidth() : g->preferredHeight());
    return best;
}

}  // namespace

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    const LayoutElement* e = ElementOf(rect);
    return e && e->_ignoreLayout;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    if (!rect) return 0.0f;
    if (const LayoutElement* e = ElementOf(rect)) {
        const float v = axis == 0 ? e->_minWidth : e->_minHeight;
        if (v >= 0.0f) return v;
    }
    if (const LayoutGroup* g = GroupOf(rect)) return g->minSize(axis);
    return 0.0f;
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    if (!rect) return 0.0f;
    const float min = GetMinSize(rect, axis);
    if (const LayoutElement* e = ElementOf(rect)) {
        const float v = axis == 0 ? e->_preferredWidth : e->_preferredHeight;
        if (v >= 0.0f) return Mathf::Max(min, v);
    }
    if (const LayoutGroup* g = GroupOf(rect)) return Mathf::Max(min, g->preferredSize(axis));
    return Mathf::Max(min, GraphicsPreferred(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    if (!rect) return 0.0f;
    if (const LayoutElement* e = ElementOf(rect)) {
        const float v = axis == 0 ? e->_flexibleWidth : e->_flexibleHeight;
        if (v >= 0.0f) return v;
    }
    if (const LayoutGroup* g = GroupOf(rect)) return g->flexibleSize(axis);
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
