#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"

namespace platform {

class RectTransform;

// Clips the graphics below it to its rectangle; nested masks clip to their overlap. The
// softness fades the edges in over that many canvas units inside the rectangle. Rays
// outside the rectangle do not reach the graphics below.
class RectMask2D final : public Behaviour {
public:
    RectMask2D() = default;

    Vector2 softness() const { return _softness; }
    void softness(const Vector2& value) { _softness = value; }
    RectTransform* rectTransform() const;

    Vector2 _softness{0.0f, 0.0f};

protected:
    void Awake() override;
};

}  // namespace platform
