#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Rope;
namespace platform {
class ParticleRope;
class RopeCursor;
class RopeRenderer;
}  // namespace platform

// Sets the physics rope's length through its cursor and tiles its texture once every
// 5 units. It finds the cursor and the strip at its first frame; until then a length
// changes nothing.
class RopeLengthController : public platform::Behaviour {
public:
    platform::Ref<platform::RopeCursor> cursor;
    platform::Ref<platform::ParticleRope> rope;
    platform::Ref<platform::RopeRenderer> ropeRender;
    // Kept for the package's interface; nothing sets or reads them.
    platform::Ref<Rope> ropeWrappedFunctional;
    float speed = 10.0f;

    void UpdateLength(float len);

protected:
    void Start() override;
};
