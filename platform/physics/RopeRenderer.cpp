#include "platform/physics/RopeRenderer.h"

#include "platform/core/EngineServices.h"
#include "platform/core/World.h"
#include "platform/physics/ParticleRope.h"
#include "platform/physics/RopeAttachment.h"

namespace platform {

void RopeRenderer::Rebuild() {
    points_.clear();
    widths_.clear();
    colors_.clear();
    textureV_.clear();
    ParticleRope* rope = GetComponent<ParticleRope>();
    if (!rope || !rope->hasParticles()) return;
    points_ = rope->positions();
    // Ends follow their targets between physics steps.
    for (RopeAttachment* a : rope->GetComponents<RopeAttachment>()) {
        const int p = rope->GroupParticle(a->particleGroup());
        Vector3 at;
        if (a->isActiveAndEnabled() && p >= 0 && a->PinPosition(*rope, at)) points_[p] = at;
    }
    float along = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) along += (points_[i] - points_[i - 1]).magnitude();
        widths_.push_back(width_);
        colors_.push_back(tint_);
        textureV_.push_back(along * textureScale_.y);
    }
}

void RopeRenderer::RebuildAll() {
    World* world = World::CurrentOrNull();
    if (!world) return;
    for (RopeRenderer* r : world->FindObjectsOfType<RopeRenderer>())
        if (r->isActiveAndEnabled()) r->Rebuild();
}

void RopeRenderer::Describe(TypeBuilder<RopeRenderer>& type) {
    type.Base<Behaviour>()
        .Field("width", &RopeRenderer::width_)
        .Field("textureScale", &RopeRenderer::textureScale_)
        .Field("tint", &RopeRenderer::tint_);
}

VEMLAK_REGISTER_TYPE(RopeRenderer, "RopeRenderer", "RopeRenderer") {
    RopeRenderer::Describe(type);
}

namespace {
[[maybe_unused]] const bool g_registered = EngineServices::Register(
    20, EngineServices::Hooks{nullptr, nullptr, nullptr, [] { RopeRenderer::RebuildAll(); }});
}  // namespace

}  // namespace platform
