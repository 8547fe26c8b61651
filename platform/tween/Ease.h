#pragma once

#include <string_view>

#include "platform/math/EaseCurves.h"

namespace platform {

// The tween layer's eases. The Penner curves are the shared ones of EaseCurves (the same
// maths as the app's Easing); the flash eases are the layer's own. Unset stands for the
// layer's default ease (Tweens::defaultEaseType).
enum class Ease {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    // The value flashes between start and end: `overshoot` (rounded up, at least 1) flashes,
    // always finishing at the end. In: the flashes grow from nothing; Out: they die down
    // over the duration; InOut: strongest in the middle. Between flashes the value follows
    // the linear progress.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

std::string_view EaseName(Ease ease);
bool TryParseEase(std::string_view name, Ease& out);

// Progress at `time` of `duration`: 0 at the start, 1 at the end. `overshoot` is the back
// eases' overshoot and the flash eases' number of flashes.
float EaseProgress(Ease ease, float time, float duration, float overshoot);
// The curve itself, for callers that ease many times with one ease.
EaseCurves::Curve EaseCurveOf(Ease ease);

}  // namespace platform
