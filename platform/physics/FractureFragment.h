#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Delegate.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace platform {

class Mesh;

// One piece of a broken object: its own mesh (drawn by the mesh renderer on its object and
// collided with by its convex collider), and its fade. In the last fadeDuration seconds of
// its lifetime it shrinks and its alpha falls to 0, through its renderer's own material,
// which turns transparent for the fade; then it is destroyed, and its mesh with it.
class FractureFragment : public Behaviour {
public:
    // The fragments of one explosion share a count; the last one to go calls the callback.
    struct Group {
        int left = 0;
        Delegate<void()> onComplete;
    };

    // Takes over the mesh: it goes with the fragment.
    void Setup(Mesh* mesh, float lifetime, float fadeDuration,
               std::shared_ptr<Group> group = nullptr);

    Mesh* mesh() const { return mesh_.get(); }
    float alpha() const { return alpha_; }
    float age() const { return age_; }

    static void Describe(TypeBuilder<FractureFragment>& type);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyAlpha();

    Ref<Mesh> mesh_;
    float lifetime_ = 3.0f;
    float fadeDuration_ = 1.0f;
    float age_ = 0.0f;
    float alpha_ = 1.0f;
    Vector3 scale_ = Vector3::one();
    bool gone_ = false;
    bool fading_ = false;
    Color baseColor_ = Color::white();
    std::shared_ptr<Group> group_;
};

}  // namespace platform
