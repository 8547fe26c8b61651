#pragma once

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

    void ChangeLength(float length);
    ParticleRope* rope() const;

    static void Describe(TypeBuilder<RopeCursor>& type);

private:
    float cursorMu_ = 0.5f;
};

}  // namespace platform
