/*
 * Advances one shared frame clock and shows it to the game through static getters. BeginFrame
 * works out the frame's deltas and adds them to the running totals; NextFixedStep, called until it
 * returns false, then brings fixed time up to scaled time. While inFixedTimeStep is set, deltaTime
 * and time answer with the fixed values instead.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace platform {

void FrameClock::Reset(Mode mode, float fixedFrameSeconds) {
    *this = FrameClock();
    // Assigned after the whole clock is replaced, which also returns timeScale, the fixed delta
    // and the cap to their defaults.
    mode_ = mode;
    fixedFrameSeconds_ = fixedFrameSeconds;
    start_ = last_ = std::chrono::steady_clock::now();
}

float FrameClock::BeginFrame() {
    float dt;
    if (mode_ == Mode::Fixed) {
        dt = fixedFrameSeconds_;
        realtime += dt;
    } else {
        auto now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        realtime = std::chrono::duration<double>(now - start_).count();
    }
    // In real time the first frame's delta would be the whole start-up.
    if (frameCount == 0 && mode_ == Mode::Real) dt = 0.0f;
    // The cap comes before the scale and leaves realtime alone: with the default cap, a stall of
    // 0.5 s adds 0.5 to realtime but about 0.333 to unscaledTime.
    unscaledDeltaTime = std::min(dt, maximumDeltaTime);
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    ++frameCount;
    return unscaledDeltaTime;
}

bool FrameClock::NextFixedStep() {
    // The small tolerance keeps rounding from putting off a step that is due. With a delta of 0.02
    // and time at 0.05, two steps run and about 0.01 is left for later frames.
    if (fixedTime + fixedDeltaTime > time + 1e-7) return false;
    fixedTime += fixedDeltaTime;
    return true;
}

namespace {
FrameClock& Clock() {
    static FrameClock clock;
    return clock;
}
}  // namespace

FrameClock& Time::clock() {
    return Clock();
}
float Time::deltaTime() {
    return Clock().inFixedTimeStep ? Clock().fixedDeltaTime : Clock().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Clock().unscaledDeltaTime;
}
float Time::timeScale() {
    return Clock().timeScale;
}
void Time::timeScale(float value) {
    // A negative scale becomes 0, so scaled time can pause but not run backwards.
    Clock().timeScale = std::max(0.0f, value);
}
float Time::time() {
    return static_cast<float>(Clock().inFixedTimeStep ? Clock().fixedTime : Clock().time);
}
float Time::timeSinceLevelLoad() {
    return static_cast<float>(Clock().time - Clock().levelLoadTime);
}

float Time::unscaledTime() {
    return static_cast<float>(Clock().unscaledTime);
}
double Time::timeAsDouble() {
    return Clock().time;
}
double Time::unscaledTimeAsDouble() {
    return Clock().unscaledTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Clock().realtime);
}
double Time::realtimeSinceStartupAsDouble() {
    return Clock().realtime;
}
int Time::frameCount() {
    return static_cast<int>(Clock().frameCount);
}
float Time::fixedDeltaTime() {
    return Clock().fixedDeltaTime;
}
void Time::fixedDeltaTime(float value) {
    // A step of 0 would never bring fixed time past scaled time, and a loop on NextFixedStep would
    // not end.
    Clock().fixedDeltaTime = std::max(0.0001f, value);
}
float Time::fixedTime() {
    return static_cast<float>(Clock().fixedTime);
}
float Time::maximumDeltaTime() {
    return Clock().maximumDeltaTime;
}
void Time::maximumDeltaTime(float value) {
    Clock().maximumDeltaTime = value;
}
bool Time::inFixedTimeStep() {
    return Clock().inFixedTimeStep;
}

}  // namespace platform
