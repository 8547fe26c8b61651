/*
 * Gives the mask's object a rectangle when it wakes, if it has none, and finds that rectangle
 * again through the object's UiParts.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiParts.h"

namespace platform {

void RectMask2D::Awake() {
    RectTransform::Ensure(gameObject());
}

RectTransform* RectMask2D::rectTransform() const {
    return UiParts::Of(gameObject()).rect;
}

VEMLAK_REGISTER_TYPE(RectMask2D, "RectMask2D", "platform.RectMask2D") {
    type.Base<Behaviour>().Field("_softness", &RectMask2D::_softness);
}

}  // namespace platform
