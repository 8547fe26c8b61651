#pragma once

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace platform {

// A texture as it is (a render target too), through a rectangle of texture coordinates.
class RawImage final : public Graphic {
public:
    RawImage() = default;

    Texture* texture() const { return texture_ ? texture_.get() : _texture.get(); }
    void texture(Texture* value) { texture_ = Ref<Texture>(value); }
    Rect uvRect() const { return _uvRect; }
    void uvRect(const Rect& value) { _uvRect = value; }

    Texture* mainTexture() const override { return texture(); }
    void PopulateMesh(UIGeometry& out, const Rect& rect, const Color& multiplier) override;
    float preferredWidth() const override;
    float preferredHeight() const override;

    Ref<Texture2D> _texture;  // from scene files; code may set any texture
    Rect _uvRect{0, 0, 1, 1};

private:
    Ref<Texture> texture_;
};

}  // namespace platform
