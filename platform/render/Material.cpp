/*
 * Stores property values for a shader and hands out shared or newly made materials. Values set by
 * name go into maps, except _Color and _MainTex, which have members of their own so that named and
 * direct access agree. The Create functions give the new material to the current world, while
 * Default and OfColor keep a reference in a static slot and refill it when it is empty. The codec
 * at the end lets a field name a material by colour, by resource name or by reference.
 */
#include "platform/render/Material.h"

#include <fmt/format.h>

#include <charconv>

#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {
namespace {

std::map<std::uint32_t, Ref<Material>>& ColorCache() {
    static std::map<std::uint32_t, Ref<Material>> cache;
    return cache;
}

Ref<Material>& DefaultSlot() {
    static Ref<Material> slot;
    return slot;
}

// "#rrggbb" or "#rrggbbaa".
bool ParseHexColor(std::string_view text, Color& out) {
    // Only the two full lengths pass, so short forms such as "#fff" are refused.
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    // from_chars stops at the first character that is not a hex digit, so the end must be reached:
    // "#ff00zz" fails here.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    // Six digits mean opaque: "#ff8000" is read as 0xff8000 and becomes 0xff8000ff, the same
    // layout as eight digits.
    if (text.size() == 7) value = (value << 8) | 0xff;
    out = Color32(static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                  static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value));
    return true;
}

}  // namespace

Material::Material() {
    _shader = Ref<Shader>(Shader::Find("Lit"));
}

Material* Material::Create(Shader* shader, std::string name) {
    auto m = std::make_unique<Material>();
    m->name(std::move(name));
    m->shader(shader);
    return static_cast<Material*>(World::Current().AdoptAsset(std::move(m)));
}

Material* Material::Create(const Material& source) {
    auto m = std::make_unique<Material>();
    m->name(source.name());
    m->CopyPropertiesFromMaterial(source);
    // CopyPropertiesFromMaterial leaves the shader alone, so a full copy has to take it over here.
    m->_shader = source._shader;
    return static_cast<Material*>(World::Current().AdoptAsset(std::move(m)));
}

Material* Material::Default() {
    Ref<Material>& slot = DefaultSlot();
    if (!slot) slot = Ref<Material>(Create(Shader::Find("Lit"), "Default-Material"));
    return slot.get();
}

// Colours are shared by their 8-bit channels, so a caller that edits the result changes it for
// everyone using that colour. Use Create for a private material.
Material* Material::OfColor(const Color& color) {
    Color32 c(color);
    // Packs red into the top byte and alpha into the lowest: opaque red gives 0xff0000ff and the
    // name "#ff0000ff".
    std::uint32_t key =
        (std::uint32_t(c.r) << 24) | (std::uint32_t(c.g) << 16) | (std::uint32_t(c.b) << 8) | c.a;
    Ref<Material>& slot = ColorCache()[key];
    if (!slot) {
        Material* m =
            Create(Shader::Find(c.a < 255 ? "Transparent" : "Lit"), fmt::format("#{:08x}", key));
        // The colour is kept unrounded, so among colours that share a key the first one asked for
        // sets the exact shade.
        m->color(color);
        slot = Ref<Material>(m);
    }
    return slot.get();
}

int Material::renderQueue() const {
    // Zero is a valid override; only negative values fall through to the shader, or to 2000
    // without one.
    if (_renderQueue >= 0) return _renderQueue;
    return _shader ? _shader->renderQueue() : 2000;
}

bool Material::HasProperty(std::string_view name) const {
    return _shader && _shader->HasProperty(name);
}

void Material::SetFloat(std::string_view name, float value) {
    floats_.insert_or_assign(std::string(name), value);
}

// A name that was never set reads as 0, so a caller cannot tell it from a stored 0.
float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetColor(std::string_view name, const Color& value) {
    if (name == "_Color")
        _color = value;
    else
        vectors_.insert_or_assign(std::string(name), Vector4(value));
}

Color Material::GetColor(std::string_view name) const {
    if (name == "_Color") return _color;
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Color::clear() : Color(it->second);
}

// Vectors and colours share one store: a value written with SetVector can be read with GetColor,
// and "_Color" reaches the main colour either way.
void Material::SetVector(std::string_view name, const Vector4& value) {
    SetColor(name, Color(value));
}

Vector4 Material::GetVector(std::string_view name) const {
    return Vector4(GetColor(name));
}

void Material::SetTexture(std::string_view name, Texture* value) {
    if (name == "_MainTex")
        mainTexture_ = Ref<Texture>(value);
    else
        textures_.insert_or_assign(std::string(name), Ref<Texture>(value));
}

Texture* Material::GetTexture(std::string_view name) const {
    if (name == "_MainTex") return mainTexture_.get();
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

// Replaces the maps as a whole, so values set here but absent in the source disappear. Name and
// shader stay.
void Material::CopyPropertiesFromMaterial(const Material& source) {
    _color = source._color;
    mainTexture_ = source.mainTexture_;
    _mainTextureScale = source._mainTextureScale;
    _mainTextureOffset = source._mainTextureOffset;
    _renderQueue = source._renderQueue;
    floats_ = source.floats_;
    vectors_ = source.vectors_;
    textures_ = source.textures_;
}

void Material::OnAfterDeserialize() {
    // Moves the loaded field into the member that drawing code reads through mainTexture(). An
    // empty field leaves the present texture in place.
    if (_mainTexture) mainTexture_ = Ref<Texture>(_mainTexture.get());
}

FieldValue FieldCodec<Ref<Material>>::Encode(const Ref<Material>& v) {
    return v ? FieldValue(Ref<Object>(v.get())) : FieldValue();
}

bool FieldCodec<Ref<Material>>::Decode(const FieldValue& f, Ref<Material>& out) {
    if (f.isNone()) return out.reset(), true;
    if (auto* s = std::get_if<std::string>(&f.value)) {
        // A colour is tried first; text that does not parse as one is taken as a resource name.
        // Decoding succeeds only if a live material results.
        Color c;
        if (ParseHexColor(*s, c))
            out = Ref<Material>(Material::OfColor(c));
        else
            out = Resources::Load<Material>(*s);
        return out.alive();
    }
    if (const Ref<Object>* r = f.ref()) {
        out = Ref<Material>(dynamic_cast<Material*>(r->get()));
        return true;
    }
    return false;
}

VEMLAK_REGISTER_TYPE(Material, "Material", "platform.Material") {
    type.Field("_shader", &Material::_shader)
        .Field("_color", &Material::_color)
        .Field("_mainTexture", &Material::_mainTexture)
        .Field("_mainTextureScale", &Material::_mainTextureScale)
        .Field("_mainTextureOffset", &Material::_mainTextureOffset)
        .Field("_renderQueue", &Material::_renderQueue);
}

}  // namespace platform
