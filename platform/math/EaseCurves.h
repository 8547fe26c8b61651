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
    // The standard back overshoot. Every curve takes one, so all share one signature (a
    // table of curves needs no wrappers); only the back curves read it.
    static constexpr float kBackOvershoot = 1.70158f;
    using Curve = float (*)(float t, float d, float overshoot);

    static float Linear(float t, float d, float overshoot = kBackOvershoot);
    static float InQuad(float t, float d, float overshoot = kBackOvershoot);
    static float OutQuad(float t, float d, float overshoot = kBackOvershoot);
    static float InOutQuad(float t, float d, float overshoot = kBackOvershoot);
    static float InCubic(float t, float d, float overshoot = kBackOvershoot);
    static float OutCubic(float t, float d, float overshoot = kBackOvershoot);
    static float InOutCubic(float t, float d, float overshoot = kBackOvershoot);
    static float InQuart(float t, float d, float overshoot = kBackOvershoot);
    static float OutQuart(float t, float d, float overshoot = kBackOvershoot);
    static float InOutQuart(float t, float d, float overshoot = kBackOvershoot);
    static float InQuint(float t, float d, float overshoot = kBackOvershoot);
    static float OutQuint(float t, float d, float overshoot = kBackOvershoot);
    static float InOutQuint(float t, float d, float overshoot = kBackOvershoot);
    static float InSine(float t, float d, float overshoot = kBackOvershoot);
    static float OutSine(float t, float d, float overshoot = kBackOvershoot);
    static float InOutSine(float t, float d, float overshoot = kBackOvershoot);
    static float InExpo(float t, float d, float overshoot = kBackOvershoot);
    static float OutExpo(float t, float d, float overshoot = kBackOvershoot);
    static float InOutExpo(float t, float d, float overshoot = kBackOvershoot);
    static float InCirc(float t, float d, float overshoot = kBackOvershoot);
    static float OutCirc(float t, float d, float overshoot = kBackOvershoot);
    static float InOutCirc(float t, float d, float overshoot = kBackOvershoot);
    // Amplitude 1; the period is 0.3 of the duration (0.45 for the in-out form).
    static float InElastic(float t, float d, float overshoot = kBackOvershoot);
    static float OutElastic(float t, float d, float overshoot = kBackOvershoot);
    static float InOutElastic(float t, float d, float overshoot = kBackOvershoot);
    // The in-out form scales the overshoot by 1.525.
    static float InBack(float t, float d, float overshoot = kBackOvershoot);
    static float OutBack(float t, float d, float overshoot = kBackOvershoot);
    static float InOutBack(float t, float d, float overshoot = kBackOvershoot);
    static float InBounce(float t, float d, float overshoot = kBackOvershoot);
    static float OutBounce(float t, float d, float overshoot = kBackOvershoot);
    static float InOutBounce(float t, float d, float overshoot = kBackOvershoot);

    // True when the duration leaves nothing to ease: `progress` is then the answer.
    static bool Degenerate(float d, float& progress);
};

}  // namespace platform
