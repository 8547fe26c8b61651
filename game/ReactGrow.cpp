/*
 * Holds an object squashed until Grow is called, then stretches it upwards in two stages. While
 * the clock runs, an elastic curve sets height and position; afterwards the scale is damped
 * towards the base scale.
 */
#include "game/ReactGrow.h"

#include <cmath>
#include <limits>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/EaseCurves.h"

using platform::Vector3;

void ReactGrow::Start() {
    platform::Transform* t = transform();
    baseScale = t->localScale();
    // Comes after the base scale is read, or the squashed height would become the target.
    t->localScale({baseScale.x, baseScale.y * 0.382f, baseScale.z});
    baseLocalPosition = t->localPosition();
}

void ReactGrow::Grow() {
    reactAnimTime = 1.0f;
    growing = true;
}

void ReactGrow::Update() {
    platform::Transform* t = transform();
    const float dt = platform::Time::deltaTime();
    if (reactAnimTime > 0.0f) {
        const float e = 1.0f - platform::EaseCurves::InElastic(reactAnimTime, 1.0f);
        const float factor = std::fabs(e * 0.382f + 0.618f);
        const Vector3 s = t->localScale();
        t->localScale({s.x, factor * baseScale.y, s.z});
        const Vector3 p = t->localPosition();
        // At factor 0.618 the object sits 0.382 below its base position, and at 1 exactly on it.
        t->localPosition({p.x, factor + baseLocalPosition.y - 1.0f, p.z});
        reactAnimTime -= dt * animSpeed;
        return;
    }
    reactAnimTime = 0.0f;
    // Nothing here clears growing, so a later SetBaseScale is still followed.
    if (growing)
        t->localScale(Vector3::SmoothDamp(t->localScale(), baseScale, growVel, 0.161f,
                                          std::numeric_limits<float>::infinity(), dt));
}

VEMLAK_REGISTER_TYPE(ReactGrow, "ReactGrow", "ReactGrow") {
    using T = ReactGrow;
    type.Base<platform::Behaviour>()
        .Field("reactAnimTime", &T::reactAnimTime)
        .Field("animSpeed", &T::animSpeed);
}
