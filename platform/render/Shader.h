#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldValue.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/render/GpuResource.h"

namespace platform {

// How a shader blends and tests depth, and the GLSL 3.30 it runs. Every shader sees the
// same inputs: attributes position (0), normal (1), colour (2), uv (3); uniforms
// u_Model, u_ViewProj, u_NormalMatrix, _Color, _MainTex with _MainTex_ST, the light
// (_LightDir towards the light, _LightColor, _Ambient), _Time, _ScreenParams,
// _CameraDepthTexture, and each float, colour, vector or texture property by its name.
struct ShaderSource {
    enum class Blend { Opaque, Alpha, Additive };
    std::string name;
    std::vector<std::string> properties;  // what HasProperty answers for
    int renderQueue = 2000;
    Blend blend = Blend::Opaque;
    bool depthWrite = true;
    bool depthTest = true;
    bool cull = true;
    std::string vertex;
    std::string fragment;
};

// A shader by name. Built in: "Lit" (also "Standard"), "Unlit/Color", "Unlit/Texture",
// "Transparent" (also "Unlit/Transparent"), "Transparent/Lit", "Particles/Additive", "UI/Default",
// "Hidden/BlitCopy" and "Hidden/Internal-Colored"; more can be registered.
class Shader final : public Object {
public:
    explicit Shader(ShaderSource source);

    // None for an unknown name.
    static Shader* Find(std::string_view name);
    // Adds or replaces a shader source; an existing Shader object keeps the old program
    // until the next world.
    static void Register(ShaderSource source);
    // Forgets a registered source, so Find answers none for it until it is registered again.
    static void Unregister(std::string_view name);

    const ShaderSource& source() const { return source_; }
    bool HasProperty(std::string_view property) const;
    int renderQueue() const { return source_.renderQueue; }

    GpuResource* gpu() const { return gpu_.get(); }
    void gpu(std::unique_ptr<GpuResource> resource) const { gpu_ = std::move(resource); }

private:
    ShaderSource source_;
    mutable std::unique_ptr<GpuResource> gpu_;
};

// Scene and template files name shaders: "_shader": "Lit".
template <>
struct FieldCodec<Ref<Shader>> {
    static FieldValue Encode(const Ref<Shader>& v);
    static bool Decode(const FieldValue& f, Ref<Shader>& out);
};

namespace detail {
// The built-in shader sources.
std::vector<ShaderSource> BuiltinShaders();
}  // namespace detail

}  // namespace platform
