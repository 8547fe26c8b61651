#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

// An outline around the renderers of its object, of a width in pixels, shown while the
// component is enabled. The renderer keeps the setting; it draws no outline yet.
class Outline final : public Behaviour {
public:
    float OutlineWidth() const { return _outlineWidth; }
    void OutlineWidth(float value) { _outlineWidth = value < 0.0f ? 0.0f : value; }

    float _outlineWidth = 2.0f;
};

}  // namespace platform
