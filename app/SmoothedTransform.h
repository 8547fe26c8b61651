#pragma once

#include <array>

#include "app/EUpdateType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EnumTable.h"
#include "platform/core/FieldRecord.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// Follows a target's world position and Euler angles axis by axis, each with its own
// smoothing, at the update it is set to. Angles turn the short way round.
class SmoothedTransform : public platform::Behaviour {
public:
    enum class ESmoothingType {
        IGNORE = 0,     // keep its own value
        NO_SMOOTH = 1,  // copy the target's
        EXP = 2,        // a fixed fraction of the way per update
        LAMBDA = 3,     // a half-life in seconds
    };

    struct SmoothingSpec {
        ESmoothingType _type = ESmoothingType::IGNORE;
        float _param = 0.0f;
        static const platform::FieldRecord<SmoothingSpec>& RecordFields();
    };

    SmoothedTransform() = default;

    // Designer-set.
    platform::Ref<platform::Transform> _targetTransform;
    EUpdateType _updateType = EUpdateType::UPDATE;
    SmoothingSpec _smoothingSpecPosX, _smoothingSpecPosY, _smoothingSpecPosZ;
    SmoothingSpec _smoothingSpecRotX, _smoothingSpecRotY, _smoothingSpecRotZ;

    void SetTarget(platform::Transform* newTarget);
    // One smoothing step over dt; the update type decides when it runs by itself.
    void Smooth(float dt);

    static float SmoothLinear(float own, float target, const SmoothingSpec& smoothing, float dt);
    // The difference brought into [-180, 180] and smoothed towards 0.
    static float SmoothAngular(float own, float target, const SmoothingSpec& smoothing, float dt);

protected:
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
};

template <>
struct platform::EnumTable<SmoothedTransform::ESmoothingType> {
    using E = SmoothedTransform::ESmoothingType;
    static constexpr std::array<EnumEntry<E>, 4> entries{{{E::IGNORE, "IGNORE"},
                                                          {E::NO_SMOOTH, "NO_SMOOTH"},
                                                          {E::EXP, "EXP"},
                                                          {E::LAMBDA, "LAMBDA"}}};
};
