#pragma once

#include "platform/math/Color.h"
#include "platform/tween/Tween.h"

namespace platform {

class CanvasGroup;
class Graphic;

// Tweens on UI: canvas-group fades and graphic colours. Each targets its component.
class UITweens {
public:
    static TweenPtr Fade(CanvasGroup* group, float endAlpha, float duration);
    static TweenPtr Fade(Graphic* graphic, float endAlpha, float duration);
    static TweenPtr Color(Graphic* graphic, const platform::Color& end, float duration);
};

}  // namespace platform
