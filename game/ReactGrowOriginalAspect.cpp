/*
 * Grows a UI element by its scale and, where it has a RectTransform, by its rectangle. Grow starts
 * the clock and Update first applies the elastic factor, then damps the heights towards their base
 * values. Unlike a plain two-stage grow, the damping also runs in the frames where the clock is
 * still counting.
 */
#include "game/ReactGrowOriginalAspect.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/EaseCurves.h"
#include "platform/math/Mathf.h"

using platform::Vector2;
using platform::Vector3;

void ReactGrowOriginalAspect::Start() {
    platform::Transform* t = transform();
    baseScale = t->localScale();
    // The rectangle is optional: without it the base size stays unread and Update moves the scale
    // and position alone.
    rectTrans = platform::Ref(GetComponent<platform::RectTransform>());
    if (rectTrans) baseRectSize = rectTrans->sizeDelta();
    baseLocalPosition = t->localPosition();
}

void ReactGrowOriginalAspect::Grow() {
    reactAnimTime = 1.0f;
    growing = true;
}

void ReactGrowOriginalAspect::Update() {
    platform::Transform* t = transform();
    const float dt = platform::Time::deltaTime();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    if (reactAnimTime > 0.0f) {
        const float e = 1.0f - platform::EaseCurves::InElastic(reactAnimTime, 1.0f);
        const float factor = std::fabs(e * 0.382f + 0.618f);
        const Vector3 s = t->localScale();
        t->localScale({s.x, factor * baseScale.y, s.z});
        if (rectTrans) rectTrans->sizeDelta(baseRectSize * factor);
        const Vector3 p = t->localPosition();
        // A factor of 0.618 lowers the element by 0.382 from its base position; a factor of 1 puts
        // it back.
        t->localPosition({p.x, factor + baseLocalPosition.y - 1.0f, p.z});
        reactAnimTime -= dt * animSpeed;
    } else {
        reactAnimTime = 0.0f;
    }
    // Until Grow is called, no damping pulls the height back to its base.
    if (!growing) return;
    const Vector3 s = t->localScale();
    // Only the height is damped; growVel.y carries the speed from one frame to the next.
    t->localScale(
        {s.x, platform::Mathf::SmoothDamp(s.y, baseScale.y, growVel.y, 0.161f, kInf, dt), s.z});
    if (rectTrans) {
        const Vector2 size = rectTrans->sizeDelta();
        rectTrans->sizeDelta(
            {size.x,
             platform::Mathf::SmoothDamp(size.y, baseRectSize.y, growRectVel.y, 0.161f, kInf, dt)});
    }
}

VEMLAK_REGISTER_TYPE(ReactGrowOriginalAspect, "ReactGrowOriginalAspect",
                     "ReactGrowOriginalAspect") {
    using T = ReactGrowOriginalAspect;
    type.Base<platform::Behaviour>()
        .Field("reactAnimTime", &T::reactAnimTime)
        .Field("animSpeed", &T::animSpeed);
}
