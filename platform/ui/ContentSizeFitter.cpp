/*
 * Fits a rectangle to its content along one axis at a time, by asking LayoutUtility for the
 * minimum or preferred size and writing the matching size delta.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiParts.h"

namespace platform {

void ContentSizeFitter::SetLayout(int axis) {
    const FitMode mode = axis == 0 ? _horizontalFit : _verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rt = UiParts::Of(gameObject()).rect;
    if (!rt) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    // Size with the anchors it has: a stretched axis keeps the parent's share.
    const float parent = rt->parentRect() ? rt->parentRect()->rect().size()[axis] : 0.0f;
    rt->anchoredPosition();
    // The size delta is what comes on top of the anchors' share of the parent: for a size of 120
    // in a parent of 200 with anchors at 0 and 0.5, it is 120 - 100 = 20. Without a parent
    // rectangle the share is 0 and the delta is the size itself.
    rt->_sizeDelta[axis] = size - parent * (rt->_anchorMax[axis] - rt->_anchorMin[axis]);
}

VEMLAK_REGISTER_TYPE(ContentSizeFitter, "ContentSizeFitter", "platform.ContentSizeFitter") {
    type.Base<Behaviour>()
        .Field("_horizontalFit", &ContentSizeFitter::_horizontalFit)
        .Field("_verticalFit", &ContentSizeFitter::_verticalFit);
}

}  // namespace platform
