// The shader "Hidden/SSAO_GI_VIBRANCE" that SSAO_GI_VIBRANCE feeds, registered as the code
// loads.

#include "platform/render/Shader.h"

namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec2 a_UV;
out vec2 v_UV;
void main() {
    v_UV = a_UV;
    gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}
)";

// Occlusion: eight depth taps on two rings of radius `spread` (in texture units, shifted by
// `offset`) count how much nearer each neighbour is, as a fraction of this pixel's depth;
// a neighbour nearer by `threshold` occludes fully, and one nearer by twice `cutoff` or more
// (another object well in front) not at all. Occluded pixels darken towards `tintColor`
// and take a little of the occluders' colour. Then dull colours gain saturation by
// `intensity`, and the contrast about mid grey is `gamma`.
constexpr const char* kFragment = R"(#version 330 core
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ScreenParams;
uniform float intensity;
uniform vec4 tintColor;
uniform float gamma;
uniform float spread;
uniform vec4 offset;
uniform float cutoff;
uniform float threshold;
out vec4 fragColor;

// With the far plane much further than the near one, 1 - depth is near / distance.
float Nearer(float here, float there) {
    return (here - there) / max(1.0 - here, 1e-6);
}

void main() {
    vec4 source = texture(_MainTex, v_UV);
    vec3 colour = source.rgb;
    float here = texture(_CameraDepthTexture, v_UV).r;
    if (here < 1.0) {
        float aspect = _ScreenParams.y / max(_ScreenParams.x, 1.0);
        float occlusion = 0.0;
        vec3 bounce = vec3(0.0);
        for (int i = 0; i < 8; ++i) {
            float angle = float(i) * 0.7853982;
            float radius = spread * (1.0 + float(i - 2 * (i / 2)));
            vec2 uv = v_UV + offset.xy + vec2(cos(angle) * aspect, sin(angle)) * radius;
            float nearer = Nearer(here, texture(_CameraDepthTexture, uv).r);
            float w = clamp(nearer / max(threshold, 1e-4), 0.0, 1.0) *
                      (1.0 - clamp((nearer - cutoff) / max(cutoff, 1e-4), 0.0, 1.0));
            occlusion += w;
            bounce += texture(_MainTex, uv).rgb * w;
        }
        if (occlusion > 0.0) bounce /= occlusion;
        occlusion /= 8.0;
        colour = mix(colour, colour * tintColor.rgb, occlusion * intensity);
        colour += bounce * occlusion * intensity * 0.25;
    }
    float luma = dot(colour, vec3(0.299, 0.587, 0.114));
    float saturation = max(colour.r, max(colour.g, colour.b)) - min(colour.r, min(colour.g, colour.b));
    colour = mix(vec3(luma), colour, 1.0 + intensity * (1.0 - saturation));
    colour = (colour - 0.5) * gamma + 0.5;
    fragColor = vec4(clamp(colour, 0.0, 1.0), source.a);
}
)";

platform::ShaderSource Source() {
    platform::ShaderSource s;
    s.name = "Hidden/SSAO_GI_VIBRANCE";
    s.properties = {"_MainTex", "intensity", "tintColor", "gamma",
                    "spread",   "offset",    "cutoff",    "threshold"};
    s.depthTest = false;
    s.depthWrite = false;
    s.cull = false;
    s.vertex = kVertex;
    s.fragment = kFragment;
    return s;
}

[[maybe_unused]] const bool s_registered = [] {
    platform::Shader::Register(Source());
    return true;
}();

}  // namespace
