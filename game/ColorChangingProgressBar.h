#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"

// A progress slider whose bar turns from green-yellow to red as it fills, with an end
// marker riding on the fill's right edge.
class ColorChangingProgressBar : public platform::Behaviour {
public:
    // Designer-set.
    platform::Ref<platform::Image> _progressBarImage;
    platform::Ref<platform::Image> _terminatorImage;
    platform::Ref<platform::Slider> _progressSlider;
    platform::Ref<platform::RectTransform> _fillBarRectTransform;
    platform::Color CENTER_BAR_COLOR{0.96862745f, 0.7921569f, 0.06666667f, 1.0f};
    platform::Vector2 _terminatorImagePadding{0.09375f, 0.09375f};

    float _progressFrac = 0.0f;

    // The slider shows the fraction within [0.2, 0.98].
    void SetProgress(float frac);
    void SetTerminatorSprite(platform::Sprite* sprite);
    // The bar's hue for a slider value, in [0, 1).
    float BarHue(float sliderValue) const;

protected:
    void Update() override;
};
