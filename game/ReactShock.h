#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Image.h"

// A harder shock of the object's scale than a bounce, with an optional flash of the image on
// the same object and an optional repeat; it vibrates only when asked.
class ReactShock : public platform::Behaviour {
public:
    float reactAnimTime = 0.0f;
    float baseAnimTime = 0.0f;
    platform::Vector3 baseScale;
    float animSpeed = 1.0f;
    platform::Vector3 baseLocalPosition;
    platform::Ref<platform::Image> _img;
    platform::Color _imgBaseColor;
    bool bypassHorizontal = false;
    bool fadeImage = false;
    bool repeat = false;

    void Bounce(float animFrac, bool addHaptic);
    void ResetAnim();

protected:
    void Start() override;
    void Update() override;
};
