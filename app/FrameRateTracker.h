#pragma once

// Frames per second over a measuring period of real time. The owner calls Tick once per
// frame; each measure divides the frames counted by the real time that passed since the
// previous measure (or the Reset, or the tracker's creation), so a hitch lowers the figure
// instead of being hidden by the nominal period.
class FrameRateTracker {
public:
    static constexpr float MEASURE_PERIOD_DEFAULT = 0.5f;
    static constexpr const char* LOG_TAG = "[FrameRateTracker] ";

    FrameRateTracker();
    // A period of 0 or less measures over MEASURE_PERIOD_DEFAULT.
    explicit FrameRateTracker(float measurePeriod);

    void Reset();
    // Until the first Reset the first Tick measures at once.
    void Tick();
    float _pCurrentFps() const { return _currentFps; }

private:
    float _measurePeriod;
    int _frameCounter = 0;
    // Real seconds since start-up; 0 until the first Reset.
    double _nextMeasureTime = 0.0;
    float _currentFps = 0.0f;
    // Real time of the last measure, Reset or creation.
    double _lastMeasureTime;
};
