/*
 * Checks when coroutines, named delayed calls and cancellable tasks run, by stepping a simulated
 * clock of 60 frames a second. A Host behaviour logs each stage of a routine as a string, and
 * tests compare that log or a call counter after a chosen number of frames. A routine runs to its
 * first wait as soon as it is started and then moves on as frames are stepped. Frame counts in the
 * tests follow from the delays, so changing a delay means recounting them.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/DelayedTasks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class Host : public Behaviour {
public:
    std::vector<std::string> steps;
    int calls = 0;
    void Count() { ++calls; }
    void Throw() { throw std::runtime_error("bad call"); }

    Routine Waits() {
        steps.push_back("begin");
        co_yield nullptr;
        steps.push_back("frame " + std::to_string(Time::frameCount()));
        co_await WaitForSeconds{0.1f};
        steps.push_back("seconds");
        co_await WaitForEndOfFrame{};
        steps.push_back("end of frame");
        co_await WaitForFixedUpdate{};
        steps.push_back("fixed");
        // A capture too large for the function's inline buffer, so a double free would show.
        std::array<int, 16> big{};
        // The array is all zeros, so the wait ends when calls reaches 1.
        co_await WaitUntil{[this, big] { return calls > big[0]; }};
        steps.push_back("until");
        // Holds until calls reaches 2, which lets the test release this wait separately from the
        // one before.
        co_await WaitWhile{[this] { return calls < 2; }};
        steps.push_back("while");
        co_await Inner();
        steps.push_back("after inner");
    }

    Routine Inner() {
        steps.push_back("inner");
        co_yield nullptr;
        steps.push_back("inner done");
    }

    // Has no end of its own. The number of ticks shows how often it ran: one at the start and one
    // for each resume.
    Routine Forever() {
        for (;;) {
            steps.push_back("tick");
            co_yield nullptr;
        }
    }

    // Yields first so that the exception comes out of a frame's resume and not out of
    // StartCoroutine.
    Routine Boom() {
        co_yield nullptr;
        throw std::runtime_error("routine failed");
    }
};

VEMLAK_REGISTER_TYPE(Host, "Host", "Tests.Host") {
    type.Method("Count", &Host::Count);
    type.Method("Throw", &Host::Throw);
}

class RoutineTest : public EngineTest {
protected:
    Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }
};

TEST_F(RoutineTest, FirstStepRunsAtStartAndEachWaitResumesInItsPhase) {
    Host* h = MakeHost();
    Coroutine c = h->StartCoroutine(h->Waits());
    EXPECT_EQ(h->steps, (std::vector<std::string>{"begin"}));
    Frames(1);
    EXPECT_EQ(h->steps.back(), "frame 1");
    Frames(5);  // 0.1 s at 60 frames a second
    EXPECT_EQ(h->steps.back(), "frame 1");
    // The wait began in frame 1. Five frames made 5/60 = 0.083 s; the sixth reaches 0.1 s.
    Frames(1);
    // Stops here if the log is short, since the next lines index its third and fourth entries.
    ASSERT_GE(h->steps.size(), 4u);
    EXPECT_EQ(h->steps[2], "seconds");
    EXPECT_EQ(h->steps[3], "end of frame") << "end-of-frame wait resumes in the same frame";
    // Fixed updates need not line up with frames, so a few are allowed.
    Frames(3);
    EXPECT_EQ(h->steps.back(), "fixed");
    Frames(3);
    EXPECT_EQ(h->steps.back(), "fixed") << "condition still false";
    h->calls = 1;
    Frames(1);
    EXPECT_EQ(h->steps.back(), "until");
    h->calls = 2;
    Frames(1);
    EXPECT_EQ(h->steps.back(), "inner") << "the inner routine's first step runs inside the await";
    Frames(1);
    EXPECT_EQ(h->steps.back(), "inner done");
    // The outer routine resumes one frame after the inner one finishes, not in the same frame.
    Frames(1);
    EXPECT_EQ(h->steps.back(), "after inner");
    EXPECT_TRUE(c.done());
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingTheBehaviourDoesNot) {
    Host* h = MakeHost();
    h->StartCoroutine(h->Forever());
    h->enabled(false);
    Frames(2);
    // One tick at the start and one in each of the two frames, so disabling changed nothing.
    EXPECT_EQ(h->steps.size(), 3u);
    h->gameObject()->SetActive(false);
    h->gameObject()->SetActive(true);
    Frames(2);
    // Still three: deactivation ended the routine for good, and activating the object again does
    // not revive it.
    EXPECT_EQ(h->steps.size(), 3u);
}

TEST_F(RoutineTest, StopOneAndStopAllAndDestroy) {
    Host* h = MakeHost();
    Coroutine a = h->StartCoroutine(h->Forever());
    h->StartCoroutine(h->Forever());
    h->StopCoroutine(a);
    EXPECT_TRUE(a.done());
    Frames(1);
    // Two ticks from the two starts, then one from the routine that was not stopped.
    EXPECT_EQ(h->steps.size(), 3u);
    h->StopAllCoroutines();
    Frames(1);
    EXPECT_EQ(h->steps.size(), 3u);

    Coroutine b = h->StartCoroutine(h->Forever());
    Object::Destroy(h->gameObject());
    // Destroy is deferred, so the handle is checked after a frame has run.
    Frames(1);
    EXPECT_TRUE(b.done());
}

TEST_F(RoutineTest, StartingOnInactiveObjectFailsAndThrowingRoutineIsLogged) {
    Host* h = MakeHost();
    h->gameObject()->SetActive(false);
    EXPECT_FALSE(h->StartCoroutine(h->Forever()));
    EXPECT_TRUE(log_.Contains("is inactive"));

    h->gameObject()->SetActive(true);
    Coroutine c = h->StartCoroutine(h->Boom());
    Frames(1);
    EXPECT_TRUE(c.done());
    EXPECT_TRUE(log_.Contains("routine failed"));
}

TEST_F(RoutineTest, DelayedCallsRunWhileInactiveCancelByNameAndEndOnDestroy) {
    Host* h = MakeHost();
    h->Invoke("Count", 0.05f);
    h->gameObject()->SetActive(false);
    EXPECT_TRUE(h->IsInvoking("Count"));
    // 0.05 s is three frames; the fourth leaves room for rounding.
    Frames(4);
    EXPECT_EQ(h->calls, 1) << "runs while the object is inactive";
    EXPECT_FALSE(h->IsInvoking());

    h->InvokeRepeating("Count", 0.0f, 0.1f);
    Frames(13);  // about 0.2 s: calls at 0, 0.1 and 0.2
    // One call from the Invoke above plus three repeats.
    EXPECT_EQ(h->calls, 4);
    h->CancelInvoke("Count");
    // Twelve frames are 0.2 s, long enough for two more calls had the cancel not worked.
    Frames(12);
    EXPECT_EQ(h->calls, 4);

    h->InvokeRepeating("Count", 0.0f, 0.1f);
    Object::Destroy(h->gameObject());
    Frames(20);
    // The host is destroyed, so h->calls cannot be read. An empty log shows that no repeat was
    // attempted and reported over those 20 frames.
    EXPECT_EQ(log_.WarningsAndErrors().size(), 0u);
}

TEST_F(RoutineTest, UnknownMethodAndThrowingCallAreLogged) {
    Host* h = MakeHost();
    h->Invoke("Missing", 0.0f);
    // An unknown name is reported by Invoke itself, before any frame runs.
    EXPECT_TRUE(log_.Contains("Trying to Invoke method: Host.Missing couldn't be called."));
    h->Invoke("Throw", 0.0f);
    Frames(2);
    EXPECT_TRUE(log_.Contains("bad call"));
}

// Holds a reference to the caller's vector, which must outlive the task. The awaited value is true
// when the delay ran out and false when the token was cancelled.
Task DelayedWork(std::vector<std::string>& out, CancellationToken token) {
    out.push_back("start");
    bool elapsed = co_await Delay{100, token};
    out.push_back(elapsed ? "elapsed" : "cancelled");
}

TEST_F(RoutineTest, DelayedTasksResumeOnRealTimeAndCanBeCancelled) {
    std::vector<std::string> out;
    DelayedWork(out, CancellationToken());
    EXPECT_EQ(out, (std::vector<std::string>{"start"}));
    // Five frames are 83 ms, short of the 100 ms delay; two more make 117 ms.
    Frames(5);
    EXPECT_EQ(out.size(), 1u);
    Frames(2);
    EXPECT_EQ(out.back(), "elapsed");

    out.clear();
    CancellationToken token;
    DelayedWork(out, token);
    token.Cancel();
    // One frame is 17 ms, so the resume comes from the cancel and not from the delay running out.
    Frames(1);
    EXPECT_EQ(out.back(), "cancelled");

    int ran = 0;
    CancellationToken off;
    DelayedTasks::Instance().Run(10, [&] { ++ran; });
    DelayedTasks::Instance().Run(
        10, [&] { ++ran; }, off);
    off.Cancel();
    // Both were due after 10 ms, within the first frame, but the second was cancelled before it
    // could run.
    Frames(2);
    EXPECT_EQ(ran, 1);
}

TEST_F(RoutineTest, TimeScaleSlowsScaledWaitsButNotRealTimeOnes) {
    Time::timeScale(0.5f);
    Host* h = MakeHost();
    h->Invoke("Count", 0.1f);
    // At half scale a frame adds 1/120 s, so 0.1 s takes twelve frames: 7 give 0.058 s and 14 give
    // 0.117 s.
    Frames(7);
    EXPECT_EQ(h->calls, 0);
    Frames(7);
    EXPECT_EQ(h->calls, 1);
    EXPECT_NEAR(Time::unscaledTime(), 14 / 60.0, 1e-4);
    EXPECT_NEAR(Time::time(), 7 / 60.0, 1e-4);
}

}  // namespace
