/*
 * Plays a scale shock from a countdown clock and can fade an image in alongside it. Start stores
 * the resting values and the clock's initial value, which ResetAnim and the repeat both go back
 * to. Bounce replaces the clock for one run without changing that stored value.
 */
#include "game/ReactShock.h"

#include <algorithm>
#include <cmath>

#include "app/HapticManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/EaseCurves.h"
#include "platform/math/Mathf.h"

using platform::Vector3;

void ReactShock::Start() {
    baseAnimTime = reactAnimTime;
    baseScale = transform()->localScale();
    baseLocalPosition = transform()->localPosition();
    if (fadeImage) {
        _img = platform::Ref(GetComponent<platform::Image>());
        if (_img) {
            // The colour must be saved before its alpha is cleared, since the flash is scaled from
            // the saved alpha.
            _imgBaseColor = _img->color();
            platform::Color c = _imgBaseColor;
            c.a = 0.0f;
            _img->color(c);
        }
    }
}

void ReactShock::Bounce(float animFrac, bool addHaptic) {
    reactAnimTime = animFrac;
    if (addHaptic)
        HapticManager::DoHaptic(animFrac < 1.0f ? eHapticType::MEDIUM_IMPACT
                                                : eHapticType::HEAVY_IMPACT);
}

void ReactShock::ResetAnim() {
    fadeImage = false;
    reactAnimTime = baseAnimTime;
}

void ReactShock::Update() {
    if (reactAnimTime > 0.0f) {
        using platform::EaseCurves;
        const float elastic =
            1.182f + (0.18f - 1.182f) * EaseCurves::InElastic(reactAnimTime, 1.0f);
        const float bounce = 1.182f * (1.0f - EaseCurves::InBounce(reactAnimTime, 1.0f));
        const float a = std::max(elastic, bounce);
        // At clock 1 elastic is 0.18 and bounce 0, so the factor is (0.18 * 0.618 + 0.382) *
        // 0.8988 = 0.443. At clock 0 both curves give 1.182 and the factor comes to almost exactly
        // 1.
        const float factor = std::fabs((a * 0.618f + 0.382f) * 0.8988457f);
        platform::Transform* t = transform();
        if (bypassHorizontal) {
            const Vector3 s = t->localScale();
            t->localScale({s.x, factor * baseScale.y, s.z});
        } else {
            t->localScale(baseScale * factor);
        }
        reactAnimTime -= platform::Time::deltaTime() * animSpeed;
    } else {
        reactAnimTime = 0.0f;
    }
    if (fadeImage && _img) {
        // The flash peaks above the remembered alpha; the drawn alpha stays within [0, 1].
        platform::Color c = _img->color();
        // With a saved alpha of 0.5 this draws 0.08 at clock 1, 0.70 at 0.5 and 0.91 at 0. A clock
        // of 1.1 turns the bracket negative, which the clamp makes 0.
        c.a = platform::Mathf::Clamp01((1.0f - 0.91f * reactAnimTime * reactAnimTime) *
                                       _imgBaseColor.a * 1.82f);
        _img->color(c);
    }
    // The exact comparison works because a clock that stepped below zero is set to 0 on the next
    // frame. The flash is switched off for the repeats.
    if (repeat && reactAnimTime == 0.0f) {
        fadeImage = false;
        reactAnimTime = baseAnimTime;
    }
}

VEMLAK_REGISTER_TYPE(ReactShock, "ReactShock", "ReactShock") {
    using T = ReactShock;
    type.Base<platform::Behaviour>()
        .Field("reactAnimTime", &T::reactAnimTime)
        .Field("animSpeed", &T::animSpeed)
        .Field("bypassHorizontal", &T::bypassHorizontal)
        .Field("fadeImage", &T::fadeImage)
        .Field("repeat", &T::repeat);
}
