/*
 * Draws ropes by copying their particle positions into a LineRenderer. Enabling a renderer puts it
 * in a shared list, and a registered engine hook runs RebuildAll over that list. Each Rebuild
 * finds or adds the line, takes the rope's particles, moves the attached ones to their targets'
 * current places and hands over the points with the width, colour and texture settings.
 */
#include "platform/physics/RopeRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/physics/ParticleRope.h"
#include "platform/physics/RopeAttachment.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

// Enabled rope renderers, so the frame's pass walks no scene.
std::vector<RopeRenderer*>& Enabled() {
    static std::vector<RopeRenderer*> list;
    return list;
}

// Grey strands twisting along u (the rope's length), darker towards both edges so the flat
// strip reads as round; the tint colours it.
Texture2D* StrandTexture() {
    constexpr int kSize = 32;
    Texture2D* t = Texture2D::Create(kSize, kSize, "RopeStrands");
    std::vector<Color32> pixels;
    pixels.reserve(kSize * kSize);
    const float pi = std::numbers::pi_v<float>;
    for (int y = 0; y < kSize; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / kSize;
        // Brightness across the strip: about 0.57 in the outermost rows, rising to nearly 1 in the
        // middle ones.
        const float round = 0.55f + 0.45f * std::sin(pi * v);
        for (int x = 0; x < kSize; ++x) {
            // The strand pattern below completes three whole cycles as u goes from 0 to 1, so
            // repeats join without a seam along the rope.
            const float u = (static_cast<float>(x) + 0.5f) / kSize;
            // Three strands a repeat, running diagonally.
            const float strand = 0.5f + 0.5f * std::cos(2.0f * pi * 3.0f * (u + v * 0.5f));
            const float shade = round * (0.7f + 0.3f * strand);
            const auto c =
                static_cast<std::uint8_t>(std::lround(std::clamp(shade, 0.0f, 1.0f) * 255));
            pixels.push_back(Color32(c, c, c, 255));
        }
    }
    t->SetPixels32(std::move(pixels));
    t->wrapMode(TextureWrapMode::Repeat);
    return t;
}

}  // namespace

Material* RopeRenderer::DefaultMaterial() {
    // One per world; assets go with their world.
    static Ref<Material> material;
    if (!material) {
        Material* m = Material::Create(Shader::Find("Unlit/Texture"), "Rope");
        m->mainTexture(StrandTexture());
        material = Ref<Material>(m);
    }
    return material.get();
}

LineRenderer* RopeRenderer::line() {
    if (line_) return line_.get();
    auto* found = GetComponent<LineRenderer>();
    if (!found) {
        found = gameObject()->AddComponent<LineRenderer>();
        addedLine_ = true;
    }
    // A material already set on the line is kept; only a missing one is filled in.
    if (!found->sharedMaterial()) found->sharedMaterial(DefaultMaterial());
    // This can be called while the rope renderer is disabled, and the line must not show then.
    // Later changes are passed on by OnEnable and OnDisable through line_.
    found->enabled(isActiveAndEnabled());
    line_ = Ref<LineRenderer>(found);
    return found;
}

void RopeRenderer::Rebuild() {
    // Without a rope or particles the list stays empty, and handing that over clears the points of
    // the previous frame.
    points_.clear();
    LineRenderer* strip = line();
    ParticleRope* rope = GetComponent<ParticleRope>();
    if (rope && rope->hasParticles()) {
        // A copy, so moving the attached ends below changes the drawing and not the solver's
        // particles.
        points_ = rope->positions();
        // Ends follow their targets between physics steps.
        for (RopeAttachment* a : rope->GetComponents<RopeAttachment>()) {
            const int p = rope->GroupParticle(a->particleGroup());
            Vector3 at;
            if (a->isActiveAndEnabled() && p >= 0 && a->PinPosition(*rope, at)) points_[p] = at;
        }
    }
    strip->useWorldSpace(true);
    strip->SetPositions(points_);
    strip->startWidth(width_);
    strip->endWidth(width_);
    strip->colorGradient(Gradient(tint_, tint_));
    // The strip's u runs along the line, its v across.
    strip->textureMode(textureMode_);
    // The axes swap because textureScale_ has x across the strip and y along it: (1, 4) is handed
    // over as (4, 1).
    strip->textureScale(Vector2(textureScale_.y, textureScale_.x));
}

void RopeRenderer::RebuildAll() {
    // A rebuild may add a line renderer, which changes no rope list.
    for (RopeRenderer* r : std::vector<RopeRenderer*>(Enabled())) r->Rebuild();
}

void RopeRenderer::OnEnable() {
    Enabled().push_back(this);
    if (line_) line_->enabled(true);
}

void RopeRenderer::OnDisable() {
    std::erase(Enabled(), this);
    if (line_) line_->enabled(false);
}

void RopeRenderer::OnDestroy() {
    // The list holds raw pointers, so none may outlive its renderer; erasing does nothing if
    // OnDisable already took it out.
    std::erase(Enabled(), this);
    // Only a line this component added is destroyed; one that was already on the object stays.
    if (addedLine_ && line_) Object::Destroy(line_.get());
}

void RopeRenderer::Describe(TypeBuilder<RopeRenderer>& type) {
    type.Base<Behaviour>()
        .Field("width", &RopeRenderer::width_)
        .Field("textureScale", &RopeRenderer::textureScale_)
        .Field("textureMode", &RopeRenderer::textureMode_)
        .Field("tint", &RopeRenderer::tint_);
}

VEMLAK_REGISTER_TYPE(RopeRenderer, "RopeRenderer", "RopeRenderer") {
    RopeRenderer::Describe(type);
}

namespace {
// The variable exists for its initialiser, which registers two hooks: one empties the enabled
// list, the other rebuilds the strips.
[[maybe_unused]] const bool g_registered =
    EngineServices::Register(20, EngineServices::Hooks{[] { Enabled().clear(); }, nullptr, nullptr,
                                                       [] { RopeRenderer::RebuildAll(); }});
}  // namespace

}  // namespace platform
