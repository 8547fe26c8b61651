#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/RectTransform.h"

// The vertical grow for UI elements: scale height and rectangle size follow the elastic
// factor, then ease back to their base height.
class ReactGrowOriginalAspect : public platform::Behaviour {
public:
    float reactAnimTime = 0.0f;
    platform::Vector3 baseScale;
    platform::Vector2 baseRectSize;
    float animSpeed = 1.0f;
    platform::Vector3 baseLocalPosition;
    platform::Vector3 growVel;
    bool growing = false;
    platform::Ref<platform::RectTransform> rectTrans;
    platform::Vector2 growRectVel;

    void Grow();
    void SetBaseScale(const platform::Vector3& scale) { baseScale = scale; }

protected:
    void Start() override;
    void Update() override;
};
