#include "platform/physics/RopeCursor.h"

#include "platform/core/GameObject.h"
#include "platform/physics/ParticleRope.h"

namespace platform {

ParticleRope* RopeCursor::rope() const {
    return GetComponentInParent<ParticleRope>();
}

void RopeCursor::ChangeLength(float length) {
    if (ParticleRope* r = rope()) r->ChangeLength(length, cursorMu_);
}

void RopeCursor::Describe(TypeBuilder<RopeCursor>& type) {
    type.Base<Behaviour>().Field("cursorMu", &RopeCursor::cursorMu_);
}

VEMLAK_REGISTER_TYPE(RopeCursor, "RopeCursor", "RopeCursor") {
    RopeCursor::Describe(type);
}

}  // namespace platform
