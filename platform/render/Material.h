#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Assets.h"
#include "platform/core/FieldValue.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace platform {

// A shader with its property values. A resource file makes one:
//   { "type": "Material", "fields": { "_shader": "Lit", "_color": [1, 0, 0, 1] } }
// HasProperty answers for the shader's declared properties, as the engine does; values of
// other names are kept but no shader reads them.
class Material : public DataAsset {
public:
    Material();
    // A new material owned by the running world.
    static Material* Create(Shader* shader, std::string name = "Material");
    // A copy of every property, owned by the running world.
    static Material* Create(const Material& source);
    // White, lit; shared by every primitive made in code.
    static Material* Default();
    // A shared lit material of one colour, for content that names only a colour.
    static Material* OfColor(const Color& color);

    Shader* shader() const { return _shader.get(); }
    void shader(Shader* value) { _shader = Ref<Shader>(value); }

    Color color() const { return _color; }
    void color(const Color& value) { _color = value; }
    Texture* mainTexture() const { return mainTexture_.get(); }
    void mainTexture(Texture* value) { mainTexture_ = Ref<Texture>(value); }
    Vector2 mainTextureScale() const { return _mainTextureScale; }
    void mainTextureScale(const Vector2& value) { _mainTextureScale = value; }
    Vector2 mainTextureOffset() const { return _mainTextureOffset; }
    void mainTextureOffset(const Vector2& value) { _mainTextureOffset = value; }

    // The shader's queue unless set (-1 goes back to the shader's).
    int renderQueue() const;
    void renderQueue(int value) { _renderQueue = value; }

    bool HasProperty(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& value);
    Vector4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, Texture* value);
    Texture* GetTexture(std::string_view name) const;
    void CopyPropertiesFromMaterial(const Material& source);

    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Vector4, std::less<>>& vectors() const { return vectors_; }
    const std::map<std::string, Ref<Texture>, std::less<>>& textures() const { return textures_; }

    // Registered fields (resource files); _mainTexture is read once after loading.
    Ref<Shader> _shader;
    Color _color = Color::white();
    Ref<Texture2D> _mainTexture;
    Vector2 _mainTextureScale = Vector2::one();
    Vector2 _mainTextureOffset = Vector2::zero();
    int _renderQueue = -1;

    void OnAfterDeserialize() override;

private:
    Ref<Texture> mainTexture_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, Ref<Texture>, std::less<>> textures_;
};

// "_material": {"resource": "Materials/Red"}, "Materials/Red" (a resource name) or
// "#rrggbb" / "#rrggbbaa" (a shared lit material of that colour).
template <>
struct FieldCodec<Ref<Material>> {
    static FieldValue Encode(const Ref<Material>& v);
    static bool Decode(const FieldValue& f, Ref<Material>& out);
};

}  // namespace platform
