/*
 * Computes easing progress from an elapsed time t and a duration d, with plain functions that keep
 * no state. Most curves first pass d through a guard macro that returns early for durations with
 * nothing to ease, then normalise t to p = t / d, or to q, which runs from 0 to 2, for the in-out
 * forms. Out forms usually work on r = p - 1, which runs from -1 to 0. The t argument is not
 * clamped, so a caller that overruns d gets whatever the formula yields there. The bounce curves
 * are built on OutBounce by mirroring and halving.
 */
#include "platform/math/EaseCurves.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace platform {
namespace {

constexpr float kHalfPi = Mathf::PI / 2.0f;
constexpr float kTwoPi = Mathf::PI * 2.0f;

// The standard constants as literals, so the default curves need no float sum at run time.
constexpr float kBackPlusOne = 2.70158f;
// 1.70158 * 1.525, the overshoot as scaled for the in-out form.
constexpr float kBackInOut = 2.5949095f;
constexpr float kBackInOutPlusOne = 3.5949095f;

// The square of 2.75, so the first bounce arc reaches exactly 1 at p = 1 / 2.75.
constexpr float kBounce = 7.5625f;

float Exp2(float power) {
    return Mathf::Pow(2.0f, power);
}

// Outside 0..1 the circle would take the root of a negative; the curve flattens there instead.
float SqrtClamped(float value) {
    return Mathf::Sqrt(Mathf::Max(0.0f, value));
}

}  // namespace

// Negating the comparison sends NaN the same way as zero and negative durations, which a plain d
// <= 0 would miss. When the result is false, progress is left unset and must not be read.
bool EaseCurves::Degenerate(float d, float& progress) {
    if (!(d > 0.0f)) {
        progress = 1.0f;
        return true;
    }
    if (std::isinf(d)) {
        progress = 0.0f;
        return true;
    }
    return false;
}

// Returns from the curve that uses it, not just from the block. The do/while wrapper makes it a
// single statement, so it needs a semicolon and stays correct under an unbraced if.
#define VEMLAK_EASE_GUARD(d)                                \
    do {                                                    \
        float degenerate_;                                  \
        if (Degenerate(d, degenerate_)) return degenerate_; \
    } while (false)

float EaseCurves::Linear(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    return t / d;
}

float EaseCurves::InQuad(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    const float p = t / d;
    return p * p;
}
float EaseCurves::OutQuad(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    const float p = t / d;
    // Equals 1 - (1 - p)^2: p = 0.5 gives 0.75.
    return -p * (p - 2.0f);
}
float EaseCurves::InOutQuad(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    // Dividing by half the duration puts the midpoint at q = 1, where both branches meet at 0.5.
    const float q = t / (0.5f * d);
    if (q < 1.0f) return 0.5f * q * q;
    return -0.5f * ((q - 1.0f) * (q - 3.0f) - 1.0f);
}

float EaseCurves::InCubic(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    const float p = t / d;
    return p * p * p;
}
float EaseCurves::OutCubic(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    const float r = t / d - 1.0f;
    // An odd power keeps the negative sign of r, so adding 1 is enough: halfway, r = -0.5 gives
    // 0.875.
    return r * r * r + 1.0f;
}
float EaseCurves::InOutCubic(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    const float q = t / (0.5f * d);
    if (q < 1.0f) return 0.5f * q * q * q;
    const float r = q - 2.0f;
    // q = 1.5 gives r = -0.5 and 0.5 * (-0.125 + 2) = 0.9375.
    return 0.5f * (r * r * r + 2.0f);
}

float EaseCurves::InQuart(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    const float p = t / d;
    return p * p * p * p;
}
float EaseCurves::OutQuart(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    const float r = t / d - 1.0f;
    // An even power loses the sign of r, hence the negation that the cubic and quintic forms don't
    // have: r = -0.5 gives 0.9375.
    return -(r * r * r * r - 1.0f);
}
float EaseCurves::InOutQuart(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    const float q = t / (0.5f * d);
    if (q < 1.0f) return 0.5f * q * q * q * q;
    const float r = q - 2.0f;
    return -0.5f * (r * r * r * r - 2.0f);
}

float EaseCurves::InQuint(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    const float p = t / d;
    return p * p * p * p * p;
}
float EaseCurves::OutQuint(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    const float r = t / d - 1.0f;
    return r * r * r * r * r + 1.0f;
}
float EaseCurves::InOutQuint(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    const float q = t / (0.5f * d);
    if (q < 1.0f) return 0.5f * q * q * q * q * q;
    const float r = q - 2.0f;
    return 0.5f * (r * r * r * r * r + 2.0f);
}

float EaseCurves::InSine(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    // A quarter of a cosine wave; InOutSine uses half a wave to flatten both ends.
    return 1.0f - Mathf::Cos(t / d * kHalfPi);
}
float EaseCurves::OutSine(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    return Mathf::Sin(t / d * kHalfPi);
}
float EaseCurves::InOutSine(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    return -0.5f * (Mathf::Cos(t / d * Mathf::PI) - 1.0f);
}

float EaseCurves::InExpo(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    // The exponential only reaches 2^-10, about 0.001, at t = 0, so the start is pinned to avoid a
    // visible step.
    if (Mathf::Approximately(t, 0.0f)) return 0.0f;
    return Exp2(10.0f * (t / d - 1.0f));
}
float EaseCurves::OutExpo(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    // Without this the curve would end at about 0.999.
    if (Mathf::Approximately(t, d)) return 1.0f;
    return 1.0f - Exp2(-10.0f * (t / d));
}
float EaseCurves::InOutExpo(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    if (Mathf::Approximately(t, 0.0f)) return 0.0f;
    if (Mathf::Approximately(t, d)) return 1.0f;
    const float q = t / (0.5f * d);
    if (q < 1.0f) return 0.5f * Exp2(10.0f * (q - 1.0f));
    // At q = 1 this is 0.5 * (2 - 1) = 0.5, matching the first half.
    return 0.5f * (2.0f - Exp2(-10.0f * (q - 1.0f)));
}

float EaseCurves::InCirc(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    const float p = t / d;
    return 1.0f - SqrtClamped(1.0f - p * p);
}
float EaseCurves::OutCirc(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    const float p = t / d;
    return SqrtClamped(1.0f - (p - 1.0f) * (p - 1.0f));
}
float EaseCurves::InOutCirc(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    const float q = t / (0.5f * d);
    if (q < 1.0f) return -0.5f * (SqrtClamped(1.0f - q * q) - 1.0f);
    // At q = 1 the root is 0 and the result 0.5, so the halves join.
    return 0.5f * (SqrtClamped(1.0f - (q - 2.0f) * (q - 2.0f)) + 1.0f);
}

float EaseCurves::InElastic(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    const float p = t / d;
    // The raw formula gives about -0.0005 at the start, so both ends are pinned to exact values.
    if (Mathf::Approximately(t, 0.0f)) return 0.0f;
    if (Mathf::Approximately(p, 1.0f)) return 1.0f;
    // The period is a share of the duration, so it is in the units of t and d.
    const float period = 0.3f * d;
    // A quarter period of shift puts the sine at -1 when p = 1, and the leading minus turns that
    // into 1.
    const float s = period / 4.0f;
    return -(Exp2(10.0f * (p - 1.0f)) * Mathf::Sin(((p - 1.0f) * d - s) * kTwoPi / period));
}
float EaseCurves::OutElastic(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    const float p = t / d;
    if (Mathf::Approximately(t, 0.0f)) return 0.0f;
    if (Mathf::Approximately(p, 1.0f)) return 1.0f;
    const float period = 0.3f * d;
    const float s = period / 4.0f;
    // The wave dies away around 1, so values pass above 1 before settling.
    return Exp2(-10.0f * p) * Mathf::Sin((p * d - s) * kTwoPi / period) + 1.0f;
}
float EaseCurves::InOutElastic(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    const float q = t / (0.5f * d);
    if (Mathf::Approximately(t, 0.0f)) return 0.0f;
    if (Mathf::Approximately(q, 2.0f)) return 1.0f;
    const float period = 0.45f * d;
    const float s = period / 4.0f;
    // r runs from -1 to 1 with the midpoint at 0; there the sine is -1 and both branches give 0.5.
    const float r = q - 1.0f;
    const float wave = Mathf::Sin((r * d - s) * kTwoPi / period);
    if (r < 0.0f) return -0.5f * Exp2(10.0f * r) * wave;
    return 0.5f * Exp2(-10.0f * r) * wave + 1.0f;
}

float EaseCurves::InBack(float t, float d, float overshoot) {
    VEMLAK_EASE_GUARD(d);
    const float p = t / d;
    // The exact comparison is intended: the default arrives unchanged and takes the literal, while
    // other values pay for the sum.
    const float plusOne = overshoot == kBackOvershoot ? kBackPlusOne : overshoot + 1.0f;
    // Dips below 0 before rising: with the default overshoot, p = 0.5 gives about -0.088.
    return p * p * (plusOne * p - overshoot);
}
float EaseCurves::OutBack(float t, float d, float overshoot) {
    VEMLAK_EASE_GUARD(d);
    const float r = t / d - 1.0f;
    const float plusOne = overshoot == kBackOvershoot ? kBackPlusOne : overshoot + 1.0f;
    return r * r * (plusOne * r + overshoot) + 1.0f;
}
float EaseCurves::InOutBack(float t, float d, float overshoot) {
    VEMLAK_EASE_GUARD(d);
    const float q = t / (0.5f * d);
    // Both s and plusOne must come from the same overshoot, since plusOne - s = 1 is what makes
    // the halves meet at 0.5.
    const float s = overshoot == kBackOvershoot ? kBackInOut : overshoot * 1.525f;
    const float plusOne = overshoot == kBackOvershoot ? kBackInOutPlusOne : s + 1.0f;
    if (q < 1.0f) return 0.5f * q * q * (plusOne * q - s);
    const float r = q - 2.0f;
    return 0.5f * (r * r * (plusOne * r + s) + 2.0f);
}

float EaseCurves::OutBounce(float t, float d, float) {
    if (!(d > 0.0f)) return 1.0f;
    const float p = t / d;
    // Each arc is a parabola that touches 1 at its ends. The later ones are centred on their r = 0
    // and bottom out at 0.75, 0.9375 and 0.984375, so changing one offset breaks the joins.
    if (p < 1.0f / 2.75f) return kBounce * p * p;
    if (p < 2.0f / 2.75f) {
        const float r = p - 1.5f / 2.75f;
        return kBounce * r * r + 0.75f;
    }
    if (p < 2.5f / 2.75f) {
        const float r = p - 2.25f / 2.75f;
        return kBounce * r * r + 0.9375f;
    }
    const float r = p - 2.625f / 2.75f;
    return kBounce * r * r + 0.984375f;
}
float EaseCurves::InBounce(float t, float d, float) {
    if (!(d > 0.0f)) return 1.0f;
    // OutBounce played backwards and upside down.
    return 1.0f - OutBounce(d - t, d);
}
float EaseCurves::InOutBounce(float t, float d, float) {
    VEMLAK_EASE_GUARD(d);
    // Each half runs a whole bounce at double speed. At t = d / 4 the inner call sees d / 2 and
    // returns 0.765625, giving about 0.117.
    if (t < d / 2.0f) return 0.5f * (1.0f - OutBounce(d - 2.0f * t, d));
    return 0.5f * OutBounce(2.0f * t - d, d) + 0.5f;
}

#undef VEMLAK_EASE_GUARD

}  // namespace platform
