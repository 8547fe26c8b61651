#pragma once

#include "platform/core/Assets.h"
#include "platform/core/FieldValue.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"
#include "platform/render/Texture.h"

namespace platform {

// A region of a texture with a border for nine-slicing. A resource file makes one:
//   {"type": "Sprite", "fields": {"_texture": "Textures/Panel", "_border": [8, 8, 8, 8]}}
// The region is in texture pixels from the bottom left; none (zero size) is the whole
// texture. The border is left, bottom, right, top, in pixels.
class Sprite final : public DataAsset {
public:
    Sprite() = default;
    // A sprite owned by the running world.
    static Sprite* Create(Texture2D* texture, const Rect& rect = Rect(),
                          float pixelsPerUnit = 100.0f, const Vector4& border = Vector4());

    Texture2D* texture() const { return _texture.get(); }
    Rect rect() const;
    Vector4 border() const { return _border; }
    float pixelsPerUnit() const { return _pixelsPerUnit > 0.0f ? _pixelsPerUnit : 100.0f; }
    // The region as texture coordinates, 0..1.
    Rect uvRect() const;

    Ref<Texture2D> _texture;
    Rect _rect;
    Vector4 _border;
    float _pixelsPerUnit = 100.0f;
};

// "_sprite": "Sprites/Panel" loads a sprite asset, or makes a whole-texture sprite of the
// PNG texture of that name.
template <>
struct FieldCodec<Ref<Sprite>> {
    static FieldValue Encode(const Ref<Sprite>& v);
    static bool Decode(const FieldValue& f, Ref<Sprite>& out);
};

}  // namespace platform
