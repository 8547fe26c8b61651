/*
 * Moves an object in from the left along x by running a timer from 1 down to 0 and weighting the
 * start against the end position by a power of two.
 */
#include "app/SlideInFromLeft.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

void SlideInFromLeft::Start() {
    // Turns seconds into timer units: a length of 0.5 gives 2 per second.
    _fadeInTimeFrac = 1.0f / _fadeInLength;
    _startPos = transform()->position() - platform::Vector3(_fadeInDistance, 0.0f, 0.0f);
    transform()->position(_startPos);
}

void SlideInFromLeft::Update() {
    if (!(_fadeInAnimTime > 0.0f)) return;
    _fadeInAnimTime -= platform::Time::deltaTime() * _fadeInTimeFrac;
    // Also catches a zero length (0 x infinity).
    if (!(_fadeInAnimTime > 0.0f)) _fadeInAnimTime = 0.0f;
    const float p = 1.0f - _fadeInAnimTime;
    // Halfway, p = 0.5 gives w = 2^-5, about 0.03, so some 97% of the distance is already covered.
    const float w = std::pow(2.0f, -10.0f * p);
    platform::Vector3 position = transform()->position();
    position.x = w * _startPos.x + (1.0f - w) * (_startPos.x + _fadeInDistance);
    transform()->position(position);
}

VEMLAK_REGISTER_TYPE(SlideInFromLeft, "SlideInFromLeft", "SlideInFromLeft") {
    type.Base<platform::Behaviour>()
        .Field("_fadeInDistance", &SlideInFromLeft::_fadeInDistance)
        .Field("_fadeInLength", &SlideInFromLeft::_fadeInLength)
        .Method("StartSlide", &SlideInFromLeft::StartSlide);
}
