/*
 * Runs the timed event controller under a clock that the test sets, and checks when events expire,
 * how completions are called, how remaining time is worded and what is saved. The fixture fixes
 * the time zone, starts the engine with a store and adds a clock component that reads the fake
 * device time. A test then starts events, moves the clock and runs frames, in which due
 * completions are called. The controller is static, so its events are shared by all calls of a
 * test and are found by id. A restart clears that static state and keeps the store, which shows
 * what was really saved.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "online/InternetTime.h"
#include "online/TimeSourceFakes.h"
#include "online/TimedEventController.h"
#include "online/TimedEventSystem.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/GameObject.h"
#include "platform/io/KeyValueStore.h"
#include "support/EngineFixture.h"

namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::LogType;
using platform::TimeSpan;
using ZarvikEngine::InternetTime;
using ZarvikEngine::TimedEventController;

// Local time is UTC here, so expiry texts read as the clock was set.
class ScopedUtcZone {
public:
    ScopedUtcZone() {
        // The text is copied at once, because the pointer from getenv may no longer hold after
        // setenv changes the variable.
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    // An empty old_ means that TZ was not set at all, which is not the same as set to an empty
    // text, so the variable is removed in that case. The last tzset makes the C library take up
    // the restored zone.
    ~ScopedUtcZone() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

// An event that is nothing but an id and passes each call on to the static controller. Two objects
// with the same id stand for the same event, so a temporary Named can register a completion for an
// event that was loaded from the store.
struct Named : ITimedEvent {
    explicit Named(std::string id) : id_(std::move(id)) {}
    std::string _pTimedEventId() const override { return id_; }
    void StartTimedEvent(const ITimedEvent& e, double d) override {
        TimedEventController::StartEvent(e, d);
    }
    void RegisterTimedEvent(const ITimedEvent& e, DOnComplete c) override {
        TimedEventController::RegisterTimedEvent(e, c);
    }
    void UnRegisterTimedEvent(const ITimedEvent& e) override {
        TimedEventController::UnRegisterTimedEvent(e);
    }
    std::string id_;
};

class TimedEventsTest : public EngineTest {
protected:
    // Set in the constructor so that it already holds when EngineTest::SetUp runs.
    TimedEventsTest() { openStore_ = true; }
    void SetUp() override {
        EngineTest::SetUp();
        UseClock();
    }
    // The internet clock tells the device time, which the test sets; it asks no server.
    void UseClock() {
        device_.Install();
        auto* go = platform::GameObject::Create("Clock");
        // The object stays inactive while the component is added and its fields are set, so it
        // becomes active with its settings in place.
        go->SetActive(false);
        auto* clock = go->AddComponent<InternetTime>();
        clock->_initType = EInitializeType::MANUAL;
        clock->_useDeviceTime = true;
        go->SetActive(true);
    }
    // Moves the clock only. No frame runs here, so a completion that falls due waits for the next
    // Frames call.
    void Advance(double seconds) { device_.Advance(TimeSpan::FromSeconds(seconds)); }
    // Ends the run (the app closes and saves) and starts the next one on the same store.
    void Restart() {
        // The order counts: the old engine must go while the static state it saves from is still
        // there, and only then are the statics cleared for the new run. The clock is made again
        // for the new engine; device_ itself is kept, so time goes on from where it was.
        engine_.reset();
        StaticResets::ResetAll();
        StartEngine();
        UseClock();
    }

    // Declared before the other members, so UTC is set before they are made and the old zone
    // returns after they are gone.
    ScopedUtcZone zone_;
    // Every expiry in these tests counts from 14:00:00 on 5 March 2024.
    FakeDeviceClock device_{DateTime(2024, 3, 5, 14, 0, 0, DateTimeKind::Utc)};
    Named a_{"a"};
    Named b_{"b"};
};

TEST_F(TimedEventsTest, AnEventExpiresInTheFirstFrameAtItsExpiryThenAnnouncesItsEnd) {
    std::vector<std::string> journal;
    TimedEventController::StartEvent(a_, 10);
    TimedEventController::RegisterTimedEvent(a_, [&journal] { journal.push_back("completion"); });
    TimedEventController::_pEventSystem()._OnAnyEventEnd().Add(
        [&journal](const std::string& id) { journal.push_back("end " + id); });
    ASSERT_NE(platform::GameObject::Find("TimedEventManager"), nullptr);
    // 9.9 s of the 10 s have gone, so this frame must not call anything, although the text below
    // already reads "0s" because fractions are cut.
    Advance(9.9);
    Frames(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(TimedEventController::GetRemainingTimeFormatted(a_), "0s");  // 0.1 s left
    // 9.9 s and 0.1 s make exactly 10 s, so an event is due at its expiry and not only after it.
    // Three frames run to show that completion and end come once each, in that order.
    Advance(0.1);
    Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"completion", "end a"}));
    EXPECT_TRUE(TimedEventController::_pEventSystem().HasEventExpired("a"));
    EXPECT_EQ(TimedEventController::GetRemainingTimeFormatted(a_), "0s");
}

TEST_F(TimedEventsTest, WithoutACompletionAnEventStaysActiveUntilOneIsRegistered) {
    TimedEventController::StartEvent(a_, 5);
    // The clock is 55 s past the expiry, yet the event stays active: to expire in a frame it needs
    // both a time that is over and a completion to call.
    Advance(60);
    Frames(2);
    EXPECT_TRUE(TimedEventController::IsEventActive(a_));
    bool done = false;
    TimedEventController::RegisterTimedEvent(a_, [&done] { done = true; });
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(TimedEventController::IsEventActive(a_));
    // A completion registered once the event has expired is kept and not called.
    bool late = false;
    TimedEventController::RegisterTimedEvent(a_, [&late] { late = true; });
    Frames(2);
    EXPECT_FALSE(late);
}

TEST_F(TimedEventsTest, StartingAnActiveEventChangesNothingAndAddingStartsAnInactiveOne) {
    TimedEventController::StartEvent(a_, 100);
    const DateTime expiry = TimedEventController::_pEventSystem().GetEventExpiryDateTime("a");
    Advance(30);
    // The expiry stands at 14:01:40. Had this call taken effect, it would now be 14:00:35, which
    // the comparison below would show.
    TimedEventController::StartEvent(a_, 5);
    EXPECT_EQ(TimedEventController::_pEventSystem().GetEventExpiryDateTime("a"), expiry);
    // b was never started, so adding 45 s starts it with 45 s from now.
    TimedEventController::AddToEventTime(b_, 45);
    EXPECT_TRUE(TimedEventController::IsEventActive(b_));
    EXPECT_EQ(TimedEventController::GetRemainingTimeFormatted(b_), "45s");
    TimedEventController::AddToEventTime(b_, 120);
    // 45 s + 120 s - 3 s leaves 162 s, which is 2m 42s.
    TimedEventController::DeductFromEventTime(b_, 3);
    EXPECT_EQ(TimedEventController::GetRemainingTimeFormatted(b_), "2m 42s");
    // A forced end takes effect at once, without a completion and without a frame.
    TimedEventController::ForceEventFinished(b_);
    EXPECT_EQ(TimedEventController::GetRemainingTimeFormatted(b_), "0s");
    TimedEventController::DeductFromEventTime(b_, 3);  // not active: nothing
    EXPECT_TRUE(TimedEventController::_pEventSystem().HasEventExpired("b"));
    // Expired events stay in the list: a is the active one and b the expired one, and together
    // they make the two registered.
    const auto stats = TimedEventController::EditorGetStats();
    EXPECT_EQ(stats._registered, 2);
    EXPECT_EQ(stats._expired, 1);
    EXPECT_EQ(stats._active, 1);
    // Indexes follow the order in which the events were started, from 0. An index outside the list
    // gives an empty result here and DateTime::MinValue for the expiry.
    EXPECT_EQ(TimedEventController::EditorGetEventIdByIndex(1), std::optional<std::string>("b"));
    EXPECT_EQ(TimedEventController::EditorGetEventIdByIndex(2), std::nullopt);
    EXPECT_EQ(TimedEventController::EditorGetEventExpiryByIndex(-1), DateTime::MinValue);
    // An unknown id gives a hugely negative time instead of an error. Counted from the year 1 to
    // March 2024 it is about -739,000 days, which is below the bound used here.
    EXPECT_LT(TimedEventController::GetRemaingEventTime(Named("none")).TotalDays(), -700000.0);
}

TEST(TimedEventText, RemainingTimeTexts) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // The arguments of TimeSpan are days, hours, minutes and seconds. At most two units that are
    // not zero are shown, largest first: 1 day, 2 hours and 5 seconds loses its seconds, while 1
    // day and 3 minutes skips the empty hours. Each unit of a negative span carries its own sign,
    // and fractions are cut, not rounded, so 59.6 s reads "59s".
    const Case cases[] = {
        {TimeSpan(1, 2, 0, 5), "1d 2h"},
        {TimeSpan(0, 0, 3, 7), "3m 7s"},
        {TimeSpan::FromSeconds(45), "45s"},
        {TimeSpan::FromHours(2), "2h"},
        {TimeSpan::Zero, "0s"},
        {TimeSpan::FromDays(1), "1d"},
        {TimeSpan(1, 0, 3, 0), "1d 3m"},
        {-TimeSpan(0, 0, 3, 7), "-3m -7s"},
        {TimeSpan::FromSeconds(59.6), "59s"},
        {TimeSpan::FromMilliseconds(400), "0s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimedEventController::TimeSpanFormattedString(c.span), c.text) << c.text;
}

TEST_F(TimedEventsTest, EventsAreSavedInOneFixedFormAndComeBackWithoutCompletions) {
    TimedEventController::StartEvent(a_, 7 * 60 + 9);
    // Registered only so that the check after the restart can show that a completion is not
    // brought back.
    TimedEventController::RegisterTimedEvent(a_, [] {});
    TimedEventController::StartEvent(b_, 60);
    // Finishing b moves its expiry to the present, which is why the record below has 14:00:00 for
    // it and not 14:01:00.
    TimedEventController::ForceEventFinished(b_);
    ZarvikEngine::SaveData::SaveDataFacade::Save();
    // The whole text is compared, so the order of the fields and the month-first date form are
    // fixed too. The key is the group name "TEC" joined to the entry name "D". The 429 s of a give
    // 14:07:09.
    EXPECT_EQ(platform::KeyValueStore::Device().GetString("TEC_D"),
              R"({"_eventItems":[{"_id":"a","_expiryDateTimeStr":"03/05/2024 14:07:09",)"
              R"("_hasExpired":false,"_isActive":true},{"_id":"b","_expiryDateTimeStr":)"
              R"("03/05/2024 14:00:00","_hasExpired":true,"_isActive":false}]})");

    Restart();
    TimedEventController::EnsureInstance();
    const auto& system = TimedEventController::_pEventSystem();
    ASSERT_EQ(system._pNumEvents(), 2);
    EXPECT_EQ(system.GetEventByIndex(0)._expiryDateTimeStr, "03/05/2024 14:07:09");
    // The saved text names no zone and is read back as local time, hence the Local kind.
    EXPECT_EQ(system.GetEventByIndex(0)._expiryDate,
              DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Local));
    EXPECT_FALSE(system.GetEventByIndex(0)._onComplete);
    EXPECT_TRUE(system.IsEventActive("a"));
    EXPECT_TRUE(system.HasEventExpired("b"));
    // Past its expiry, it waits for its completion to be registered again.
    Advance(3600);
    Frames(2);
    EXPECT_TRUE(system.IsEventActive("a"));
}

TEST_F(TimedEventsTest, AnUnreadableExpiryIsLoggedAndTheEventIsDueAndOtherFormsAreRead) {
    auto group = ZarvikEngine::SaveData::SaveDataFacade::FindOrCreateSaveDataGroup("TEC");
    // The record is put in the store's group before this test first uses the controller, so
    // loading meets it. It holds a date with a thirteenth month, an ISO date, an event with a text
    // where a boolean belongs, and a bare number.
    group->SetString("D", std::string(R"({"_eventItems":[)"
                                      R"({"_id":"bad","_expiryDateTimeStr":"31.13.2024 25:61",)"
                                      R"("_hasExpired":false,"_isActive":true},)"
                                      R"({"_id":"iso","_expiryDateTimeStr":"2024-03-05T15:00:00",)"
                                      R"("_hasExpired":false,"_isActive":true},)"
                                      R"({"_id":"odd","_isActive":"yes"},7]})"));
    bool due = false;
    TimedEventController::RegisterTimedEvent(Named("bad"), [&due] { due = true; });
    EXPECT_TRUE(
        log_.Contains("[TimedEventSystem] Unreadable expiry '31.13.2024 25:61' of event "
                      "'bad': it counts as due"));
    // The bad expiry makes the event due and the completion was registered above, so one frame is
    // enough without moving the clock.
    Frames(1);
    EXPECT_TRUE(due);
    const auto& system = TimedEventController::_pEventSystem();
    EXPECT_EQ(system.GetEventExpiryDateTime("iso"), DateTime(2024, 3, 5, 15, 0, 0));
    // The bare 7 is left out, while "odd" is kept as an event; its "yes" is not a boolean and
    // counts as not active.
    EXPECT_EQ(system._pNumEvents(), 3);
    EXPECT_FALSE(system.IsEventActive("odd"));
}

TEST_F(TimedEventsTest, ARecordThatIsNotJsonLeavesTheEventsEmpty) {
    ZarvikEngine::SaveData::SaveDataFacade::FindOrCreateSaveDataGroup("TEC")->SetString(
        "D", std::string("{not json"));
    TimedEventController::EnsureInstance();
    // The unreadable text is quoted in the log and loading goes on with an empty list, so the
    // controller can still be used.
    EXPECT_TRUE(log_.Contains("[TimedEventSystem] Unreadable timed events: '{not json'"));
    EXPECT_EQ(TimedEventController::_pEventSystem()._pNumEvents(), 0);
}

}  // namespace
