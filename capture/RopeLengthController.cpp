/*
 * Applies a new rope length to the simulation and the texture together, so the pattern keeps its
 * proportions as the rope grows. Both targets are looked up once at start, and a missing one is
 * skipped.
 */
#include "capture/RopeLengthController.h"

#include "capture/Rope.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Vector2.h"
#include "platform/physics/ParticleRope.h"
#include "platform/physics/RopeCursor.h"
#include "platform/physics/RopeRenderer.h"

void RopeLengthController::Start() {
    cursor = platform::Ref(GetComponentInChildren<platform::RopeCursor>());
    rope = platform::Ref(cursor ? cursor->rope() : nullptr);
    ropeRender = platform::Ref(GetComponent<platform::RopeRenderer>());
}

void RopeLengthController::UpdateLength(float len) {
    if (platform::RopeCursor* c = cursor.get()) c->ChangeLength(len);
    if (platform::RopeRenderer* r = ropeRender.get()) {
        platform::Vector2 scale = r->textureScale();
        // The strip stretches its texture over the whole rope, so y is the repeat count: a length
        // of 10 gives 2.
        scale.y = len * 0.2f;
        r->textureScale(scale);
    }
}

VEMLAK_REGISTER_TYPE(RopeLengthController, "RopeLengthController", "RopeLengthController") {
    using T = RopeLengthController;
    type.Base<platform::Behaviour>()
        .Field("cursor", &T::cursor)
        .Field("rope", &T::rope)
        .Field("ropeRender", &T::ropeRender)
        .Field("ropeWrappedFunctional", &T::ropeWrappedFunctional)
        .Field("speed", &T::speed);
}
