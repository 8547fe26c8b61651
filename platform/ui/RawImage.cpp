/*
 * Draws the part of a texture chosen by `_uvRect` as one quad over the graphic's rectangle, and
 * reports that part's size in texels as the preferred size.
 */
#include "platform/ui/RawImage.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIGeometry.h"

namespace platform {

void RawImage::PopulateMesh(UIGeometry& out, const Rect& rect, const Color& multiplier) {
    out.SetTexture(texture());
    out.AddQuad(rect.xMin(), rect.yMin(), rect.xMax(), rect.yMax(), _uvRect.xMin(), _uvRect.yMin(),
                _uvRect.xMax(), _uvRect.yMax(), _color * multiplier);
}

float RawImage::preferredWidth() const {
    Texture* t = texture();
    // A texture 256 wide with a `_uvRect` 0.5 wide prefers 128.
    return t ? static_cast<float>(t->width()) * _uvRect.width() : 0.0f;
}

float RawImage::preferredHeight() const {
    Texture* t = texture();
    return t ? static_cast<float>(t->height()) * _uvRect.height() : 0.0f;
}

VEMLAK_REGISTER_TYPE(RawImage, "RawImage", "platform.RawImage") {
    // A texture set by code lives in `texture_`, which is not registered here.
    type.Base<Graphic>()
        .Field("_texture", &RawImage::_texture)
        .Field("_uvRect", &RawImage::_uvRect);
}

}  // namespace platform
