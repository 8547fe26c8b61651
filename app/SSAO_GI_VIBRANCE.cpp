/*
 * Draws the camera's image through a material that SetUp creates and OnDisable destroys. The
 * material doubles as the switch for the effect: while there is none, OnRenderImage copies the
 * source straight across.
 */
#include "app/SSAO_GI_VIBRANCE.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Vector4.h"
#include "platform/render/Graphics.h"

// Called from both OnEnable and Start; isInit turns the second call into a no-op. When the shader
// is not found isInit stays false, so the later call looks again and logs again.
void SSAO_GI_VIBRANCE::SetUp() {
    if (isInit) return;
    platform::Shader* found = platform::Shader::Find(SHADER_NAME);
    if (!found) {
        platform::Debug::LogError(std::string("SSAO_GI_VIBRANCE: no shader named ") + SHADER_NAME +
                                      "; the image passes unchanged",
                                  this);
        return;
    }
    // The shader samples _CameraDepthTexture, so the camera is asked to produce depth.
    if (platform::Camera* camera = GetComponent<platform::Camera>())
        camera->depthTextureMode(platform::DepthTextureMode::Depth);
    material = platform::Ref(platform::Material::Create(found, SHADER_NAME));
    isInit = true;
}

void SSAO_GI_VIBRANCE::OnDisable() {
    if (platform::Material* m = material.get()) platform::Object::DestroyImmediate(m);
    material.reset();
    // Lets the next OnEnable build a new material.
    isInit = false;
}

void SSAO_GI_VIBRANCE::OnRenderImage(platform::RenderTexture* source,
                                     platform::RenderTexture* destination) {
    platform::Material* m = material.get();
    if (!m) {
        platform::Graphics::Blit(source, destination);
        return;
    }
    m->SetFloat(INTENSITY, intensity);
    m->SetColor(TINT, tint);
    // The contrast setting feeds the uniform named "gamma".
    m->SetFloat(GAMMA, contrast);
    m->SetFloat(SPREAD, spread);
    // The uniform is a vec4 of which the shader reads x and y, hence the two zeros.
    m->SetVector(OFFSET, platform::Vector4(offset.x, offset.y, 0.0f, 0.0f));
    m->SetFloat(CUTOUT, cutoff);
    m->SetFloat(THRESHOLD, threshold);
    platform::Graphics::Blit(source, destination, m);
}

VEMLAK_REGISTER_TYPE(SSAO_GI_VIBRANCE, "SSAO_GI_VIBRANCE", "SSAO_GI_VIBRANCE") {
    using T = SSAO_GI_VIBRANCE;
    type.Base<platform::Behaviour>()
        .Field("intensity", &T::intensity)
        .Field("tint", &T::tint)
        .Field("contrast", &T::contrast)
        .Field("spread", &T::spread)
        .Field("offset", &T::offset)
        .Field("cutoff", &T::cutoff)
        .Field("threshold", &T::threshold)
        .Field("shader", &T::shader);
}
