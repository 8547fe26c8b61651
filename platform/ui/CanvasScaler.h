#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"

namespace platform {

// Sets the scale factor of the screen-space canvas on its object: a constant factor, or one
// that follows the screen against a reference resolution, matching its width (0), its
// height (1) or a blend (in log space), or expanding or shrinking to fit both.
class CanvasScaler final : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    CanvasScaler() = default;

    // The factor for a screen of that size.
    float ScaleFor(float screenWidth, float screenHeight) const;

    ScaleMode _uiScaleMode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1.0f;
    Vector2 _referenceResolution{800.0f, 600.0f};
    ScreenMatchMode _screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.0f;
    float _referencePixelsPerUnit = 100.0f;
};

}  // namespace platform
