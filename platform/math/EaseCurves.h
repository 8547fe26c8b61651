#pragma once

namespace platform {

// The published (Penner) easing equations as progress over a duration: each takes the time
// t and duration d and gives 0 at t = 0 and 1 at t = d. Single precision, no state; shared
// by the app's Easing and the tween layer, so both ease alike.
//
// A duration that is not positive counts as finished (1) and an endless one as never
// started (0); the in-out forms split at the midpoint, which belongs to the second half.
class EaseCurves {
public:
    // The standard back overshoot.
    static constexpr float kBackOvershoot = 1.70158f;

    static float Linear(float t, float d);
    static float InQuad(float t, float d);
    static float OutQuad(float t, float d);
    static float InOutQuad(float t, float d);
    static float InCubic(float t, float d);
    static float OutCubic(float t, float d);
    static float InOutCubic(float t, float d);
    static float InQuart(float t, float d);
    static float OutQuart(float t, float d);
    static float InOutQuart(float t, float d);
    static float InQuint(float t, float d);
    static float OutQuint(float t, float d);
    static float InOutQuint(float t, float d);
    static float InSine(float t, float d);
    static float OutSine(float t, float d);
    static float InOutSine(float t, float d);
    static float InExpo(float t, float d);
    static float OutExpo(float t, float d);
    static float InOutExpo(float t, float d);
    static float InCirc(float t, float d);
    static float OutCirc(float t, float d);
    static float InOutCirc(float t, float d);
    // Amplitude 1; the period is 0.3 of the duration (0.45 for the in-out form).
    static float InElastic(float t, float d);
    static float OutElastic(float t, float d);
    static float InOutElastic(float t, float d);
    // The in-out form scales the overshoot by 1.525.
    static float InBack(float t, float d, float overshoot = kBackOvershoot);
    static float OutBack(float t, float d, float overshoot = kBackOvershoot);
    static float InOutBack(float t, float d, float overshoot = kBackOvershoot);
    static float InBounce(float t, float d);
    static float OutBounce(float t, float d);
    static float InOutBounce(float t, float d);

    // True when the duration leaves nothing to ease: `progress` is then the answer.
    static bool Degenerate(float d, float& progress);
};

}  // namespace platform
