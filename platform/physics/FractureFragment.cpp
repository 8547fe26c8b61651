/*
 * Ages a fragment each frame, shrinks and fades it at the end of its life, then destroys its
 * object. Setup stores the full scale that Update multiplies down, and OnDestroy frees the mesh
 * and counts the piece off its group.
 */
#include "platform/physics/FractureFragment.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

void FractureFragment::Setup(Mesh* mesh, float lifetime, float fadeDuration,
                             std::shared_ptr<Group> group) {
    mesh_ = Ref<Mesh>(mesh);
    group_ = std::move(group);
    lifetime_ = std::max(lifetime, 0.0f);
    // A fade longer than the lifetime is cut to it: lifetime 3 and fade 5 start fading at once.
    fadeDuration_ = std::clamp(fadeDuration, 0.0f, lifetime_);
    scale_ = transform()->localScale();
    age_ = 0;
    alpha_ = 1;
}

void FractureFragment::Update() {
    if (gone_) return;
    age_ += Time::deltaTime();
    const float left = lifetime_ - age_;
    // With lifetime 3 and fade 1, age 2.75 gives alpha 0.25.
    alpha_ =
        fadeDuration_ > 0 ? std::clamp(left / fadeDuration_, 0.0f, 1.0f) : (left > 0 ? 1.0f : 0.0f);
    // The floor of 0.01 keeps the scale from collapsing to zero.
    transform()->localScale(scale_ * std::max(alpha_, 0.01f));
    ApplyAlpha();
    if (left <= 0) {
        gone_ = true;
        Object::Destroy(gameObject());
    }
}

void FractureFragment::ApplyAlpha() {
    if (alpha_ >= 1.0f && !fading_) return;
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer) return;
    // The renderer's own copy, so no other object that shares the material fades.
    Material* material = renderer->material();
    if (!fading_) {
        fading_ = true;
        // Kept from before the fade, so each frame scales the original alpha instead of
        // compounding.
        baseColor_ = material->color();
        const Shader* shader = material->shader();
        const bool lit = shader && shader->name() == "Lit";
        material->shader(Shader::Find(lit ? "Transparent/Lit" : "Transparent"));
        material->renderQueue(-1);
    }
    Color c = baseColor_;
    c.a *= alpha_;
    material->color(c);
}

void FractureFragment::OnDestroy() {
    if (mesh_) Object::Destroy(mesh_.get());
    if (!group_) return;
    // Emptying the member lets this piece count only once, while the local keeps the group alive
    // through the callback.
    auto group = std::move(group_);
    if (--group->left == 0 && group->onComplete) group->onComplete();
}

void FractureFragment::Describe(TypeBuilder<FractureFragment>& type) {
    type.Base<Behaviour>()
        .Field("lifetime", &FractureFragment::lifetime_)
        .Field("fadeDuration", &FractureFragment::fadeDuration_);
}

VEMLAK_REGISTER_TYPE(FractureFragment, "FractureFragment", "FractureFragment") {
    FractureFragment::Describe(type);
}

}  // namespace platform
