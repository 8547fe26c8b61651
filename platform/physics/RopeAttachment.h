#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Vector3.h"

namespace platform {

class ParticleRope;
class Transform;

// Ties a particle group of the rope on its object to a transform: the group's particle
// follows the target, keeping the offset it had when first tied. A dynamic attachment also
// pulls a rigid body target along when the rope is taut.
class RopeAttachment : public Behaviour {
public:
    enum class AttachmentType { Static = 0, Dynamic = 1 };

    Transform* target() const { return target_.get(); }
    void target(Transform* value);
    int particleGroup() const { return particleGroup_; }
    void particleGroup(int value);
    AttachmentType attachmentType() const { return type_; }
    void attachmentType(AttachmentType value) { type_ = value; }

    // Where the attached particle belongs now; false without a live target.
    bool PinPosition(const ParticleRope& rope, Vector3& out);

    static void Describe(TypeBuilder<RopeAttachment>& type);

private:
    Ref<Transform> target_;
    int particleGroup_ = 0;
    AttachmentType type_ = AttachmentType::Static;
    bool bound_ = false;
    Vector3 offset_;  // in the target's space
};

}  // namespace platform
