#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace platform {

// Draws one immediate line each frame from its object to a point given in the object's
// space: a debug line that scene files can place.
class ImmediateLine final : public Behaviour {
public:
    ImmediateLine() = default;

    Vector3 _to = Vector3::forward();
    Color _color = Color::white();
    bool _depthTest = true;

protected:
    void LateUpdate() override;
};

}  // namespace platform
