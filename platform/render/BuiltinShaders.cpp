/*
 * Builds the list of built-in shader sources, each with a name, its properties, its render state
 * and the GLSL text of both stages. Make joins the shared vertex shader and fragment head with a
 * short body that supplies main, and Blended turns the result into a blended variant. The UI and
 * blit entries bring their own shader pairs instead. The list is made afresh on each call and
 * returned by value, so a caller may change its copy.
 */
#include "platform/render/Shader.h"

namespace platform::detail {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_UV;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform mat3 u_NormalMatrix;
uniform vec4 _MainTex_ST;
out vec3 v_Normal;
out vec4 v_Color;
out vec2 v_UV;
void main() {
    v_Normal = u_NormalMatrix * a_Normal;
    v_Color = a_Color;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = u_ViewProj * (u_Model * vec4(a_Position, 1.0));
}
)";

// Has no main of its own; the body appended by Make supplies it. The head must come first because
// GLSL wants the version directive ahead of any declaration.
constexpr const char* kFragmentHead = R"(#version 330 core
in vec3 v_Normal;
in vec4 v_Color;
in vec2 v_UV;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 fragColor;
)";

// The light direction points from the surface towards the light and is used as given, so it must
// have unit length. With ambient 0.2, light 1 and a normal 60 degrees off the light, the albedo is
// scaled by 0.2 + 0.5 = 0.7.
constexpr const char* kLit = R"(
uniform vec3 _LightDir;
uniform vec3 _LightColor;
uniform vec3 _Ambient;
uniform float _Cutoff;
void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
    if (albedo.a < _Cutoff) discard;
    float diffuse = max(dot(normalize(v_Normal), _LightDir), 0.0);
    fragColor = vec4(albedo.rgb * (_Ambient + _LightColor * diffuse), albedo.a);
}
)";

constexpr const char* kUnlitColor = R"(
void main() { fragColor = _Color * v_Color; }
)";

constexpr const char* kUnlitTexture = R"(
uniform float _Cutoff;
void main() {
    vec4 c = texture(_MainTex, v_UV) * _Color * v_Color;
    if (c.a < _Cutoff) discard;
    fragColor = c;
}
)";

// Canvases: vertices in the canvas's space (clip rectangles are in it too), the vertex
// colour carrying the graphic's colour and alpha. Outside the clip rectangle nothing shows;
// the softness fades the last units inside it.
constexpr const char* kUIVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_UV;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform vec4 _MainTex_ST;
out vec4 v_Color;
out vec2 v_UV;
out vec2 v_Canvas;
void main() {
    v_Color = a_Color;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Canvas = a_Position.xy;
    gl_Position = u_ViewProj * (u_Model * vec4(a_Position, 1.0));
}
)";

// Clipping applies only when _UISoftness.z is above 0.5. With a right edge at 100 and a softness
// of 10, a pixel at x = 95 is 5 units inside and keeps half its alpha. A softness of zero takes
// the step branch, which gives a hard edge and avoids dividing by zero.
constexpr const char* kUIFragment = R"(#version 330 core
in vec4 v_Color;
in vec2 v_UV;
in vec2 v_Canvas;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _ClipRect;
uniform vec4 _UISoftness;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_UV) * _Color * v_Color;
    if (_UISoftness.z > 0.5) {
        vec2 inside = min(v_Canvas - _ClipRect.xy, _ClipRect.zw - v_Canvas);
        vec2 soft = _UISoftness.xy;
        vec2 f = vec2(soft.x > 0.0 ? clamp(inside.x / soft.x, 0.0, 1.0) : step(0.0, inside.x),
                      soft.y > 0.0 ? clamp(inside.y / soft.y, 0.0, 1.0) : step(0.0, inside.y));
        c.a *= f.x * f.y;
    }
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

// Positions are taken as clip coordinates with no matrix applied, so a quad must span -1 to 1 to
// cover the target.
constexpr const char* kBlitVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec2 a_UV;
out vec2 v_UV;
void main() {
    v_UV = a_UV;
    gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}
)";

constexpr const char* kBlitFragment = R"(#version 330 core
in vec2 v_UV;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_UV); }
)";

ShaderSource Make(std::string name, std::vector<std::string> props, const char* body) {
    ShaderSource s;
    s.name = std::move(name);
    s.properties = std::move(props);
    s.vertex = kVertex;
    s.fragment = std::string(kFragmentHead) + body;
    return s;
}

// Depth writes are off so that a blended surface does not hide what is drawn behind it later. The
// source is taken by value, so the argument of the caller stays as it was.
ShaderSource Blended(ShaderSource s, ShaderSource::Blend blend) {
    s.renderQueue = 3000;
    s.blend = blend;
    s.depthWrite = false;
    return s;
}

}  // namespace

std::vector<ShaderSource> BuiltinShaders() {
    const std::vector<std::string> textured{"_Color", "_MainTex", "_Cutoff"};
    std::vector<ShaderSource> out;
    out.push_back(Make("Lit", textured, kLit));
    out.push_back(Make("Unlit/Color", {"_Color"}, kUnlitColor));
    out.push_back(Make("Unlit/Texture", textured, kUnlitTexture));
    out.push_back(
        Blended(Make("Transparent", textured, kUnlitTexture), ShaderSource::Blend::Alpha));
    // Lit surfaces that fade keep their shading.
    out.push_back(Blended(Make("Transparent/Lit", textured, kLit), ShaderSource::Blend::Alpha));
    // The body still tests _Cutoff although it is not listed as a property. A GLSL uniform that is
    // never set reads 0, and the test then discards nothing with an alpha of zero or more.
    out.push_back(Blended(Make("Particles/Additive", {"_Color", "_MainTex"}, kUnlitTexture),
                          ShaderSource::Blend::Additive));
    // The empty body leaves the fragment text without a main, so both stages have to be replaced
    // below; Make and Blended serve here for the name, properties and blend state.
    ShaderSource ui =
        Blended(Make("UI/Default", {"_Color", "_MainTex"}, ""), ShaderSource::Blend::Alpha);
    ui.vertex = kUIVertex;
    ui.fragment = kUIFragment;
    // With depth test and depth writes both off, overlapping graphics cover each other purely in
    // drawing order.
    ui.depthTest = false;
    ui.cull = false;
    out.push_back(ui);
    ShaderSource colored = Blended(Make("Hidden/Internal-Colored", {"_Color"}, kUnlitColor),
                                   ShaderSource::Blend::Alpha);
    colored.cull = false;
    out.push_back(colored);
    ShaderSource blit;
    blit.name = "Hidden/BlitCopy";
    blit.properties = {"_MainTex"};
    blit.depthTest = false;
    blit.depthWrite = false;
    blit.cull = false;
    blit.vertex = kBlitVertex;
    blit.fragment = kBlitFragment;
    out.push_back(blit);
    return out;
}

}  // namespace platform::detail
