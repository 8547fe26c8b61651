#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

// Waits at an offset to the left of where it was placed until StartSlide, then slides
// back in with an expo-out ease over the length; it ends 2^-10 of the distance short.
class SlideInFromLeft : public platform::Behaviour {
public:
    SlideInFromLeft() = default;

    float _fadeInDistance = 2.0f;
    float _fadeInLength = 0.5f;  // seconds

    void StartSlide() { _fadeInAnimTime = 1.0f; }

protected:
    void Start() override;
    void Update() override;

private:
    float _fadeInTimeFrac = 1.0f;
    float _fadeInAnimTime = 0.0f;
    platform::Vector3 _startPos;
};
