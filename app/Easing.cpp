/*
 * Turns a time and a duration into a progress factor along a chosen curve, and blends numbers,
 * vectors, colours or rotations by it. Each Ease overload gets its factor from CalculateTime. Each
 * Wave overload first lets WaveTransformTime fold its own copies of time and duration into one
 * rise and fall per cycle, then calls the matching Ease. The two name tables serve conversion in
 * both directions, and no state is kept between calls.
 */
#include "app/Easing.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/math/EaseCurves.h"
#include "platform/math/Mathf.h"

using platform::Color;
using platform::EaseCurves;
using platform::Mathf;
using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;

namespace {

// The size is written out, so it must grow with the list: too many entries do not compile, but too
// few do and leave trailing entries with an empty name.
constexpr std::array<std::pair<Easing::EaseType, std::string_view>, 22> kEaseNames{{
    {Easing::EaseType::Linear, "Linear"},
    {Easing::EaseType::EaseIn, "EaseIn"},
    {Easing::EaseType::EaseOut, "EaseOut"},
    {Easing::EaseType::EaseInOut, "EaseInOut"},
    {Easing::EaseType::EaseInSine, "EaseInSine"},
    {Easing::EaseType::EaseOutSine, "EaseOutSine"},
    {Easing::EaseType::EaseInOutSine, "EaseInOutSine"},
    {Easing::EaseType::EaseInExpo, "EaseInExpo"},
    {Easing::EaseType::EaseOutExpo, "EaseOutExpo"},
    {Easing::EaseType::EaseInOutExpo, "EaseInOutExpo"},
    {Easing::EaseType::EaseInCircle, "EaseInCircle"},
    {Easing::EaseType::EaseOutCircle, "EaseOutCircle"},
    {Easing::EaseType::EaseInOutCircle, "EaseInOutCircle"},
    {Easing::EaseType::EaseInElastic, "EaseInElastic"},
    {Easing::EaseType::EaseOutElastic, "EaseOutElastic"},
    {Easing::EaseType::EaseInOutElastic, "EaseInOutElastic"},
    {Easing::EaseType::EaseInBack, "EaseInBack"},
    {Easing::EaseType::EaseOutBack, "EaseOutBack"},
    {Easing::EaseType::EaseInOutBack, "EaseInOutBack"},
    {Easing::EaseType::EaseInBounce, "EaseInBounce"},
    {Easing::EaseType::EaseOutBounce, "EaseOutBounce"},
    {Easing::EaseType::EaseInOutBounce, "EaseInOutBounce"},
}};

constexpr std::array<std::pair<Easing::FadeType, std::string_view>, 4> kFadeNames{{
    {Easing::FadeType::None, "None"},
    {Easing::FadeType::In, "In"},
    {Easing::FadeType::Out, "Out"},
    {Easing::FadeType::InOut, "InOut"},
}};

// Gives an empty view for a value that is not in the table. The views refer to string literals, so
// callers may keep them.
template <typename E, std::size_t N>
std::string_view NameOf(const std::array<std::pair<E, std::string_view>, N>& names, E value) {
    for (const auto& [v, name] : names)
        if (v == value) return name;
    return {};
}

// Matches the exact spelling, including case. On failure value is left untouched, so a caller can
// preset a default and ignore the result.
template <typename E, std::size_t N>
bool ParseName(const std::array<std::pair<E, std::string_view>, N>& names, std::string_view text,
               E& value) {
    for (const auto& [v, name] : names) {
        if (text == name) {
            value = v;
            return true;
        }
    }
    return false;
}

}  // namespace

std::string_view Easing::EaseTypeName(EaseType value) {
    return NameOf(kEaseNames, value);
}
std::string_view Easing::FadeTypeName(FadeType value) {
    return NameOf(kFadeNames, value);
}
bool Easing::TryParseEaseType(std::string_view name, EaseType& value) {
    return ParseName(kEaseNames, name, value);
}
bool Easing::TryParseFadeType(std::string_view name, FadeType& value) {
    return ParseName(kFadeNames, name, value);
}

float Easing::CalculateTime(EaseType easing, float t, float d) {
    // Callers pass a positive duration; anything else must still give a usable progress.
    float degenerate;
    // The variable has no initial value and is read only when the call returns true.
    if (EaseCurves::Degenerate(d, degenerate)) return degenerate;
    switch (easing) {
        case EaseType::EaseIn:
            return EaseCurves::InQuad(t, d);
        case EaseType::EaseOut:
            return EaseCurves::OutQuad(t, d);
        case EaseType::EaseInOut:
            return EaseCurves::InOutQuad(t, d);
        case EaseType::EaseInSine:
            return EaseCurves::InSine(t, d);
        case EaseType::EaseOutSine:
            return EaseCurves::OutSine(t, d);
        case EaseType::EaseInOutSine:
            return EaseCurves::InOutSine(t, d);
        case EaseType::EaseInExpo:
            return EaseCurves::InExpo(t, d);
        case EaseType::EaseOutExpo:
            return EaseCurves::OutExpo(t, d);
        case EaseType::EaseInOutExpo:
            return EaseCurves::InOutExpo(t, d);
        case EaseType::EaseInCircle:
            return EaseCurves::InCirc(t, d);
        case EaseType::EaseOutCircle:
            return EaseCurves::OutCirc(t, d);
        case EaseType::EaseInOutCircle:
            return EaseCurves::InOutCirc(t, d);
        case EaseType::EaseInElastic:
            return EaseCurves::InElastic(t, d);
        case EaseType::EaseOutElastic:
            return EaseCurves::OutElastic(t, d);
        case EaseType::EaseInOutElastic:
            return EaseCurves::InOutElastic(t, d);
        case EaseType::EaseInBack:
            return EaseCurves::InBack(t, d);
        case EaseType::EaseOutBack:
            return EaseCurves::OutBack(t, d);
        case EaseType::EaseInOutBack:
            return EaseCurves::InOutBack(t, d);
        case EaseType::EaseInBounce:
            return EaseCurves::InBounce(t, d);
        case EaseType::EaseOutBounce:
            return EaseCurves::OutBounce(t, d);
        case EaseType::EaseInOutBounce:
            return EaseCurves::InOutBounce(t, d);
        // Linear shares the default branch, so a number cast to EaseType that matches no
        // enumerator still gives an even progress.
        case EaseType::Linear:
        default:
            return EaseCurves::Linear(t, d);
    }
}

// Goes straight to the curve, without the duration check that CalculateTime makes first; the same
// holds for EaseInBounce.
float Easing::EaseOutBounce(float t, float d) {
    return EaseCurves::OutBounce(t, d);
}

float Easing::EaseInBounce(float t, float d) {
    return EaseCurves::InBounce(t, d);
}

// Unclamped because the Back and Elastic curves leave the range 0 to 1 on purpose: from 0 to 10, a
// factor of 1.1 must give 11, and a clamp would flatten the overshoot.
float Easing::Ease(EaseType easing, float time, float duration, float start, float end) {
    return Mathf::LerpUnclamped(start, end, CalculateTime(easing, time, duration));
}

Vector2 Easing::Ease(EaseType easing, float time, float duration, const Vector2& start,
                     const Vector2& end) {
    return Vector2::LerpUnclamped(start, end, CalculateTime(easing, time, duration));
}

Vector3 Easing::Ease(EaseType easing, float time, float duration, const Vector3& start,
                     const Vector3& end) {
    return Vector3::LerpUnclamped(start, end, CalculateTime(easing, time, duration));
}

Vector4 Easing::Ease(EaseType easing, float time, float duration, const Vector4& start,
                     const Vector4& end) {
    return Vector4::LerpUnclamped(start, end, CalculateTime(easing, time, duration));
}

Color Easing::Ease(EaseType easing, float time, float duration, const Color& start,
                   const Color& end) {
    // Unlike the number and vector overloads this uses Lerp, so the treatment of a factor outside
    // 0 to 1 is left to Color.
    return Color::Lerp(start, end, CalculateTime(easing, time, duration));
}

Quaternion Easing::Ease(EaseType easing, float time, float duration, const Quaternion& start,
                        const Quaternion& end) {
    // Slerp follows the arc between the rotations, so equal steps of the factor turn by equal
    // angles, which a blend of the components would not do.
    return Quaternion::Slerp(start, end, CalculateTime(easing, time, duration));
}

// Reaches max in the middle of each cycle and is back at start at its end. Linear from 0 to 10
// over duration 4 with 2 cycles and no fade gives 10 at time 1, 5 at time 1.5, 0 at time 2 and 10
// again at time 3. Time and duration are passed by value, so rewriting them does not reach the
// caller.
float Easing::Wave(EaseType easing, float time, float duration, float start, float max, int cycles,
                   FadeType fade) {
    WaveTransformTime(time, duration, cycles, fade);
    return Ease(easing, time, duration, start, max);
}

Vector2 Easing::Wave(EaseType easing, float time, float duration, const Vector2& start,
                     const Vector2& max, int cycles, FadeType fade) {
    WaveTransformTime(time, duration, cycles, fade);
    return Ease(easing, time, duration, start, max);
}

Vector3 Easing::Wave(EaseType easing, float time, float duration, const Vector3& start,
                     const Vector3& max, int cycles, FadeType fade) {
    WaveTransformTime(time, duration, cycles, fade);
    return Ease(easing, time, duration, start, max);
}

Vector4 Easing::Wave(EaseType easing, float time, float duration, const Vector4& start,
                     const Vector4& max, int cycles, FadeType fade) {
    WaveTransformTime(time, duration, cycles, fade);
    return Ease(easing, time, duration, start, max);
}

Color Easing::Wave(EaseType easing, float time, float duration, const Color& start,
                   const Color& max, int cycles, FadeType fade) {
    WaveTransformTime(time, duration, cycles, fade);
    return Ease(easing, time, duration, start, max);
}

// Rewrites t and d in place so that a plain ease over them draws the wave. For t 3, d 4, 2 cycles
// and an Out fade: the multiplier is 0.25, a cycle lasts 2, the time within it is 1, the half
// cycle is 1, and the result is t 0.25 and d 1, a quarter of the way to the peak on a linear
// curve.
void Easing::WaveTransformTime(float& t, float& d, int cycles, FadeType fade) {
    // The fade follows the whole wave, so it is taken before d shrinks to one cycle.
    const float m = FadeMultiplier(fade, t, d);
    d = d / static_cast<float>(cycles);
    // Time within the current cycle. A remainder instead of repeated subtraction: the
    // subtraction never ends for a cycle of zero or negative length, nor once d is below
    // half an ulp of t. A negative t is left as it is.
    if (d > 0.0f && std::isfinite(d) && t >= d) t = std::fmod(t, d);
    // The second half of a cycle is mirrored onto the first: in a cycle of 2, time 1.5 becomes
    // 0.5. This needs the full cycle length, so d is halved only afterwards.
    if (t > d / 2.0f) t = d - t;
    d = d / 2.0f;
    // The fade scales the time and not the blended value, so it passes through the curve: a
    // multiplier of 0.5 at the peak gives half the height with Linear but only a quarter with the
    // quadratic EaseIn.
    t = t * m;
}

// The factor stays within 0 to 1 as long as t lies between 0 and d; t is not clamped here.
float Easing::FadeMultiplier(FadeType fade, float t, float d) {
    // Written as a negated comparison so that a NaN duration also counts as finished. The fades
    // then return the value they have at the end of the wave, 1 for In and 0 for Out and InOut,
    // and the division by d is avoided.
    const bool finished = !(d > 0.0f);
    switch (fade) {
        case FadeType::In:
            return finished ? 1.0f : t / d;
        case FadeType::Out:
            return finished ? 0.0f : 1.0f - t / d;
        case FadeType::InOut:
            if (finished) return 0.0f;
            // Rises to 1 at the middle and falls again: for d 4, times 1, 2 and 3 give 0.5, 1 and
            // 0.5. The middle itself takes the falling formula, which also yields 1 there, so
            // there is no jump.
            if (2.0f * t < d) return 2.0f * t / d;
            return 2.0f - 2.0f * t / d;
        case FadeType::None:
        default:
            return 1.0f;
    }
}
