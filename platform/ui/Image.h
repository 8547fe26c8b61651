#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform {

// A sprite (or a plain colour without one) in its rectangle: stretched (simple), nine-sliced
// by the sprite's border (sliced), or partly filled: horizontally, vertically or radially
// by the fill amount from the fill origin.
class Image final : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
    // 2 top, 3 left.
    Image() = default;

    Sprite* sprite() const { return _sprite.get(); }
    void sprite(Sprite* value) { _sprite = Ref<Sprite>(value); }
    Type type() const { return _type; }
    void type(Type value) { _type = value; }
    float fillAmount() const { return _fillAmount; }
    void fillAmount(float value) {
        _fillAmount = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    }
    FillMethod fillMethod() const { return _fillMethod; }
    void fillMethod(FillMethod value) { _fillMethod = value; }

    Texture* mainTexture() const override;
    void PopulateMesh(UIGeometry& out, const Rect& rect, const Color& multiplier) override;
    // The sprite's size in canvas units.
    float preferredWidth() const override;
    float preferredHeight() const override;

    Ref<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _fillCenter = true;
    bool _preserveAspect = false;
    float _pixelsPerUnitMultiplier = 1.0f;

private:
    void Sliced(UIGeometry& out, const Rect& rect, const Rect& uv, const Color& color);
    void Filled(UIGeometry& out, const Rect& rect, const Rect& uv, const Color& color);
    void Radial(UIGeometry& out, const Rect& rect, const Rect& uv, const Color& color);
};

}  // namespace platform
