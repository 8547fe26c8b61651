/*
 * Scales an object down and lets it spring back, driven by one clock that counts down to zero.
 * Start remembers the resting scale, Bounce only sets the clock and vibrates, and Update derives
 * the scale from the clock on each frame.
 */
#include "game/ReactBounce.h"

#include <cmath>

#include "app/HapticManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/EaseCurves.h"

using platform::Vector3;

void ReactBounce::Start() {
    baseScale = transform()->localScale();
    baseLocalPosition = transform()->localPosition();
}

void ReactBounce::Bounce(float animFrac, bool /*addHaptic*/) {
    reactAnimTime = animFrac;
    HapticManager::DoHaptic(animFrac < 1.0f ? eHapticType::MEDIUM_IMPACT
                                            : eHapticType::HEAVY_IMPACT);
}

void ReactBounce::Update() {
    if (!(reactAnimTime > 0.0f)) return;
    // Elastic in from 1 to 0 at the clock.
    const float e = 1.0f - platform::EaseCurves::InElastic(reactAnimTime, 1.0f);
    // At clock 1 e is 0 and the factor 0.618; near clock 0 e nears 1 and so does the factor.
    const float factor = std::fabs(e * 0.382f + 0.618f);
    platform::Transform* t = transform();
    if (bypassHorizontal) {
        const Vector3 s = t->localScale();
        t->localScale({s.x, factor * baseScale.y, s.z});
    } else {
        t->localScale(baseScale * factor);
    }
    // Stepped after drawing, so the first frame shows the full strength.
    reactAnimTime -= platform::Time::deltaTime() * animSpeed;
}

VEMLAK_REGISTER_TYPE(ReactBounce, "ReactBounce", "ReactBounce") {
    using T = ReactBounce;
    type.Base<platform::Behaviour>()
        .Field("reactAnimTime", &T::reactAnimTime)
        .Field("animSpeed", &T::animSpeed)
        .Field("bypassHorizontal", &T::bypassHorizontal);
}
