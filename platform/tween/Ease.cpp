/*
 * Translates eases to and from their names and to the curve functions that compute them. Names are
 * found by searching kNames, while curves are picked from kCurves by enumerator value, so that
 * table must follow the enum's order. EaseProgress is a lookup through EaseCurveOf followed by one
 * call. The flash curves defined here share FlashProgress and differ only in its envelope.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/math/EaseCurves.h"
#include "platform/math/Mathf.h"

namespace platform {
namespace {

// Row order is free, as both lookups compare entries. The size must match the rows: a missing one
// would leave a trailing Unset with an empty name.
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
    // An overshoot of 1.7 gives 2 flashes and so 3 half-waves: the wave peaks at p = 1/3, is back
    // at 0 at 2/3 and ends at 1.
    int flashes = Mathf::Max(1, static_cast<int>(std::ceil(overshoot)));
    int halves = 2 * flashes - 1;
    float s = Mathf::Clamp01(p) * static_cast<float>(halves);
    if (s >= static_cast<float>(halves)) return 1.0f;
    int i = static_cast<int>(std::floor(s));
    float f = s - static_cast<float>(i);
    return (i % 2 == 0) ? f : 1.0f - f;
}

float FlashProgress(float t, float d, float overshoot, int kind) {
    float degenerate;
    // When this returns true its value is the answer, and the division by d is not reached.
    if (EaseCurves::Degenerate(d, degenerate)) return degenerate;
    const float p = t / d;
    float envelope = 1.0f;
    if (kind == 1) envelope = p;
    if (kind == 2) envelope = 1.0f - p;
    if (kind == 3) envelope = 1.0f - Mathf::Abs(2.0f * p - 1.0f);
    // Blends from linear progress towards the wave. With 2 flashes at p = 1/3 the wave is 1, so
    // InFlash gives 0.56 and OutFlash 0.78. With one flash the wave equals p and the result is
    // linear.
    return p + (FlashWave(p, overshoot) - p) * envelope;
}
float Flash(float t, float d, float o) {
    return FlashProgress(t, d, o, 0);
}
float InFlash(float t, float d, float o) {
    return FlashProgress(t, d, o, 1);
}
float OutFlash(float t, float d, float o) {
    return FlashProgress(t, d, o, 2);
}
float InOutFlash(float t, float d, float o) {
    return FlashProgress(t, d, o, 3);
}

// By enumerator value.
using C = EaseCurves;
constexpr EaseCurves::Curve kCurves[] = {
    C::Linear,     C::Linear,       C::InSine,  C::OutSine,  C::InOutSine,  C::InQuad,
    C::OutQuad,    C::InOutQuad,    C::InCubic, C::OutCubic, C::InOutCubic, C::InQuart,
    C::OutQuart,   C::InOutQuart,   C::InQuint, C::OutQuint, C::InOutQuint, C::InExpo,
    C::OutExpo,    C::InOutExpo,    C::InCirc,  C::OutCirc,  C::InOutCirc,  C::InElastic,
    C::OutElastic, C::InOutElastic, C::InBack,  C::OutBack,  C::InOutBack,  C::InBounce,
    C::OutBounce,  C::InOutBounce,  Flash,      InFlash,     OutFlash,      InOutFlash,
};
// Checks the count only, not the order, and relies on InOutFlash staying the last enumerator.
static_assert(sizeof(kCurves) / sizeof(kCurves[0]) ==
              static_cast<std::size_t>(Ease::InOutFlash) + 1);

}  // namespace

// A value missing from the table gives an empty view.
std::string_view EaseName(Ease ease) {
    for (const auto& [e, name] : kNames)
        if (e == ease) return name;
    return {};
}

// The match is exact, including case; out is left alone on failure.
bool TryParseEase(std::string_view name, Ease& out) {
    for (const auto& [e, n] : kNames)
        if (n == name) {
            out = e;
            return true;
        }
    return false;
}

EaseCurves::Curve EaseCurveOf(Ease ease) {
    // A negative value becomes a huge index here and so also ends at Linear. Unset gives Linear
    // too; the layer's default is not looked up.
    const auto i = static_cast<std::size_t>(ease);
    return i < sizeof(kCurves) / sizeof(kCurves[0]) ? kCurves[i] : EaseCurves::Linear;
}

float EaseProgress(Ease ease, float t, float d, float overshoot) {
    return EaseCurveOf(ease)(t, d, overshoot);
}

}  // namespace platform
