/*
 * Works out the world point a rope's particle is held at, capturing the particle's offset in the
 * target's space on the first successful PinPosition call and mapping it back through the target's
 * current transform on that call and later ones.
 */
#include "platform/physics/RopeAttachment.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/ParticleRope.h"

namespace platform {

void RopeAttachment::target(Transform* value) {
    target_ = Ref<Transform>(value);
    // The old offset was measured in the old target's space, so the next PinPosition must capture
    // a new one.
    bound_ = false;
}

void RopeAttachment::particleGroup(int value) {
    particleGroup_ = value;
    bound_ = false;
}

bool RopeAttachment::PinPosition(const ParticleRope& rope, Vector3& out) {
    Transform* t = target_.get();
    if (!t || !t->gameObject()->activeInHierarchy()) return false;
    const int particle = rope.GroupParticle(particleGroup_);
    if (particle < 0) return false;
    if (!bound_) {
        offset_ = t->InverseTransformPoint(rope.positions()[particle]);
        bound_ = true;
    }
    out = t->TransformPoint(offset_);
    return true;
}

void RopeAttachment::Describe(TypeBuilder<RopeAttachment>& type) {
    type.Base<Behaviour>()
        .Field("target", &RopeAttachment::target_)
        .Field("particleGroup", &RopeAttachment::particleGroup_)
        .Field("attachmentType", &RopeAttachment::type_);
}

VEMLAK_REGISTER_TYPE(RopeAttachment, "RopeAttachment", "RopeAttachment") {
    RopeAttachment::Describe(type);
}

}  // namespace platform
