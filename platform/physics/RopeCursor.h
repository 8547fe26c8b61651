#pragma once

#include <limits>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

class ParticleRope;

// Changes the length of the rope on its object or a parent, adding or removing particles
// at its place along the rope (0 the start, 1 the end).
class RopeCursor : public Behaviour {
public:
    float cursorMu() const { return cursorMu_; }
    void cursorMu(float value) { cursorMu_ = value; }
    // The lengths a change is held to.
    float minLength() const { return minLength_; }
    void minLength(float value) { minLength_ = value; }
    float maxLength() const { return maxLength_; }
    void maxLength(float value) { maxLength_ = value; }

    void ChangeLength(float length);
    ParticleRope* rope() const;

    static void Describe(TypeBuilder<RopeCursor>& type);

private:
    float cursorMu_ = 0.5f;
    float minLength_ = 0.0f;
    float maxLength_ = std::numeric_limits<float>::max();
};

}  // namespace platform
