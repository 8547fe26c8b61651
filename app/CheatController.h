#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector4.h"

// Designer tuning switches and values, read through static getters on the first instance
// created. With no instance (none yet, or the first one destroyed: a later one then takes
// over) every getter answers the fields' defaults; IsFixedCamera is always true.
class CheatController : public platform::Behaviour {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[CheatController] ";

    CheatController() = default;

    static bool IsFixedCamera() { return true; }
    static bool DoCircleCelebration();
    static bool DoEnemyRoaming();
    static float GetCelebrationRadiusScale();
    static float GetCircleCelebrationSpeed();
    static float GetEnemyRoamingFrac();
    static float GetEnemyRoamIdleTime();
    static bool DoExperimentalChunkUnlock();
    static bool DoBypassSaveChunkUnlocked();
    static float GetChunkUnlockDelay();
    static float GetChunkUnlockRiseAndFall();
    static float GetChunkUnlockBounceAmount();
    static float GetChunkUnlockTightness();
    // 1 / chunkUnlockTime: +infinity for a time of 0.
    static float GetChunkUnlockTimeSpeed();
    static float GetChunkParticleUnlockTime();
    // The curve at `time`; 0 for an empty curve.
    static float GetBounceCurve(float time);
    static float GetOvershootCurve(float time);
    static float GetStartHeightOffset();

    // The first instance while it lives, else none.
    static CheatController* _pInstance();

    bool enableCelebrationModifier = false;
    float groupRadiusScale = 1.0f;
    float circleMovementSpeed = 1.0f;
    bool enableEnemyRoamingModifier = false;
    float roamTerritoryFraction = 0.0f;
    float enemyRoamIdleTime = 2.5f;
    bool enableExperimentalChunkRevealModifier = false;
    float startHeightOffset = 0.0f;
    float riseAndFallAmount = 0.0f;
    float bounceAmount = 1.0f;
    float tightness = 0.0f;
    float delay = 0.0f;
    float chunkUnlockTime = 1.0f;
    float chunkUnlockParticleTime = 1.0f;
    bool bypassSaveChunkUnlocked = false;
    // Keys of (time, value, in tangent, out tangent), by time, evaluated as Hermite
    // segments and held at the ends. Plain keys until the engine's keyed curves take them.
    std::vector<platform::Vector4> overshootCurve;
    std::vector<platform::Vector4> bounceCurve;

    static float EvaluateCurve(const std::vector<platform::Vector4>& keys, float time);

protected:
    void Awake() override;
};
