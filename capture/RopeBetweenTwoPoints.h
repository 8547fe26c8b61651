#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace platform {
class Material;
class Renderer;
class RopeSolver;
}  // namespace platform

// Builds the physics rope between two objects when asked: a two-point blueprint along the
// line between them, the particle rope with its strip, both ends tied to the objects, a
// length cursor and the length control, all under the solver.
class RopeBetweenTwoPoints : public platform::Behaviour {
public:
    static constexpr float BLUEPRINT_THICKNESS = 0.4f;
    static constexpr float PARTICLE_SPACING = 0.4f;
    // What the length control may ask of the cursor.
    static constexpr float MIN_LENGTH = 2.0f;
    static constexpr float MAX_LENGTH = 40.0f;

    // Designer-set.
    platform::Ref<platform::GameObject> start;
    platform::Ref<platform::GameObject> end;
    platform::Ref<platform::RopeSolver> solver;
    platform::Ref<platform::Material> _ropeMaterialSource;

    void Generate();
    void SetRopeMaterialcolor(const platform::Color& colour);

    platform::Renderer* _pRopeMeshRender() const { return _ropeMeshRender.get(); }

private:
    platform::Ref<platform::Renderer> _ropeMeshRender;
};
