/*
 * Moves its transform towards a target by smoothing three position and three angle values
 * separately. The update callback that matches the update type passes its time step to Smooth,
 * which reads both transforms, sends each axis through SmoothLinear or SmoothAngular and writes
 * the results back. SmoothAngular is SmoothLinear applied to the wrapped difference.
 */
#include "app/SmoothedTransform.h"

#include <cmath>

#include "foundation/MathHelper.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

using platform::Vector3;

const platform::FieldRecord<SmoothedTransform::SmoothingSpec>&
SmoothedTransform::SmoothingSpec::RecordFields() {
    // Built on the first call and shared after that, since the function returns a reference to it.
    static const platform::FieldRecord<SmoothingSpec> fields =
        platform::FieldRecord<SmoothingSpec>()
            .Field("_type", &SmoothingSpec::_type)
            .Field("_param", &SmoothingSpec::_param);
    return fields;
}

void SmoothedTransform::SetTarget(platform::Transform* newTarget) {
    if (_targetTransform.get() != newTarget) _targetTransform = platform::Ref(newTarget);
}

float SmoothedTransform::SmoothLinear(float own, float target, const SmoothingSpec& smoothing,
                                      float dt) {
    switch (smoothing._type) {
        case ESmoothingType::NO_SMOOTH:
            return target;
        case ESmoothingType::EXP:
            // Takes no account of dt, so the pace follows the update rate. From 10 towards 20 with
            // _param 0.25, one step gives 12.5.
            return own - (own - target) * smoothing._param;
        case ESmoothingType::LAMBDA:
            return MathHelper::LambdaApproach(own, target, smoothing._param, dt);
        default:
            // IGNORE, and a value outside the enumeration, keep the axis where it is.
            return own;
    }
}

float SmoothedTransform::SmoothAngular(float own, float target, const SmoothingSpec& smoothing,
                                       float dt) {
    // fmod first, so a huge difference needs no long run of subtractions.
    float d = std::fmod(own - target, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    // Smoothing the difference towards 0 and adding the target back crosses the 0/360 seam the
    // short way: own 350 and target 10 give d = 340, then -20, and EXP with 0.5 gives -10 + 10 =
    // 0. The sum is not brought back into [0, 360).
    return SmoothLinear(d, 0.0f, smoothing, dt) + target;
}

void SmoothedTransform::Smooth(float dt) {
    platform::Transform* target = _targetTransform.get();
    // A missing target is a scene-data error: nothing moves that step.
    if (!target) return;
    platform::Transform* t = transform();
    const Vector3 targetPos = target->position(), targetRot = target->eulerAngles();
    const Vector3 pos = t->position(), rot = t->eulerAngles();
    t->position({SmoothLinear(pos.x, targetPos.x, _smoothingSpecPosX, dt),
                 SmoothLinear(pos.y, targetPos.y, _smoothingSpecPosY, dt),
                 SmoothLinear(pos.z, targetPos.z, _smoothingSpecPosZ, dt)});
    t->eulerAngles({SmoothAngular(rot.x, targetRot.x, _smoothingSpecRotX, dt),
                    SmoothAngular(rot.y, targetRot.y, _smoothingSpecRotY, dt),
                    SmoothAngular(rot.z, targetRot.z, _smoothingSpecRotZ, dt)});
}

void SmoothedTransform::Update() {
    if (_updateType == EUpdateType::UPDATE) Smooth(platform::Time::deltaTime());
}

void SmoothedTransform::FixedUpdate() {
    // This callback runs on the fixed clock, so it passes the fixed step.
    if (_updateType == EUpdateType::FIXED_UPDATE) Smooth(platform::Time::fixedDeltaTime());
}

void SmoothedTransform::LateUpdate() {
    if (_updateType == EUpdateType::LATE_UPDATE) Smooth(platform::Time::deltaTime());
}

VEMLAK_REGISTER_TYPE(SmoothedTransform, "SmoothedTransform", "SmoothedTransform") {
    type.Base<platform::Behaviour>()
        .Field("_targetTransform", &SmoothedTransform::_targetTransform)
        .Field("_updateType", &SmoothedTransform::_updateType)
        .Field("_smoothingSpecPosX", &SmoothedTransform::_smoothingSpecPosX)
        .Field("_smoothingSpecPosY", &SmoothedTransform::_smoothingSpecPosY)
        .Field("_smoothingSpecPosZ", &SmoothedTransform::_smoothingSpecPosZ)
        .Field("_smoothingSpecRotX", &SmoothedTransform::_smoothingSpecRotX)
        .Field("_smoothingSpecRotY", &SmoothedTransform::_smoothingSpecRotY)
        .Field("_smoothingSpecRotZ", &SmoothedTransform::_smoothingSpecRotZ);
}
