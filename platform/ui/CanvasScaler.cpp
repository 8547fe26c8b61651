/*
 * Turns a screen size into a scale factor, either a constant or one drawn from the ratios of the
 * screen to the reference resolution, and registers the component's fields by name.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"

namespace platform {

float CanvasScaler::ScaleFor(float w, float h) const {
    if (_uiScaleMode == ScaleMode::ConstantPixelSize)
        return _scaleFactor > 0.0f ? _scaleFactor : 1.0f;
    const float rw = _referenceResolution.x > 0.0f ? _referenceResolution.x : 1.0f;
    const float rh = _referenceResolution.y > 0.0f ? _referenceResolution.y : 1.0f;
    // Written as negations so that NaN is caught too; a zero size would send the logarithms below
    // to minus infinity.
    if (!(w > 0.0f) || !(h > 0.0f)) return 1.0f;
    switch (_screenMatchMode) {
        case ScreenMatchMode::Expand:
            // For 1600x600 against 800x600 the ratios are 2 and 1: Expand takes 1, Shrink takes 2.
            return Mathf::Min(w / rw, h / rh);
        case ScreenMatchMode::Shrink:
            return Mathf::Max(w / rw, h / rh);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blending the logarithms keeps a half match fair to both axes.
            const float byWidth = std::log2(w / rw), byHeight = std::log2(h / rh);
            // With the ratios 2 and 1 the logarithms are 1 and 0; a match of 0.5 blends them to
            // 0.5, a factor of about 1.41.
            const float blend = Mathf::Lerp(byWidth, byHeight, Mathf::Clamp01(_matchWidthOrHeight));
            return std::exp2(blend);
        }
    }
}

VEMLAK_REGISTER_TYPE(CanvasScaler, "CanvasScaler", "platform.CanvasScaler") {
    type.Base<Behaviour>()
        .Field("_uiScaleMode", &CanvasScaler::_uiScaleMode)
        .Field("_scaleFactor", &CanvasScaler::_scaleFactor)
        .Field("_referenceResolution", &CanvasScaler::_referenceResolution)
        .Field("_screenMatchMode", &CanvasScaler::_screenMatchMode)
        .Field("_matchWidthOrHeight", &CanvasScaler::_matchWidthOrHeight)
        .Field("_referencePixelsPerUnit", &CanvasScaler::_referencePixelsPerUnit);
}

}  // namespace platform
