#include <gtest/gtest.h>

#include <cmath>

#include "app/FrameRateTracker.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// The fixture's clock runs at a fixed 60 frames per second of real time.
class FrameRateTrackerTest : public EngineTest {
protected:
    void TickFrames(FrameRateTracker& tracker, int n) {
        for (int i = 0; i < n; ++i) {
            Frames(1);
            tracker.Tick();
        }
    }
};

TEST_F(FrameRateTrackerTest, MeasuresSixtyAtSixtyFramesPerSecond) {
    Frames(10);
    FrameRateTracker tracker;
    tracker.Reset();
    TickFrames(tracker, 29);  // 0.483 s: no measure yet
    EXPECT_EQ(tracker._pCurrentFps(), 0.0f);
    TickFrames(tracker, 2);  // past 0.5 s
    EXPECT_NEAR(tracker._pCurrentFps(), 60.0f, 0.01f);
    TickFrames(tracker, 90);
    EXPECT_NEAR(tracker._pCurrentFps(), 60.0f, 0.01f);
}

TEST_F(FrameRateTrackerTest, APeriodOfZeroOrLessMeasuresOverHalfASecond) {
    for (float period : {0.0f, -1.0f}) {
        FrameRateTracker tracker(period);
        tracker.Reset();
        TickFrames(tracker, 29);
        EXPECT_EQ(tracker._pCurrentFps(), 0.0f) << period;
        TickFrames(tracker, 2);
        EXPECT_NEAR(tracker._pCurrentFps(), 60.0f, 0.01f) << period;
    }
    FrameRateTracker quick(0.1f);
    quick.Reset();
    TickFrames(quick, 7);
    EXPECT_NEAR(quick._pCurrentFps(), 60.0f, 0.01f);
}

TEST_F(FrameRateTrackerTest, AHitchLowersTheRateByTheRealTimeItTook) {
    FrameRateTracker tracker;
    tracker.Reset();
    const double start = Time::realtimeSinceStartupAsDouble();
    TickFrames(tracker, 10);
    Time::clock().realtime += 0.5;  // one long frame
    TickFrames(tracker, 1);
    const double elapsed = Time::realtimeSinceStartupAsDouble() - start;
    // 11 frames over about 0.68 s, not over the nominal 0.5 s.
    EXPECT_NEAR(tracker._pCurrentFps(), 11.0 / elapsed, 0.01);
    EXPECT_LT(tracker._pCurrentFps(), 17.0f);
}

TEST_F(FrameRateTrackerTest, BeforeTheFirstResetTheFirstTickMeasuresAtOnce) {
    FrameRateTracker tracker;
    Frames(15);  // a quarter of a second with no ticks
    tracker.Tick();
    EXPECT_NEAR(tracker._pCurrentFps(), 4.0f, 0.01f);  // one tick in 0.25 s

    // Made and ticked in the same frame, no time has passed: no rate yet, and no infinity.
    FrameRateTracker fresh;
    fresh.Tick();
    EXPECT_EQ(fresh._pCurrentFps(), 0.0f);
    TickFrames(fresh, 31);
    EXPECT_NEAR(fresh._pCurrentFps(), 60.0f, 0.01f);
}

TEST_F(FrameRateTrackerTest, ResetStartsANewPeriodFromZero) {
    FrameRateTracker tracker;
    tracker.Reset();
    TickFrames(tracker, 40);
    ASSERT_GT(tracker._pCurrentFps(), 0.0f);
    tracker.Reset();
    EXPECT_EQ(tracker._pCurrentFps(), 0.0f);
    TickFrames(tracker, 29);
    EXPECT_EQ(tracker._pCurrentFps(), 0.0f);
}

}  // namespace
