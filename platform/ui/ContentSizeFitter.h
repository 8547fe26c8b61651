#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

// Sizes its own rectangle, per axis, to the minimum or preferred size of its content (its
// layout group, else its graphics, such as a text).
class ContentSizeFitter final : public Behaviour {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    ContentSizeFitter() = default;
    void SetLayout(int axis);

    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

}  // namespace platform
