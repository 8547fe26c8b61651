#pragma once

#include <cstdint>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

// Eased progress over a duration, and interpolation of values with it. Stateless, single
// precision, allocation free: it runs every frame while a fade plays.
class Easing {
public:
    // Stored as a 32-bit integer; any value outside 1..21 eases linearly.
    enum class EaseType : std::int32_t {
        Linear = 0,
        EaseIn = 1,  // EaseIn, EaseOut and EaseInOut are quadratic
        EaseOut = 2,
        EaseInOut = 3,
        EaseInSine = 4,
        EaseOutSine = 5,
        EaseInOutSine = 6,
        EaseInExpo = 7,
        EaseOutExpo = 8,
        EaseInOutExpo = 9,
        EaseInCircle = 10,
        EaseOutCircle = 11,
        EaseInOutCircle = 12,
        EaseInElastic = 13,
        EaseOutElastic = 14,
        EaseInOutElastic = 15,
        EaseInBack = 16,
        EaseOutBack = 17,
        EaseInOutBack = 18,
        EaseInBounce = 19,
        EaseOutBounce = 20,
        EaseInOutBounce = 21,
    };

    enum class FadeType : std::int32_t {
        None = 0,
        In = 1,
        Out = 2,
        InOut = 3,
    };

    // The enumerator's name, or "" for a value outside the enumeration.
    static std::string_view EaseTypeName(EaseType value);
    static std::string_view FadeTypeName(FadeType value);
    // By enumerator name, exactly as spelled; false leaves `value` alone.
    static bool TryParseEaseType(std::string_view name, EaseType& value);
    static bool TryParseFadeType(std::string_view name, FadeType& value);

    // 0 at time 0 and 1 at time == duration for every type; back and elastic leave 0..1 in
    // between. A duration that is not positive has finished (1); an endless one never
    // progresses (0).
    static float CalculateTime(EaseType easing, float time, float duration);

    // start + (end - start) * progress, unclamped, so overshooting eases pass the ends.
    static float Ease(EaseType easing, float time, float duration, float start, float end);
    static platform::Vector2 Ease(EaseType easing, float time, float duration,
                                  const platform::Vector2& start, const platform::Vector2& end);
    static platform::Vector3 Ease(EaseType easing, float time, float duration,
                                  const platform::Vector3& start, const platform::Vector3& end);
    static platform::Vector4 Ease(EaseType easing, float time, float duration,
                                  const platform::Vector4& start, const platform::Vector4& end);
    // Colours and rotations stop at their ends: progress is clamped to 0..1.
    static platform::Color Ease(EaseType easing, float time, float duration,
                                const platform::Color& start, const platform::Color& end);
    static platform::Quaternion Ease(EaseType easing, float time, float duration,
                                     const platform::Quaternion& start,
                                     const platform::Quaternion& end);

    // Eases from start to max over the first half of each cycle and back over the second.
    static float Wave(EaseType easing, float time, float duration, float start, float max,
                      int cycles, FadeType fade);
    static platform::Vector2 Wave(EaseType easing, float time, float duration,
                                  const platform::Vector2& start, const platform::Vector2& max,
                                  int cycles, FadeType fade);
    static platform::Vector3 Wave(EaseType easing, float time, float duration,
                                  const platform::Vector3& start, const platform::Vector3& max,
                                  int cycles, FadeType fade);
    static platform::Vector4 Wave(EaseType easing, float time, float duration,
                                  const platform::Vector4& start, const platform::Vector4& max,
                                  int cycles, FadeType fade);
    static platform::Color Wave(EaseType easing, float time, float duration,
                                const platform::Color& start, const platform::Color& max,
                                int cycles, FadeType fade);

    // Rewrites time and duration for one half-cycle of a wave. The fade scales the time
    // within the half-cycle, not the amplitude.
    static void WaveTransformTime(float& time, float& duration, int cycles, FadeType fade);

    // In: t/d, Out: 1 - t/d, InOut: up to 1 at the midpoint and back to 0, otherwise 1.
    // A duration that is not positive counts as finished.
    static float FadeMultiplier(FadeType fade, float time, float duration);

    static float EaseInBounce(float time, float duration);
    static float EaseOutBounce(float time, float duration);
};
