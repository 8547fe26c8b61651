/*
 * Describes a piece of a texture, gives its area in pixels and in texture coordinates, and
 * converts sprite references to and from field values. A field value may be empty, an object
 * reference or a string to load by, and a string that yields no sprite is tried as a texture.
 */
#include "platform/ui/Sprite.h"

#include <map>
#include <memory>
#include <string>

#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace platform {

Sprite* Sprite::Create(Texture2D* texture, const Rect& rect, float pixelsPerUnit,
                       const Vector4& border) {
    auto sprite = std::make_unique<Sprite>();
    sprite->_texture = Ref<Texture2D>(texture);
    sprite->_rect = rect;
    sprite->_pixelsPerUnit = pixelsPerUnit;
    sprite->_border = border;
    if (texture) sprite->name(texture->name());
    // The world takes over ownership, so callers must not delete the pointer they get.
    return static_cast<Sprite*>(World::Current().AdoptAsset(std::move(sprite)));
}

Rect Sprite::rect() const {
    // A rectangle without a positive width and height stands for the whole texture.
    if (_rect.width() > 0.0f && _rect.height() > 0.0f) return _rect;
    Texture2D* t = _texture.get();
    return t ? Rect(0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())) : Rect();
}

Rect Sprite::uvRect() const {
    Texture2D* t = _texture.get();
    if (!t || t->width() <= 0 || t->height() <= 0) return Rect(0, 0, 1, 1);
    const Rect r = rect();
    const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    // On a 256 by 64 texture, a rectangle of 64 by 32 at (64, 0) becomes (0.25, 0, 0.25, 0.5).
    return Rect(r.x() / w, r.y() / h, r.width() / w, r.height() / h);
}

FieldValue FieldCodec<Ref<Sprite>>::Encode(const Ref<Sprite>& v) {
    return v ? FieldValue(Ref<Object>(v.get())) : FieldValue();
}

bool FieldCodec<Ref<Sprite>>::Decode(const FieldValue& f, Ref<Sprite>& out) {
    if (f.isNone()) return out.reset(), true;
    if (auto* s = std::get_if<std::string>(&f.value)) {
        out = Resources::Load<Sprite>(*s);
        if (!out) {
            // A plain texture stands for a sprite of all of it, made once per texture.
            static std::map<std::string, Ref<Sprite>> made;
            // Taken by reference so that the map entry is filled in place; one left empty by a
            // failed load is tried again next time.
            Ref<Sprite>& cached = made[*s];
            if (!cached)
                if (Texture2D* t = Texture2D::Load(*s)) cached = Ref<Sprite>(Sprite::Create(t));
            out = cached;
        }
        return out.alive();
    }
    if (const Ref<Object>* r = f.ref()) {
        out = Ref<Sprite>(dynamic_cast<Sprite*>(r->get()));
        return true;
    }
    return false;
}

VEMLAK_REGISTER_TYPE(Sprite, "Sprite", "platform.Sprite") {
    type.Field("_texture", &Sprite::_texture)
        .Field("_rect", &Sprite::_rect)
        .Field("_border", &Sprite::_border)
        .Field("_pixelsPerUnit", &Sprite::_pixelsPerUnit);
}

}  // namespace platform
