/*
 * Runs a graphic through three phases: it rises while fading in, holds, then moves on while fading
 * out. Each phase has a clock that runs from 1 to 0, where 0 means idle, and the phase that ends
 * sets the next clock to 1. Start prepares the positions and rates, Update advances the clocks,
 * and Apply writes height and opacity. At the end the object repeats or destroys itself.
 */
#include "game/FadeInUpandOut.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/EaseCurves.h"

using platform::Vector3;

namespace {

// One phase clock step; a phase without length ends at once, so a zero frame time can
// never leave it at NaN.
float Step(float clock, float dt, float length, float frac) {
    // Written as a negation so that negative and NaN lengths end the phase too. With a length of
    // 0.5 the rate is 2, and a 0.1 second frame takes the clock from 1 to 0.8.
    if (!(length > 0.0f)) return -1.0f;
    return clock - dt * frac;
}

void SetHeight(platform::Transform* t, float y) {
    Vector3 p = t->position();
    p.y = y;
    t->position(p);
}

// Changes just the alpha, so the designer's colour is kept; it works for both text and image.
template <typename G>
void SetAlpha(G* graphic, float alpha) {
    platform::Color c = graphic->color();
    c.a = alpha;
    graphic->color(c);
}

}  // namespace

// The part whose position stands for the whole: the text if there is one, otherwise this object.
platform::Transform* FadeInUpandOut::ReferencePart() const {
    return _textWorldSpace ? _textWorldSpace->transform() : transform();
}

void FadeInUpandOut::Apply(float height, float alpha) {
    if (_textWorldSpace) {
        SetHeight(_textWorldSpace->transform(), height);
        SetAlpha(_textWorldSpace.get(), alpha);
    }
    // The image may sit on a child, but the height goes to this object's transform. With neither
    // text nor image, the object still moves.
    if (_image) {
        SetHeight(transform(), height);
        SetAlpha(_image.get(), alpha);
    } else if (!_textWorldSpace) {
        SetHeight(transform(), height);
    }
}

void FadeInUpandOut::Start() {
    platform::Image* image = GetComponent<platform::Image>();
    if (!image) image = GetComponentInChildren<platform::Image>();
    _image = platform::Ref(image);
    // A zero length gives an infinite rate, which Step never uses because it tests the length
    // first.
    _fadeInTimeFrac = 1.0f / _fadeInLength;
    _fadeOutTimeFrac = 1.0f / _fadeOutLength;
    _textHoldTimeFrac = 1.0f / _textHoldLength;
    platform::Transform* part = ReferencePart();
    // The placed position is the end of the rise, so the start lies _fadeInDistance below it.
    _startPos = part->position() - Vector3(0.0f, _fadeInDistance, 0.0f);
    part->position(_startPos);
}

// Restarts the fade-in with the other clocks idle. _startPos isn't taken again, so the height
// doesn't drift from one round to the next.
void FadeInUpandOut::Repeat() {
    _textHoldAnimTime = 0.0f;
    _fadeInAnimTime = 1.0f;
    _fadeOutAnimTime = 0.0f;
}

void FadeInUpandOut::Update() {
    const float dt = platform::Time::deltaTime();
    if (_fadeInAnimTime > 0.0f) {
        _fadeInAnimTime = Step(_fadeInAnimTime, dt, _fadeInLength, _fadeInTimeFrac);
        if (_fadeInAnimTime < 0.0f) {
            // Set to 0 before the curve is read, so the last frame lands on the full height and
            // opacity.
            _fadeInAnimTime = 0.0f;
            _textHoldAnimTime = 1.0f;
        }
        // b falls from 1 to 0 with bounces. At b = 0.5 the part is halfway up with an alpha of
        // 0.25.
        const float b = platform::EaseCurves::OutBounce(_fadeInAnimTime, 1.0f);
        Apply(b * _startPos.y + (1.0f - b) * (_startPos.y + _fadeInDistance),
              (1.0f - b) * (1.0f - b));
    }
    // Not an else: the hold begins in the same frame in which the fade-in ends, and the fade-out
    // follows the hold in the same way.
    if (_textHoldAnimTime > 0.0f) {
        _textHoldAnimTime = Step(_textHoldAnimTime, dt, _textHoldLength, _textHoldTimeFrac);
        if (_textHoldAnimTime < 0.0f) {
            _textHoldAnimTime = 0.0f;
            _fadeOutAnimTime = 1.0f;
            // The fade-out starts from where the part really stands now, even if it was moved
            // during the hold.
            _holdPos = ReferencePart()->position();
        }
    }
    if (_fadeOutAnimTime > 0.0f) {
        const float t = Step(_fadeOutAnimTime, dt, _fadeOutLength, _fadeOutTimeFrac);
        _fadeOutAnimTime = t;
        // At t = 0.5 half of _fadeOutDistance is covered and the alpha is 0.25.
        Apply(t * _holdPos.y + (1.0f - t) * (_holdPos.y + _fadeOutDistance), t * t);
        if (t < 0.0f) {
            _fadeOutAnimTime = 0.0f;
            if (_repeat)
                Repeat();
            else
                platform::Object::Destroy(gameObject());
        }
    }
}

VEMLAK_REGISTER_TYPE(FadeInUpandOut, "FadeInUpandOut", "FadeInUpandOut") {
    using T = FadeInUpandOut;
    type.Base<platform::Behaviour>()
        .Field("_fadeInLength", &T::_fadeInLength)
        .Field("_fadeOutLength", &T::_fadeOutLength)
        .Field("_textHoldLength", &T::_textHoldLength)
        .Field("_repeat", &T::_repeat)
        .Field("_fadeInDistance", &T::_fadeInDistance)
        .Field("_fadeOutDistance", &T::_fadeOutDistance)
        .Field("_textWorldSpace", &T::_textWorldSpace);
}
