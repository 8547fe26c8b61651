#include "app/CheatController.h"

#include <cmath>

#include "foundation/StaticResets.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace {

struct Statics {
    platform::Ref<CheatController> instance;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

// The fields' defaults answer while there is no instance; a component that is never added
// to an object holds them.
const CheatController& Values() {
    // Built once, at the first lookup, and never changed after that. It is not the registered
    // instance, so _pInstance does not return it.
    static const CheatController defaults;
    if (const CheatController* live = S().instance.get()) return *live;
    return defaults;
}

}  // namespace

// Unlike the getters this has no fallback: it is null while no instance lives.
CheatController* CheatController::_pInstance() {
    return S().instance.get();
}

void CheatController::Awake() {
    // A destroyed first instance reads as none, so the next one takes over.
    if (!S().instance) S().instance = platform::Ref(this);
}

bool CheatController::DoCircleCelebration() {
    // The switch alone is not enough: a speed of 0 or less also turns the celebration off.
    return Values().enableCelebrationModifier && Values().circleMovementSpeed > 0.0f;
}

bool CheatController::DoEnemyRoaming() {
    // The fraction defaults to 0, so turning on the switch has no effect until the fraction is
    // raised as well.
    return Values().enableEnemyRoamingModifier && Values().roamTerritoryFraction > 0.0f;
}

float CheatController::GetCelebrationRadiusScale() {
    return Values().groupRadiusScale;
}

float CheatController::GetCircleCelebrationSpeed() {
    return Values().circleMovementSpeed;
}

float CheatController::GetEnemyRoamingFrac() {
    return Values().roamTerritoryFraction;
}

float CheatController::GetEnemyRoamIdleTime() {
    return Values().enemyRoamIdleTime;
}

bool CheatController::DoExperimentalChunkUnlock() {
    return Values().enableExperimentalChunkRevealModifier;
}

bool CheatController::DoBypassSaveChunkUnlocked() {
    return Values().bypassSaveChunkUnlocked;
}

float CheatController::GetChunkUnlockDelay() {
    return Values().delay;
}

float CheatController::GetChunkUnlockRiseAndFall() {
    return Values().riseAndFallAmount;
}

float CheatController::GetChunkUnlockBounceAmount() {
    return Values().bounceAmount;
}

float CheatController::GetChunkUnlockTightness() {
    return Values().tightness;
}

float CheatController::GetChunkUnlockTimeSpeed() {
    // Turns a time into a rate: an unlock time of 0.5 gives a speed of 2.
    return 1.0f / Values().chunkUnlockTime;
}

float CheatController::GetChunkParticleUnlockTime() {
    return Values().chunkUnlockParticleTime;
}

float CheatController::GetBounceCurve(float time) {
    return EvaluateCurve(Values().bounceCurve, time);
}

float CheatController::GetOvershootCurve(float time) {
    return EvaluateCurve(Values().overshootCurve, time);
}

float CheatController::GetStartHeightOffset() {
    return Values().startHeightOffset;
}

float CheatController::EvaluateCurve(const std::vector<platform::Vector4>& keys, float time) {
    if (keys.empty()) return 0.0f;
    // The two end tests hold the curve flat outside its keys. They also answer for a curve with a
    // single key, so the search below can count on a second one for any ordinary time.
    if (time <= keys.front().x) return keys.front().y;
    if (time >= keys.back().x) return keys.back().y;
    // Finds the first key at or after the time, with the one before it as the segment's start.
    // Where two keys share a time, that exact time gives the value of the earlier key and any
    // later time starts from the other, which makes a step in the curve.
    std::size_t i = 1;
    while (i + 1 < keys.size() && keys[i].x < time) ++i;
    const platform::Vector4& a = keys[i - 1];
    const platform::Vector4& b = keys[i];
    const float span = b.x - a.x;
    // The search leaves a before the time and b at or after it, so ordinary keys give a positive
    // span. The test is written as a negation so that a span that is not a number leaves here too.
    if (!(span > 0.0f)) return b.y;
    // The position in the segment, from 0 to 1. The tangents are slopes per unit of time, so they
    // are multiplied by the span below to fit this scale. With flat tangents, keys (0, 0) and (2,
    // 10) at time 0.5 give s = 0.25 and a value of 1.5625.
    const float s = (time - a.x) / span;
    const float s2 = s * s, s3 = s2 * s;
    // Cubic Hermite: the out tangent of a and the in tangent of b, per unit of time.
    return (2 * s3 - 3 * s2 + 1) * a.y + (s3 - 2 * s2 + s) * span * a.w + (-2 * s3 + 3 * s2) * b.y +
           (s3 - s2) * span * b.z;
}

VEMLAK_REGISTER_TYPE(CheatController, "CheatController", "CheatController") {
    using T = CheatController;
    type.Base<platform::Behaviour>()
        .Field("enableCelebrationModifier", &T::enableCelebrationModifier)
        .Field("groupRadiusScale", &T::groupRadiusScale)
        .Field("circleMovementSpeed", &T::circleMovementSpeed)
        .Field("enableEnemyRoamingModifier", &T::enableEnemyRoamingModifier)
        .Field("roamTerritoryFraction", &T::roamTerritoryFraction)
        .Field("enemyRoamIdleTime", &T::enemyRoamIdleTime)
        .Field("enableExperimentalChunkRevealModifier", &T::enableExperimentalChunkRevealModifier)
        .Field("startHeightOffset", &T::startHeightOffset)
        .Field("riseAndFallAmount", &T::riseAndFallAmount)
        .Field("bounceAmount", &T::bounceAmount)
        .Field("tightness", &T::tightness)
        .Field("delay", &T::delay)
        .Field("chunkUnlockTime", &T::chunkUnlockTime)
        .Field("chunkUnlockParticleTime", &T::chunkUnlockParticleTime)
        .Field("bypassSaveChunkUnlocked", &T::bypassSaveChunkUnlocked)
        .Field("overshootCurve", &T::overshootCurve)
        .Field("bounceCurve", &T::bounceCurve);
}
