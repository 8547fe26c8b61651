#include "app/FrameRateTracker.h"

#include "platform/core/Time.h"

FrameRateTracker::FrameRateTracker() : FrameRateTracker(MEASURE_PERIOD_DEFAULT) {}

FrameRateTracker::FrameRateTracker(float measurePeriod)
    : _measurePeriod(measurePeriod > 0.0f ? measurePeriod : MEASURE_PERIOD_DEFAULT),
      _lastMeasureTime(platform::Time::realtimeSinceStartupAsDouble()) {}

void FrameRateTracker::Reset() {
    double now = platform::Time::realtimeSinceStartupAsDouble();
    _frameCounter = 0;
    _currentFps = 0.0f;
    _nextMeasureTime = now + _measurePeriod;
    _lastMeasureTime = now;
}

void FrameRateTracker::Tick() {
    ++_frameCounter;
    double now = platform::Time::realtimeSinceStartupAsDouble();
    if (!(now > _nextMeasureTime)) return;
    double elapsed = now - _lastMeasureTime;
    // No time has passed when a tracker made this frame ticks before its first Reset; there
    // is no rate to tell yet.
    if (elapsed > 0.0) _currentFps = static_cast<float>(_frameCounter / elapsed);
    _frameCounter = 0;
    _nextMeasureTime = now + _measurePeriod;
    _lastMeasureTime = now;
}
