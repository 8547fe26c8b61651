#include "online/InternetTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/InitialisationFacade.h"
#include "app/InitialisationProxy.h"
#include "online/TimeSourceFakes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/io/HttpClient.h"
#include "support/EngineFixture.h"
#include "support/PeakMemory.h"

namespace {

using namespace std::chrono_literals;
using platform::DateTime;
using platform::DateTimeKind;
using platform::GameObject;
using platform::HttpClient;
using platform::LogType;
using platform::TimeSpan;
using ZarvikEngine::InternetTime;
using Answer = TimeSourceServer::Answer;

DateTime Utc(int h, int m, int s, int ms = 0) {
    return DateTime(2024, 3, 5, h, m, s, ms, DateTimeKind::Utc);
}

// 5 March 2024 was a Tuesday.
constexpr const char* kTenOClock = "Tue, 05 Mar 2024 10:00:00 GMT";

class InternetTimeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server_.Start();
        InternetTime::_pTimeSourceUrl(server_.Url());
        server_.AnswerDate(kTenOClock);
        device_.Install();
    }

    // A new engine with every static at its first-use state, as in a new process.
    void FreshRun() {
        engine_.reset();
        StaticResets::ResetAll();
        StartEngine();
        InternetTime::_pTimeSourceUrl(server_.Url());
        device_.Install();
    }

    // Frames, with a little real time for the local server, until done holds.
    bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    static bool InFlight() { return HttpClient::Instance().pendingCount() > 0; }
    // Until the request in flight has ended and its answer is taken.
    // The transfers are polled in real time, outside frames, so no frame time passes while
    // the server answers; the frame after that takes the answer.
    bool UntilRequestEnds(std::chrono::milliseconds limit = 5000ms) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (HttpClient::Instance().activeCount() > 0 &&
               std::chrono::steady_clock::now() < deadline) {
            HttpClient::Instance().Poll();
            std::this_thread::sleep_for(1ms);
        }
        Frames(1);
        return !InFlight();
    }
    // Frames from now until the next request goes out.
    int FramesToNextRequest(int limit = 4000) {
        for (int n = 1; n <= limit; ++n) {
            Frames(1);
            if (InFlight()) return n;
        }
        return -1;
    }
    // A clock of the designer's settings, made current when its object turns active.
    InternetTime* MakeClock(const std::function<void(InternetTime&)>& configure) {
        GameObject* go = GameObject::Create("Clock");
        go->SetActive(false);
        auto* clock = go->AddComponent<InternetTime>();
        configure(*clock);
        go->SetActive(true);
        return clock;
    }
    std::vector<std::string> Warnings() const { return log_.Messages(LogType::Warning); }

    TimeSourceServer server_;
    FakeDeviceClock device_{Utc(9, 59, 58)};
};

TEST_F(InternetTimeTest, TheFirstReaderMakesTheClockWhichAsksAtOnceAndFallsBackMeanwhile) {
    EXPECT_EQ(GameObject::Find(InternetTime::ON_DEMAND_OBJECT_NAME), nullptr);
    EXPECT_EQ(InternetTime::_pDeviceNowLocal(), device_.Local());

    DateTime now = InternetTime::_pFallbackNow();
    EXPECT_EQ(now, device_.Local());
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    GameObject* made = GameObject::Find(InternetTime::ON_DEMAND_OBJECT_NAME);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->sceneData(), world().keptScene());
    EXPECT_EQ(InternetTime::_pCurrent(), made->GetComponent<InternetTime>());
    EXPECT_TRUE(InFlight());  // sent during the creation, before any frame

    EXPECT_FALSE(InternetTime::_pHasInternetTime());
    EXPECT_EQ(InternetTime::_pFallbackNowUtc(), device_.Utc());
    EXPECT_EQ(InternetTime::_pFallbackToday(), device_.Local().Date());
    EXPECT_EQ(InternetTime::_pInternetNowUtc(), DateTime::MinValue);
    EXPECT_EQ(log_.Messages(LogType::Error),
              std::vector<std::string>{"[InternetTime] GetNowUtc: No valid time data"});

    ASSERT_TRUE(UntilRequestEnds());
    EXPECT_EQ(server_.requests(), 1);
    EXPECT_TRUE(InternetTime::_pCurrent()->_pIsInitialised());
    EXPECT_TRUE(InternetTime::_pHasInternetTime());
    EXPECT_EQ(InternetTime::_pInternetNowUtc(), Utc(10, 0, 0));
    EXPECT_EQ(InternetTime::_pInternetTodayUtc(), DateTime(2024, 3, 5));
    EXPECT_EQ(GameObject::Find(InternetTime::ON_DEMAND_OBJECT_NAME), made);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(InternetTimeTest, TheAnswerBelongsToTheMiddleOfTheExchange) {
    // Sent at 09:59:58.000, answered at 09:59:58.400 and one tick: the half is rounded down.
    InternetTime::_pFallbackNow();
    device_.Advance(TimeSpan::FromMilliseconds(400) + TimeSpan(1));
    ASSERT_TRUE(UntilRequestEnds());
    InternetTime* clock = InternetTime::_pCurrent();
    ASSERT_TRUE(clock->_pHasValidCachedTimeData());
    EXPECT_EQ(clock->_pCachedDeviceTimeUtc(), Utc(9, 59, 58, 200));
    EXPECT_EQ(clock->_pCachedServerTimeUtc(), Utc(10, 0, 0));
    EXPECT_EQ(clock->_pCachedServerTimeUtc().Kind(), DateTimeKind::Utc);

    // At 09:59:59.200 device time the clock reads 10:00:01.
    device_.Advance(TimeSpan::FromMilliseconds(800) - TimeSpan(1));
    ASSERT_EQ(device_.Utc(), Utc(9, 59, 59, 200));
    EXPECT_EQ(InternetTime::_pInternetNowUtc(), Utc(10, 0, 1));
    EXPECT_EQ(InternetTime::_pFallbackNowUtc(), Utc(10, 0, 1));
    EXPECT_EQ(InternetTime::_pInternetNowLocal(), Utc(10, 0, 1).ToLocalTime());
    EXPECT_EQ(InternetTime::_pFallbackNow(), Utc(10, 0, 1).ToLocalTime());
    EXPECT_EQ(InternetTime::_pFallbackNow().Kind(), DateTimeKind::Local);
}

TEST_F(InternetTimeTest, MovingTheDeviceDateDoesNotMoveTheClock) {
    InternetTime::_pFallbackNow();
    ASSERT_TRUE(UntilRequestEnds());
    ASSERT_EQ(InternetTime::_pInternetNowUtc(), Utc(10, 0, 0));

    device_.MoveDeviceDate(TimeSpan::FromDays(3));
    EXPECT_EQ(InternetTime::_pDeviceNowUtc(), Utc(9, 59, 58) + TimeSpan::FromDays(3));
    EXPECT_EQ(InternetTime::_pInternetNowUtc(), Utc(10, 0, 0));
    EXPECT_EQ(InternetTime::_pFallbackNowUtc(), Utc(10, 0, 0));

    device_.Advance(TimeSpan::FromSeconds(5));
    EXPECT_EQ(InternetTime::_pFallbackNowUtc(), Utc(10, 0, 5));
}

TEST_F(InternetTimeTest, TheNextRequestGoesOutOnePeriodAfterEachEndAndFailuresKeepTheAnswer) {
    InternetTime::_pFallbackNow();
    ASSERT_TRUE(UntilRequestEnds());
    InternetTime* clock = InternetTime::_pCurrent();
    EXPECT_FLOAT_EQ(clock->_pServerTimeSyncTimer(), 60.0f);

    // Each failure follows an answer, so each is logged; the answer after it says so once.
    const std::string recovered = "[InternetTime] GetInternetTime: The time source answers again";
    struct Case {
        const char* what;
        Answer answer;
        const char* warning;   // for an answer that is not taken
        DateTime expectedNow;  // the fake clocks stand still
    };
    const std::vector<Case> cases = {
        {"an HTTP error", Answer().WithStatus(500).WithDate("Tue, 05 Mar 2024 11:00:00 GMT"),
         "[InternetTime] GetInternetTime: Error: HTTP/1.1 500 Internal Server Error",
         Utc(10, 0, 0)},
        {"an answer after it", Answer().WithDate("Tue, 05 Mar 2024 11:00:00 GMT"), nullptr,
         Utc(11, 0, 0)},
        {"no date header", Answer{},
         "[InternetTime] GetInternetTime: Error: No date header in the answer", Utc(11, 0, 0)},
        {"an answer after that", Answer().WithDate("Tue, 05 Mar 2024 12:00:00 GMT"), nullptr,
         Utc(12, 0, 0)},
        {"a date that is not RFC 1123", Answer().WithDate("yesterday"),
         "[InternetTime] GetInternetTime: Error: Unreadable date header: 'yesterday'",
         Utc(12, 0, 0)},
        {"one more answer", Answer().WithDate("Tue, 05 Mar 2024 13:00:00 GMT"), nullptr,
         Utc(13, 0, 0)},
        {"an answer after an answer", Answer().WithDate("Tue, 05 Mar 2024 14:00:00 GMT"), nullptr,
         Utc(14, 0, 0)},
    };
    int expectedRequests = 1;
    bool failedBefore = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server_.AnswerWith(c.answer);
        log_.Clear();
        // 60 s of 1/60 s frames; the float count may need one frame more.
        int frames = FramesToNextRequest();
        EXPECT_GE(frames, 3600);
        EXPECT_LE(frames, 3601);
        ASSERT_TRUE(UntilRequestEnds());
        EXPECT_EQ(server_.requests(), ++expectedRequests);
        EXPECT_FLOAT_EQ(clock->_pServerTimeSyncTimer(), 60.0f);
        EXPECT_EQ(Warnings(),
                  c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
        EXPECT_EQ(log_.Count(recovered), !c.warning && failedBefore ? 1u : 0u);
        EXPECT_EQ(InternetTime::_pInternetNowUtc(), c.expectedNow);
        failedBefore = c.warning != nullptr;
    }
}

TEST_F(InternetTimeTest, OnlyAnExactRfc1123DateIsTaken) {
    struct Case {
        const char* headerName;
        const char* value;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"Date", kTenOClock, true},
        {"dAtE", kTenOClock, true},  // header names are looked up in any case
        {"Date", "tue, 05 MAR 2024 10:00:00 GMT", true},
        {"Date", "Wed, 05 Mar 2024 10:00:00 GMT", false},  // the day name disagrees
        {"Date", "Tue, 5 Mar 2024 10:00:00 GMT", false},
        {"Date", "Tue, 05 Mar 2024 10:00:00 UTC", false},
        {"Date", "Tue, 05 Mar 2024 24:00:00 GMT", false},
        {"Date", "Tue, 30 Feb 2024 10:00:00 GMT", false},
        {"Date", "2024-03-05T10:00:00Z", false},
        {"Date", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.headerName) + ": " + c.value);
        server_.AnswerWith(Answer().WithHeaderName(c.headerName).WithDate(c.value));
        log_.Clear();
        // A fresh clock for each case.
        if (InternetTime* old = InternetTime::_pCurrent())
            platform::Object::DestroyImmediate(old->gameObject());
        InternetTime::_pFallbackNow();
        ASSERT_TRUE(UntilRequestEnds());
        InternetTime* clock = InternetTime::_pCurrent();
        EXPECT_TRUE(clock->_pIsInitialised());
        EXPECT_EQ(clock->_pHasValidCachedTimeData(), c.taken);
        if (c.taken) {
            EXPECT_EQ(InternetTime::_pInternetNowUtc(), Utc(10, 0, 0));
            EXPECT_TRUE(Warnings().empty());
        } else {
            EXPECT_EQ(InternetTime::_pFallbackNowUtc(), device_.Utc());
            EXPECT_EQ(Warnings(),
                      std::vector<std::string>{std::string("[InternetTime] GetInternetTime: Error: "
                                                           "Unreadable date header: '") +
                                               c.value + "'"});
        }
    }
}

TEST_F(InternetTimeTest, WithoutANetworkTheClockTellsDeviceTimeAndTriesAgainLater) {
    InternetTime::_pTimeSourceUrl(
        "http://127.0.0.1:" + std::to_string(TimeSourceServer::ClosedPort()) + "/");
    EXPECT_EQ(InternetTime::_pFallbackNow(), device_.Local());
    ASSERT_TRUE(UntilRequestEnds());
    InternetTime* clock = InternetTime::_pCurrent();
    EXPECT_TRUE(clock->_pIsInitialised());
    EXPECT_FALSE(InternetTime::_pHasInternetTime());
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0].rfind("[InternetTime] GetInternetTime: Error: ", 0), 0u)
        << Warnings()[0];
    EXPECT_FLOAT_EQ(clock->_pServerTimeSyncTimer(), 60.0f);

    device_.Advance(TimeSpan::FromMinutes(5));
    EXPECT_EQ(InternetTime::_pFallbackNow(), device_.Local());
    EXPECT_EQ(InternetTime::_pFallbackNowUtc(), device_.Utc());
    log_.Clear();
    EXPECT_EQ(InternetTime::_pInternetNowUtc(), DateTime::MinValue);
    EXPECT_TRUE(log_.Contains("[InternetTime] GetNowUtc: No valid time data"));
}

TEST_F(InternetTimeTest, AFailingSourceIsLoggedOnceAndAgainOnlyAfterItHasAnswered) {
    const std::string closed =
        "http://127.0.0.1:" + std::to_string(TimeSourceServer::ClosedPort()) + "/";
    const std::string recovered = "[InternetTime] GetInternetTime: The time source answers again";
    // Ten minutes of frames with a request every minute, all refused.
    auto failingRequests = [&](int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_GT(FramesToNextRequest(), 0);
            ASSERT_TRUE(UntilRequestEnds());
        }
    };
    InternetTime::_pTimeSourceUrl(closed);
    InternetTime::_pFallbackNow();
    ASSERT_TRUE(UntilRequestEnds());
    failingRequests(10);
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0].rfind("[InternetTime] GetInternetTime: Error: ", 0), 0u);
    EXPECT_FALSE(log_.Contains(recovered));
    EXPECT_FALSE(InternetTime::_pHasInternetTime());

    // The source comes back: one line says so, later answers say nothing.
    InternetTime::_pTimeSourceUrl(server_.Url());
    log_.Clear();
    for (int i = 0; i < 3; ++i) {
        ASSERT_GT(FramesToNextRequest(), 0);
        ASSERT_TRUE(UntilRequestEnds());
    }
    EXPECT_EQ(log_.Count(recovered), 1u);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(InternetTime::_pInternetNowUtc(), Utc(10, 0, 0));

    // Failing again after an answer is logged again, once; a resume's request is no exception.
    InternetTime::_pTimeSourceUrl(closed);
    log_.Clear();
    failingRequests(5);
    engine_->Pause(true);
    engine_->Pause(false);
    Frames(1);
    ASSERT_TRUE(UntilRequestEnds());
    EXPECT_EQ(server_.requests(), 3);
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(InternetTime::_pInternetNowUtc(), Utc(10, 0, 0));  // the last answer stays
}

TEST_F(InternetTimeTest, AHugeAnswerFailsWithoutBeingHeldInMemory) {
    // 64 MB of body with a good date: the clock stops reading at its small limit, so the
    // process's peak memory stays near where it was.
    server_.AnswerWith(Answer().WithDate(kTenOClock).WithBodyBytes(64u << 20));
    const PeakMemory before = PeakMemory::Reset();
    InternetTime::_pFallbackNow();
    ASSERT_TRUE(UntilRequestEnds());
    const PeakMemory after = PeakMemory::Read();
    const long growthKb = after.peakKb - before.residentKb;
    std::printf("peak memory: %ld kB idle, %ld kB peak after the 64 MB answer (+%ld kB)%s\n",
                before.residentKb, after.peakKb, growthKb,
                before.peakWasReset ? "" : " (peak not resettable; since start)");
    // Holding the body would add 64 MB; the margin leaves room for the sanitizers' own
    // bookkeeping on a loaded machine.
    EXPECT_LT(growthKb, 16 * 1024);

    EXPECT_FALSE(InternetTime::_pHasInternetTime());
    EXPECT_EQ(Warnings(), std::vector<std::string>{
                              "[InternetTime] GetInternetTime: Error: The response body is larger "
                              "than the limit of 1048576 bytes (Content-Length 67108864)"});
    // Later requests fail the same way without another line.
    ASSERT_GT(FramesToNextRequest(), 0);
    ASSERT_TRUE(UntilRequestEnds());
    EXPECT_EQ(server_.requests(), 2);
    EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(InternetTimeTest, OutsideTextInItsLogLinesIsCut) {
    const std::string longDate(90 * 1024, 'x');
    server_.AnswerWith(Answer().WithDate(longDate));
    InternetTime::_pFallbackNow();
    ASSERT_TRUE(UntilRequestEnds());
    ASSERT_EQ(Warnings().size(), 1u);
    const std::string line = Warnings()[0];
    EXPECT_LT(line.size(), 400u);
    EXPECT_EQ(line, "[InternetTime] GetInternetTime: Error: Unreadable date header: '" +
                        std::string(256, 'x') + "... (92160 bytes)'");
}

TEST_F(InternetTimeTest, AsAStartUpJobItWaitsForTheFirstAnswerButNoLongerThanItsTimeout) {
    struct Case {
        const char* what;
        EInitializeType initType;
        std::chrono::milliseconds delay;
        bool timesOut;
    };
    const std::vector<Case> cases = {
        {"a prompt answer", EInitializeType::INIT_FACADE, 0ms, false},
        {"an answer that never comes in time", EInitializeType::INIT_FACADE, 60000ms, true},
        {"a clock that asks on creation", EInitializeType::ON_CREATE, 60000ms, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshRun();
        server_.AnswerWith(Answer().WithDate(kTenOClock).WithDelay(c.delay));

        InternetTime* clock = MakeClock([&](InternetTime& t) {
            t._initType = c.initType;
            auto* proxy = t.gameObject()->AddComponent<InitialisationProxy>();
            proxy->_targetScript = platform::Ref(&t);
        });
        // ON_CREATE has asked already; INIT_FACADE waits for the job's start.
        EXPECT_EQ(InFlight(), c.initType == EInitializeType::ON_CREATE);
        EXPECT_EQ(clock->_pInitialisationState(), InitialisationState::WAITING_TO_START);

        // The facade's first frame starts the job.
        Frames(1);
        int frames = 1;
        if (!c.timesOut && c.initType == EInitializeType::INIT_FACADE) {
            EXPECT_TRUE(InFlight());
            ASSERT_TRUE(UntilRequestEnds());
            ++frames;
        }
        while (!InitialisationFacade::_pInstance()->_pHasFinished() && frames < 1000) {
            Frames(1);
            ++frames;
        }
        ASSERT_TRUE(InitialisationFacade::_pInstance()->_pHasFinished());
        EXPECT_EQ(clock->_pInitialisationState(), InitialisationState::FINISHED);
        const std::string timeout = "[InternetTime] Initialization timed out after 4 seconds";
        if (c.timesOut) {
            // 4 s of real time on the fixed clock: 240 frames of 1/60 s.
            EXPECT_GE(frames, 241);
            EXPECT_LE(frames, 244);
            EXPECT_EQ(Warnings(), std::vector<std::string>{timeout});
            EXPECT_FALSE(clock->_pIsInitialised());
        } else {
            EXPECT_LE(frames, 3);
            EXPECT_FALSE(log_.Contains(timeout));
        }
        if (c.initType == EInitializeType::INIT_FACADE && !c.timesOut) {
            EXPECT_TRUE(clock->_pIsInitialised());
            EXPECT_EQ(InternetTime::_pInternetNowUtc(), Utc(10, 0, 0));
        }
        log_.Clear();
    }
}

TEST_F(InternetTimeTest, EveryResumeAfterTheFirstPauseAsksAgainOnceInitialised) {
    InternetTime::_pFallbackNow();
    ASSERT_TRUE(UntilRequestEnds());
    InternetTime* clock = InternetTime::_pCurrent();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        engine_->Pause(true);
        EXPECT_TRUE(clock->_pWasPaused());
        engine_->Pause(false);
        EXPECT_FALSE(InFlight());
        Frames(1);
        EXPECT_TRUE(InFlight());
        ASSERT_TRUE(UntilRequestEnds());
        EXPECT_EQ(server_.requests(), 1 + round);
    }
    // Without a pause nothing goes out before the period has passed.
    Frames(600);
    EXPECT_FALSE(InFlight());
}

TEST_F(InternetTimeTest, AResumeDuringARequestInFlightSendsAnotherAndTheLaterEndWins) {
    InternetTime::_pFallbackNow();
    ASSERT_TRUE(UntilRequestEnds());
    // The resync is slow; the request of the resume during it ends first.
    server_.Answers({Answer().WithDate("Tue, 05 Mar 2024 11:00:00 GMT").WithDelay(1000ms),
                     Answer().WithDate("Tue, 05 Mar 2024 12:00:00 GMT")});
    ASSERT_GT(FramesToNextRequest(), 0);
    ASSERT_TRUE(FramesUntil([this] { return server_.requests() == 2; }));
    engine_->Pause(true);
    engine_->Pause(false);
    Frames(1);
    EXPECT_EQ(HttpClient::Instance().pendingCount(), 2u);
    ASSERT_TRUE(FramesUntil([] { return InternetTime::_pInternetNowUtc() == Utc(12, 0, 0); }));
    ASSERT_TRUE(UntilRequestEnds());
    EXPECT_EQ(server_.requests(), 3);
    EXPECT_EQ(InternetTime::_pInternetNowUtc(), Utc(11, 0, 0));
}

TEST_F(InternetTimeTest, ARedirectIsFollowedAndTheFinalAnswerCounts) {
    // The redirect carries a date of its own.
    server_.AnswerWith(
        Answer().WithDate("Tue, 05 Mar 2024 11:00:00 GMT").RedirectingTo(kTenOClock));
    InternetTime::_pFallbackNow();
    ASSERT_TRUE(UntilRequestEnds());
    EXPECT_EQ(InternetTime::_pInternetNowUtc(), Utc(10, 0, 0));
}

TEST_F(InternetTimeTest, WhenTheFirstRequestGoesOutDependsOnTheInitType) {
    // ON_FIRST_UPDATE asks before its first frame, MANUAL never, not even on a resume.
    InternetTime* clock =
        MakeClock([](InternetTime& t) { t._initType = EInitializeType::ON_FIRST_UPDATE; });
    EXPECT_FALSE(InFlight());
    Frames(1);
    EXPECT_TRUE(InFlight());
    ASSERT_TRUE(UntilRequestEnds());
    EXPECT_TRUE(clock->_pIsInitialised());

    log_.Clear();
    InternetTime* manual =
        MakeClock([](InternetTime& t) { t._initType = EInitializeType::MANUAL; });
    EXPECT_EQ(Warnings(), std::vector<std::string>{"[InternetTime] Replacing existing singleton"});
    EXPECT_EQ(InternetTime::_pCurrent(), manual);
    Frames(1);
    EXPECT_EQ(GameObject::Find("Clock"), manual->gameObject());  // the old one is gone
    engine_->Pause(true);
    engine_->Pause(false);
    Frames(4000);
    EXPECT_FALSE(InFlight());
    EXPECT_EQ(server_.requests(), 1);
    EXPECT_FALSE(InternetTime::_pHasInternetTime());
    EXPECT_EQ(InternetTime::_pFallbackNow(), device_.Local());
}

TEST_F(InternetTimeTest, WithDeviceTimeSetEveryReaderTellsDeviceTime) {
    MakeClock([](InternetTime& t) { t._useDeviceTime = true; });
    ASSERT_TRUE(UntilRequestEnds());  // it still asks, and takes the answer
    ASSERT_TRUE(InternetTime::_pCurrent()->_pHasValidCachedTimeData());
    EXPECT_TRUE(InternetTime::_pHasInternetTime());
    EXPECT_EQ(InternetTime::_pInternetNowUtc(), device_.Utc());
    EXPECT_EQ(InternetTime::_pFallbackNowUtc(), device_.Utc());
    EXPECT_EQ(InternetTime::_pFallbackNow(), device_.Local());
    EXPECT_EQ(InternetTime::_pInternetTodayLocal(), device_.Local().Date());
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(InternetTimeTest, ADestroyedClockIsMadeAgainByTheNextReader) {
    InternetTime::_pFallbackNow();
    InternetTime* first = InternetTime::_pCurrent();
    platform::Object::Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(InternetTime::_pCurrent(), nullptr);
    InternetTime::_pFallbackNow();
    ASSERT_NE(InternetTime::_pCurrent(), nullptr);
    EXPECT_NE(GameObject::Find(InternetTime::ON_DEMAND_OBJECT_NAME), nullptr);
    ASSERT_TRUE(UntilRequestEnds());
    EXPECT_EQ(InternetTime::_pInternetNowUtc(), Utc(10, 0, 0));
}

TEST(InternetTimeWithoutEngine, ReadersLogAndTellDeviceTime) {
    platform::LogCapture log;
    FakeDeviceClock device(Utc(9, 59, 58));
    device.Install();
    EXPECT_EQ(InternetTime::_pFallbackNow(), device.Local());
    EXPECT_FALSE(InternetTime::_pHasInternetTime());
    EXPECT_EQ(log.Messages(LogType::Warning),
              std::vector<std::string>(2, "[InternetTime] No InternetTime instance"));
    StaticResets::ResetAll();
}

TEST(InternetTimeSettings, TheTimeSourceIsAnHttpsRootPageUnlessTheEnvironmentSaysOtherwise) {
    // The test main points the clock at a local port; look at the default without it.
    const char* env = std::getenv(InternetTime::TIME_SOURCE_URL_ENV);
    const std::string saved = env ? env : "";
    ::unsetenv(InternetTime::TIME_SOURCE_URL_ENV);
    StaticResets::ResetAll();
    EXPECT_EQ(InternetTime::_pTimeSourceUrl(), "https://www.google.com/");
    InternetTime::_pTimeSourceUrl("http://127.0.0.1:1/");
    StaticResets::ResetAll();
    EXPECT_EQ(InternetTime::_pTimeSourceUrl(), "https://www.google.com/");

    ::setenv(InternetTime::TIME_SOURCE_URL_ENV, "http://127.0.0.1:2/", 1);
    StaticResets::ResetAll();
    EXPECT_EQ(InternetTime::_pTimeSourceUrl(), "http://127.0.0.1:2/");

    if (env)
        ::setenv(InternetTime::TIME_SOURCE_URL_ENV, saved.c_str(), 1);
    else
        ::unsetenv(InternetTime::TIME_SOURCE_URL_ENV);
    StaticResets::ResetAll();
}

}  // namespace
