#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Vector3.h"
#include "platform/physics/CollisionMesh.h"

namespace platform {

// One piece of a broken object: its mesh for drawing, and its fade. In the last
// fadeDuration seconds of its lifetime it shrinks and its alpha falls to 0; then it is
// destroyed.
class FractureFragment : public Behaviour {
public:
    // The fragments of one explosion share a count; the last one to go calls the callback.
    struct Group {
        int left = 0;
        Delegate<void()> onComplete;
    };

    void Setup(std::shared_ptr<const CollisionMesh> mesh, float lifetime, float fadeDuration,
               std::shared_ptr<Group> group = nullptr);

    std::shared_ptr<const CollisionMesh> mesh() const { return mesh_; }
    float alpha() const { return alpha_; }
    float age() const { return age_; }

    static void Describe(TypeBuilder<FractureFragment>& type);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<const CollisionMesh> mesh_;
    float lifetime_ = 3.0f;
    float fadeDuration_ = 1.0f;
    float age_ = 0.0f;
    float alpha_ = 1.0f;
    Vector3 scale_ = Vector3::one();
    bool gone_ = false;
    std::shared_ptr<Group> group_;
};

}  // namespace platform
