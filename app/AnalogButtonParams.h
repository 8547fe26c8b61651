#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/core/FieldRecord.h"

// How an analog button's value moves: the time to go from 0 to 1 while held and back while
// released, and the value along each way as a curve over that time (0..1).
class AnalogButtonParams {
public:
    AnalogButtonParams() = default;

    float _pDownTime() const { return _downTime; }
    void _pDownTime(float value) { _downTime = value; }
    const platform::AnimationCurve& _pDownCurve() const { return _downCurve; }
    float _pUpTime() const { return _upTime; }
    void _pUpTime(float value) { _upTime = value; }
    const platform::AnimationCurve& _pUpCurve() const { return _upCurve; }

    // Both times, and a copy of each curve's keys.
    void CopyFrom(const AnalogButtonParams& src);

    static const platform::FieldRecord<AnalogButtonParams>& RecordFields();

    float _downTime = 0.0f;
    platform::AnimationCurve _downCurve;
    float _upTime = 0.0f;
    platform::AnimationCurve _upCurve;
};
