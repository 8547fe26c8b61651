/*
 * Runs delayed and repeated calls on a small component and counts them while the fixture steps
 * frames of 1/60 s. Calls by name reach the component through its registered method, while the
 * other calls take a lambda and count in a local variable. Every expected count follows from the
 * number of frames stepped.
 */
#include <gtest/gtest.h>

#include "foundation/ExtensionsInvoke.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class Pinger : public Behaviour {
public:
    void Ping() { ++pings; }
    int pings = 0;
};
VEMLAK_REGISTER_TYPE(Pinger, "ExtensionsPinger", "Tests.ExtensionsPinger") {
    // Calls by name look up this string, so it must match the name the tests pass.
    type.Base<Behaviour>().Method("Ping", &Pinger::Ping);
}

class ExtensionsInvokeTest : public EngineTest {
protected:
    Pinger* Make() { return GameObject::Create("Pinger")->AddComponent<Pinger>(); }
};

TEST_F(ExtensionsInvokeTest, ByNameCallsRunAfterTheirDelayAndRepeat) {
    Pinger* p = Make();
    Extensions::Invoke(p, "Ping", 0.1f);
    // The single time is both the first delay and the interval: calls come at 0.5 s and 1 s, which
    // with the one at 0.1 s makes 3.
    Extensions::InvokeRepeating(p, "Ping", 0.5f);
    Frames(12);  // 0.2 s at 1/60 s
    EXPECT_EQ(p->pings, 1);
    Frames(48);  // 1 s in all
    EXPECT_EQ(p->pings, 3);
}

TEST_F(ExtensionsInvokeTest, CancelInvokeStopsTheByNameCallsButNotARoutineBasedOne) {
    Pinger* p = Make();
    int routineCalls = 0;
    Extensions::Invoke(p, "Ping", 0.2f);
    Extensions::InvokeRepeating(p, "Ping", 0.1f, 0.1f);
    Extensions::Invoke_TimeScaleIndependent(
        p, [&] { ++routineCalls; }, 0.2f);
    Extensions::CancelInvoke(p, "Ping");
    // One second outlasts all the delays above, so a call that survived the cancel would show.
    Frames(60);
    EXPECT_EQ(p->pings, 0);
    EXPECT_EQ(routineCalls, 1);
}

TEST_F(ExtensionsInvokeTest, AfterFramesCountsFramesAndZeroCallsBeforeReturning) {
    Pinger* p = Make();
    int calls = 0;
    Extensions::Invoke_AfterFrames(
        p, [&] { ++calls; }, 0);
    EXPECT_EQ(calls, 1);
    Extensions::Invoke_AfterFrames(
        p, [&] { ++calls; }, 3);
    Frames(2);
    EXPECT_EQ(calls, 1);
    Frames(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(ExtensionsInvokeTest, RealTimeCallsIgnoreTheTimeScaleAndStopWithTheirObject) {
    Pinger* p = Make();
    int calls = 0;
    Time::timeScale(0.0f);
    Extensions::Invoke_TimeScaleIndependent(
        p, [&] { ++calls; }, 0.1f);
    // A zero delay calls at once, so the count is 1 before any frame has run.
    Extensions::Invoke_TimeScaleIndependent(
        p, [&] { ++calls; }, 0.0f);
    EXPECT_EQ(calls, 1);
    // Seven frames are about 0.117 s, just past the 0.1 s delay, although scaled time stands
    // still.
    Frames(7);
    EXPECT_EQ(calls, 2);

    Extensions::Invoke_TimeScaleIndependent(
        p, [&] { ++calls; }, 0.1f);
    p->gameObject()->SetActive(false);
    Frames(10);
    EXPECT_EQ(calls, 2);
    // The time scale is static, so it is put back for whatever runs next.
    Time::timeScale(1.0f);
}

}  // namespace
