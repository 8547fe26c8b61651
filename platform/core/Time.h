#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

// The frame clock. It steps by a fixed amount (tests, headless) or by the real time that
// passed (window). Real time since start-up follows the same source, so fixed-step runs
// are deterministic.
class FrameClock {
public:
    enum class Mode { Fixed, Real };

    void Reset(Mode mode, float fixedFrameSeconds);
    // Advances to the next frame and returns its unscaled delta.
    float BeginFrame();
    // One physics step: the fixed time advances by the fixed delta.
    bool NextFixedStep();

    Mode mode() const { return mode_; }
    float fixedFrameSeconds() const { return fixedFrameSeconds_; }

    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double fixedTime = 0.0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frameCount = 0;
    bool inFixedTimeStep = false;
    // Scaled time at which the last single-scene load built its scene.
    double levelLoadTime = 0.0;

private:
    Mode mode_ = Mode::Fixed;
    float fixedFrameSeconds_ = 1.0f / 60.0f;
    std::chrono::steady_clock::time_point start_{};
    std::chrono::steady_clock::time_point last_{};
};

// The game's view of the frame clock.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void timeScale(float value);
    static float time();
    // Scaled time since the last single-scene load.
    static float timeSinceLevelLoad();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static int frameCount();
    static float fixedDeltaTime();
    static void fixedDeltaTime(float value);
    static float fixedTime();
    static float maximumDeltaTime();
    static void maximumDeltaTime(float value);
    static bool inFixedTimeStep();

    static FrameClock& clock();
};

}  // namespace platform
