#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/math/EaseCurves.h"
#include "platform/math/Mathf.h"

namespace platform {
namespace {

constexpr std::array<std::pair<Ease, std::string_view>, 36> kNames{{
    {Ease::Unset, "Unset"},           {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
    {Ease::Flash, "Flash"},           {Ease::InFlash, "InFlash"},
    {Ease::OutFlash, "OutFlash"},     {Ease::InOutFlash, "InOutFlash"},
}};

// A triangle wave over p in 0..1 with an odd number of half-waves, so it ends at 1.
float FlashWave(float p, float overshoot) {
    int flashes = Mathf::Max(1, static_cast<int>(std::ceil(overshoot)));
    int halves = 2 * flashes - 1;
    float s = Mathf::Clamp01(p) * static_cast<float>(halves);
    if (s >= static_cast<float>(halves)) return 1.0f;
    int i = static_cast<int>(std::floor(s));
    float f = s - static_cast<float>(i);
    return (i % 2 == 0) ? f : 1.0f - f;
}

float FlashProgress(Ease ease, float t, float d, float overshoot) {
    float degenerate;
    if (EaseCurves::Degenerate(d, degenerate)) return degenerate;
    const float p = t / d;
    float envelope = 1.0f;
    switch (ease) {
        case Ease::InFlash:
            envelope = p;
            break;
        case Ease::OutFlash:
            envelope = 1.0f - p;
            break;
        case Ease::InOutFlash:
            envelope = 1.0f - Mathf::Abs(2.0f * p - 1.0f);
            break;
        default:
            break;
    }
    return p + (FlashWave(p, overshoot) - p) * envelope;
}

}  // namespace

std::string_view EaseName(Ease ease) {
    for (const auto& [e, name] : kNames)
        if (e == ease) return name;
    return {};
}

bool TryParseEase(std::string_view name, Ease& out) {
    for (const auto& [e, n] : kNames)
        if (n == name) {
            out = e;
            return true;
        }
    return false;
}

float EaseProgress(Ease ease, float t, float d, float overshoot) {
    using C = EaseCurves;
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear:
            return C::Linear(t, d);
        case Ease::InSine:
            return C::InSine(t, d);
        case Ease::OutSine:
            return C::OutSine(t, d);
        case Ease::InOutSine:
            return C::InOutSine(t, d);
        case Ease::InQuad:
            return C::InQuad(t, d);
        case Ease::OutQuad:
            return C::OutQuad(t, d);
        case Ease::InOutQuad:
            return C::InOutQuad(t, d);
        case Ease::InCubic:
            return C::InCubic(t, d);
        case Ease::OutCubic:
            return C::OutCubic(t, d);
        case Ease::InOutCubic:
            return C::InOutCubic(t, d);
        case Ease::InQuart:
            return C::InQuart(t, d);
        case Ease::OutQuart:
            return C::OutQuart(t, d);
        case Ease::InOutQuart:
            return C::InOutQuart(t, d);
        case Ease::InQuint:
            return C::InQuint(t, d);
        case Ease::OutQuint:
            return C::OutQuint(t, d);
        case Ease::InOutQuint:
            return C::InOutQuint(t, d);
        case Ease::InExpo:
            return C::InExpo(t, d);
        case Ease::OutExpo:
            return C::OutExpo(t, d);
        case Ease::InOutExpo:
            return C::InOutExpo(t, d);
        case Ease::InCirc:
            return C::InCirc(t, d);
        case Ease::OutCirc:
            return C::OutCirc(t, d);
        case Ease::InOutCirc:
            return C::InOutCirc(t, d);
        case Ease::InElastic:
            return C::InElastic(t, d);
        case Ease::OutElastic:
            return C::OutElastic(t, d);
        case Ease::InOutElastic:
            return C::InOutElastic(t, d);
        case Ease::InBack:
            return C::InBack(t, d, overshoot);
        case Ease::OutBack:
            return C::OutBack(t, d, overshoot);
        case Ease::InOutBack:
            return C::InOutBack(t, d, overshoot);
        case Ease::InBounce:
            return C::InBounce(t, d);
        case Ease::OutBounce:
            return C::OutBounce(t, d);
        case Ease::InOutBounce:
            return C::InOutBounce(t, d);
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return FlashProgress(ease, t, d, overshoot);
    }
    return C::Linear(t, d);
}

}  // namespace platform
