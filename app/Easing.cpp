#include "app/Easing.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/math/Mathf.h"

using platform::Color;
using platform::Mathf;
using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;

namespace {

constexpr float kHalfPi = Mathf::PI / 2.0f;
constexpr float kTwoPi = Mathf::PI * 2.0f;

// The standard back overshoot, and the in-out form scaled by 1.525.
constexpr float kBack = 1.70158f;
constexpr float kBackPlusOne = 2.70158f;
constexpr float kBackInOut = 2.5949095f;
constexpr float kBackInOutPlusOne = 3.5949095f;

constexpr float kBounce = 7.5625f;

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

template <typename E, std::size_t N>
std::string_view NameOf(const std::array<std::pair<E, std::string_view>, N>& names, E value) {
    for (const auto& [v, name] : names)
        if (v == value) return name;
    return {};
}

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

float Exp2(float power) {
    return Mathf::Pow(2.0f, power);
}

// Outside 0..1 the circle would take the root of a negative; the curve flattens there instead.
float SqrtClamped(float value) {
    return Mathf::Sqrt(Mathf::Max(0.0f, value));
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
    if (!(d > 0.0f)) return 1.0f;
    if (std::isinf(d)) return 0.0f;

    const float p = t / d;
    const float q = t / (0.5f * d);

    switch (easing) {
        case EaseType::EaseIn:
            return p * p;
        case EaseType::EaseOut:
            return -p * (p - 2.0f);
        case EaseType::EaseInOut:
            if (q < 1.0f) return 0.5f * q * q;
            return -0.5f * ((q - 1.0f) * (q - 3.0f) - 1.0f);

        case EaseType::EaseInSine:
            return 1.0f - Mathf::Cos(p * kHalfPi);
        case EaseType::EaseOutSine:
            return Mathf::Sin(p * kHalfPi);
        case EaseType::EaseInOutSine:
            return -0.5f * (Mathf::Cos(p * Mathf::PI) - 1.0f);

        case EaseType::EaseInExpo:
            if (Mathf::Approximately(t, 0.0f)) return 0.0f;
            return Exp2(10.0f * (p - 1.0f));
        case EaseType::EaseOutExpo:
            if (Mathf::Approximately(t, d)) return 1.0f;
            return 1.0f - Exp2(-10.0f * p);
        case EaseType::EaseInOutExpo:
            if (Mathf::Approximately(t, 0.0f)) return 0.0f;
            if (Mathf::Approximately(t, d)) return 1.0f;
            if (q < 1.0f) return 0.5f * Exp2(10.0f * (q - 1.0f));
            return 0.5f * (2.0f - Exp2(-10.0f * (q - 1.0f)));

        case EaseType::EaseInCircle:
            return 1.0f - SqrtClamped(1.0f - p * p);
        case EaseType::EaseOutCircle:
            return SqrtClamped(1.0f - (p - 1.0f) * (p - 1.0f));
        case EaseType::EaseInOutCircle:
            if (q < 1.0f) return -0.5f * (SqrtClamped(1.0f - q * q) - 1.0f);
            return 0.5f * (SqrtClamped(1.0f - (q - 2.0f) * (q - 2.0f)) + 1.0f);

        case EaseType::EaseInElastic: {
            if (Mathf::Approximately(t, 0.0f)) return 0.0f;
            if (Mathf::Approximately(p, 1.0f)) return 1.0f;
            // The period is a share of the duration, so it is in the units of t and d.
            const float period = 0.3f * d;
            const float s = period / 4.0f;
            return -(Exp2(10.0f * (p - 1.0f)) * Mathf::Sin(((p - 1.0f) * d - s) * kTwoPi / period));
        }
        case EaseType::EaseOutElastic: {
            if (Mathf::Approximately(t, 0.0f)) return 0.0f;
            if (Mathf::Approximately(p, 1.0f)) return 1.0f;
            const float period = 0.3f * d;
            const float s = period / 4.0f;
            return Exp2(-10.0f * p) * Mathf::Sin((p * d - s) * kTwoPi / period) + 1.0f;
        }
        case EaseType::EaseInOutElastic: {
            if (Mathf::Approximately(t, 0.0f)) return 0.0f;
            if (Mathf::Approximately(q, 2.0f)) return 1.0f;
            const float period = 0.45f * d;
            const float s = period / 4.0f;
            const float r = q - 1.0f;
            const float wave = Mathf::Sin((r * d - s) * kTwoPi / period);
            if (r < 0.0f) return -0.5f * Exp2(10.0f * r) * wave;
            return 0.5f * Exp2(-10.0f * r) * wave + 1.0f;
        }

        case EaseType::EaseInBack:
            return p * p * (kBackPlusOne * p - kBack);
        case EaseType::EaseOutBack: {
            const float r = p - 1.0f;
            return r * r * (kBackPlusOne * r + kBack) + 1.0f;
        }
        case EaseType::EaseInOutBack: {
            if (q < 1.0f) return 0.5f * q * q * (kBackInOutPlusOne * q - kBackInOut);
            const float r = q - 2.0f;
            return 0.5f * (r * r * (kBackInOutPlusOne * r + kBackInOut) + 2.0f);
        }

        case EaseType::EaseInBounce:
            return EaseInBounce(t, d);
        case EaseType::EaseOutBounce:
            return EaseOutBounce(t, d);
        case EaseType::EaseInOutBounce:
            if (t < d / 2.0f) return 0.5f * (1.0f - EaseOutBounce(d - 2.0f * t, d));
            return 0.5f * EaseOutBounce(2.0f * t - d, d) + 0.5f;

        case EaseType::Linear:
        default:
            return p;
    }
}

float Easing::EaseOutBounce(float t, float d) {
    if (!(d > 0.0f)) return 1.0f;
    const float p = t / d;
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

float Easing::EaseInBounce(float t, float d) {
    if (!(d > 0.0f)) return 1.0f;
    return 1.0f - EaseOutBounce(d - t, d);
}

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
    return Color::Lerp(start, end, CalculateTime(easing, time, duration));
}

Quaternion Easing::Ease(EaseType easing, float time, float duration, const Quaternion& start,
                        const Quaternion& end) {
    return Quaternion::Slerp(start, end, CalculateTime(easing, time, duration));
}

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

void Easing::WaveTransformTime(float& t, float& d, int cycles, FadeType fade) {
    // The fade follows the whole wave, so it is taken before d shrinks to one cycle.
    const float m = FadeMultiplier(fade, t, d);
    d = d / static_cast<float>(cycles);
    // Time within the current cycle. A remainder instead of repeated subtraction: the
    // subtraction never ends for a cycle of zero or negative length, nor once d is below
    // half an ulp of t. A negative t is left as it is.
    if (d > 0.0f && std::isfinite(d) && t >= d) t = std::fmod(t, d);
    if (t > d / 2.0f) t = d - t;
    d = d / 2.0f;
    t = t * m;
}

float Easing::FadeMultiplier(FadeType fade, float t, float d) {
    const bool finished = !(d > 0.0f);
    switch (fade) {
        case FadeType::In:
            return finished ? 1.0f : t / d;
        case FadeType::Out:
            return finished ? 0.0f : 1.0f - t / d;
        case FadeType::InOut:
            if (finished) return 0.0f;
            if (2.0f * t < d) return 2.0f * t / d;
            return 2.0f - 2.0f * t / d;
        case FadeType::None:
        default:
            return 1.0f;
    }
}
