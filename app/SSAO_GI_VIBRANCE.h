#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"

// A full-screen effect on the camera of its object: it feeds its settings to the shader
// "Hidden/SSAO_GI_VIBRANCE", which darkens creases towards the tint by the camera's depth,
// lets the occluding colour bleed in, lifts dull colours and sets the contrast. The
// material is made when the component is enabled and destroyed when it is disabled.
class SSAO_GI_VIBRANCE : public platform::Behaviour, public platform::IImageEffect {
public:
    static constexpr const char* SHADER_NAME = "Hidden/SSAO_GI_VIBRANCE";
    static constexpr const char* INTENSITY = "intensity";
    static constexpr const char* SPREAD = "spread";
    static constexpr const char* CUTOUT = "cutoff";
    static constexpr const char* THRESHOLD = "threshold";
    static constexpr const char* OFFSET = "offset";
    static constexpr const char* TINT = "tintColor";
    static constexpr const char* GAMMA = "gamma";

    SSAO_GI_VIBRANCE() = default;

    float intensity = 0.579f;
    platform::Color tint{0.0f, 0.0f, 0.0f, 1.0f};
    float contrast = 1.359f;
    float spread = 0.0081f;
    platform::Vector2 offset{0.006f, 0.01f};
    float cutoff = 0.226f;
    float threshold = 0.182f;
    // Kept for the scene data; the effect finds its shader by name.
    platform::Ref<platform::Shader> shader;

    platform::Material* _pMaterial() const { return material.get(); }
    bool _pIsInit() const { return isInit; }

    // Writes the seven settings into the material and draws the source through it; without
    // a material the image passes unchanged.
    void OnRenderImage(platform::RenderTexture* source,
                       platform::RenderTexture* destination) override;

protected:
    void OnEnable() override { SetUp(); }
    void Start() override { SetUp(); }
    void OnDisable() override;

private:
    void SetUp();

    platform::Ref<platform::Material> material;
    bool isInit = false;
};
