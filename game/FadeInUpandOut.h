#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// A floating text or image that rises in with a bounce while fading in, holds, then rises
// out while fading and is destroyed, or starts over when repeating. The three phases can
// chain within one frame. A phase whose length is 0 or less passes at once.
class FadeInUpandOut : public platform::Behaviour {
public:
    float _fadeInAnimTime = 1.0f;
    float _fadeOutAnimTime = 0.0f;
    float _textHoldAnimTime = 0.0f;
    float _fadeInLength = 0.5f;
    float _fadeOutLength = 0.5f;
    float _textHoldLength = 1.0f;
    bool _repeat = false;
    float _fadeInTimeFrac = 1.0f;
    float _fadeOutTimeFrac = 1.0f;
    float _textHoldTimeFrac = 1.0f;
    float _fadeInDistance = 2.0f;
    float _fadeOutDistance = 2.0f;
    platform::Ref<platform::Text> _textWorldSpace;
    platform::Vector3 _startPos;
    platform::Vector3 _holdPos;
    platform::Ref<platform::Image> _image;

    void Repeat();

protected:
    void Start() override;
    void Update() override;

private:
    platform::Transform* ReferencePart() const;
    void Apply(float height, float alpha);
};
