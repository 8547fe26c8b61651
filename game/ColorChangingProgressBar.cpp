/*
 * Shows progress as a slider position, a bar colour and an end marker. SetProgress writes the
 * slider; Update then reads the slider back each frame and derives the colour and marker from it,
 * so they follow the displayed value and not the raw fraction.
 */
#include "game/ColorChangingProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

void ColorChangingProgressBar::SetProgress(float frac) {
    // The raw fraction is kept, while the slider gets the limited one: 0 is stored as 0 but shown
    // as 0.2.
    _progressFrac = frac;
    if (_progressSlider) _progressSlider->value(std::clamp(frac, 0.2f, 0.98f));
}

void ColorChangingProgressBar::SetTerminatorSprite(platform::Sprite* sprite) {
    if (_terminatorImage) _terminatorImage->sprite(sprite);
}

float ColorChangingProgressBar::BarHue(float sliderValue) const {
    float h = 0.0f, s = 0.0f, v = 0.0f;
    platform::Color::RGBToHSV(CENTER_BAR_COLOR, h, s, v);
    // With the default colour the hue is about 0.134. A slider at 0.2 gives -0.325, so the hue
    // rises by 0.1625 to about 0.297; at 0.98 the 0.3 cap applies, and 0.134 - 0.15 wraps from
    // -0.016 to 0.984.
    h += -0.5f * std::min(0.3f, sliderValue * 0.9f - 0.505f);
    // Near the top of the range the shift passes red: it goes on from the far end.
    h -= std::floor(h);
    // A tiny negative hue can round to exactly 1 after the wrap; it is returned as 0 to stay below
    // 1.
    return h < 1.0f ? h : 0.0f;
}

void ColorChangingProgressBar::Update() {
    if (!_progressSlider) return;
    float h = 0.0f, s = 0.0f, v = 0.0f;
    platform::Color::RGBToHSV(CENTER_BAR_COLOR, h, s, v);
    if (_progressBarImage)
        _progressBarImage->color(platform::Color::HSVToRGB(BarHue(_progressSlider->value()), s, v));
    if (!_terminatorImage || !_terminatorImage->sprite() || !_fillBarRectTransform) return;
    const auto corners = _fillBarRectTransform->GetWorldCorners();
    platform::Transform* marker = _terminatorImage->transform();
    // Corner 2 lies on the fill's right edge. The marker keeps its own z, so its depth is
    // unchanged.
    marker->position({corners[2].x - _terminatorImagePadding.x,
                      _fillBarRectTransform->transform()->position().y, marker->position().z});
}

VEMLAK_REGISTER_TYPE(ColorChangingProgressBar, "ColorChangingProgressBar",
                     "ColorChangingProgressBar") {
    using T = ColorChangingProgressBar;
    type.Base<platform::Behaviour>()
        .Field("_progressBarImage", &T::_progressBarImage)
        .Field("_terminatorImage", &T::_terminatorImage)
        .Field("_progressSlider", &T::_progressSlider)
        .Field("_fillBarRectTransform", &T::_fillBarRectTransform)
        .Field("CENTER_BAR_COLOR", &T::CENTER_BAR_COLOR)
        .Field("_terminatorImagePadding", &T::_terminatorImagePadding);
}
