/*
 * Passes a requested rope length, held between the minimum and maximum, to the rope on this object
 * or a parent.
 */
#include "platform/physics/RopeCursor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/ParticleRope.h"

namespace platform {

ParticleRope* RopeCursor::rope() const {
    return GetComponentInParent<ParticleRope>();
}

void RopeCursor::ChangeLength(float length) {
    ParticleRope* r = rope();
    // std::clamp would let NaN through, so it is dropped here.
    if (!r || std::isnan(length)) return;
    // A maximum below the minimum yields to it: minimum 3 with maximum 2 gives 3.
    r->ChangeLength(std::clamp(length, minLength_, std::max(minLength_, maxLength_)), cursorMu_);
}

void RopeCursor::Describe(TypeBuilder<RopeCursor>& type) {
    type.Base<Behaviour>()
        .Field("cursorMu", &RopeCursor::cursorMu_)
        .Field("minLength", &RopeCursor::minLength_)
        .Field("maxLength", &RopeCursor::maxLength_);
}

VEMLAK_REGISTER_TYPE(RopeCursor, "RopeCursor", "RopeCursor") {
    RopeCursor::Describe(type);
}

}  // namespace platform
