/*
 * Supplies what drawable UI components share: access to their rectangle, the search for their
 * canvas and a plain rectangle hit test that derived classes can override.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UiParts.h"

namespace platform {

void Graphic::Awake() {
    RectTransform::Ensure(gameObject());
}

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

// Starts at the graphic's own object and passes over disabled canvases, so a graphic under a
// disabled nested canvas gets the enabled one further up. Null when there is none.
Canvas* Graphic::canvas() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (Canvas* canvas = UiParts::Of(t->gameObject()).canvas;
            canvas && canvas->isActiveAndEnabled())
            return canvas;
    return nullptr;
}

bool Graphic::Raycast(const Vector2& screenPoint, const Camera* eventCamera) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint,
                                                              eventCamera);
}

VEMLAK_REGISTER_TYPE(Graphic, "Graphic", "platform.Graphic") {
    type.Base<Behaviour>()
        .Field("_color", &Graphic::_color)
        .Field("_raycastTarget", &Graphic::_raycastTarget)
        .Field("_material", &Graphic::_material);
}

}  // namespace platform
