/*
 * Drives the analytics facade through start-up, queued sending, global data, consent and teardown,
 * with recording fakes as its back-ends. Build puts a facade and its fakes together on an inactive
 * object, and turning it active lets the proxy queue the start-up job. Frames then moves the
 * engine on, and the tests compare the fakes' records, the job's state and the log. The facade's
 * queue and global data are reached through static calls, so they can be filled before start-up,
 * and a queue can outlive the facade that took it.
 */
#include "online/AnalyticsFacade.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/InitialisationProxy.h"
#include "online/AnalyticsFakes.h"
#include "online/UserTrackingFacade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"

namespace {

using platform::GameObject;
using platform::LogType;
using ZarvikEngine::UserTrackingFacade;
using ZarvikEngine::Analytics::AnalyticsFacade;
using ZarvikEngine::Analytics::EGlobalDataHandling;
using ZarvikEngine::Analytics::EventData;
using ZarvikEngine::Analytics::EventValue;
using InitMode = FakeAnalyticsSystem::InitMode;

// Keeps the iteration order of the data, so comparing the result checks the order of the keys as
// well as their names.
std::vector<std::string> Keys(const EventData& data) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : data) keys.push_back(key);
    return keys;
}

class AnalyticsFacadeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The journal is static and lives as long as the process; without this, events from an
        // earlier test would appear in the exact comparisons.
        FakeAnalyticsSystem::Journal().clear();
    }

    // A facade with back-ends on child objects, each named in the main list; configure runs
    // before the object turns active and the proxy queues the job.
    FacadeRig Build(int systemCount, const std::function<void(FacadeRig&)>& configure = {}) {
        FacadeRig rig;
        rig.object = GameObject::Create("Analytics");
        // The object stays inactive while it is put together, so that nothing starts with half of
        // its settings.
        rig.object->SetActive(false);
        rig.facade = rig.object->AddComponent<AnalyticsFacade>();
        for (int i = 0; i < systemCount; ++i) {
            GameObject* child = GameObject::Create("System" + std::to_string(i));
            // Being children, the back-ends go when the facade's object is destroyed, which the
            // teardown tests rely on.
            child->transform()->SetParent(rig.object->transform());
            auto* system = child->AddComponent<FakeAnalyticsSystem>();
            // Appended rather than "S" + std::to_string(i), which GCC 12 misreads as an
            // overlapping copy (-Wrestrict).
            system->id = std::string("S").append(std::to_string(i));
            rig.systems.push_back(system);
            // The entry names the child object, not the component. The list, rig.systems and the
            // ids S0, S1 and so on share one order, so systems[1] is S1 and the second entry.
            rig.facade->_mainEventSystems.emplace_back(child);
        }
        // Runs after the loop so that configure can index rig.systems. The test for an empty
        // function is needed because calling an empty std::function throws.
        if (configure) configure(rig);
        auto* proxy = rig.object->AddComponent<InitialisationProxy>();
        // The target has to be set before the activation below, which is when the proxy queues the
        // job.
        proxy->_targetScript = platform::Ref(rig.facade);
        rig.object->SetActive(true);
        return rig;
    }

    static InitialisationState State(const FacadeRig& rig) {
        return rig.facade->_pInitialisationState();
    }
};

TEST_F(AnalyticsFacadeTest, WithoutActiveBackEndsTheJobFinishesInTheFrameItStarts) {
    FacadeRig rig = Build(1, [](FacadeRig& r) { r.systems[0]->wantActive = false; });
    // Activation only queues the job; the state does not move until a frame runs.
    EXPECT_EQ(State(rig), InitialisationState::WAITING_TO_START);
    EXPECT_FALSE(AnalyticsFacade::_pIsInitialized());
    Frames(1);
    EXPECT_EQ(State(rig), InitialisationState::FINISHED);
    EXPECT_TRUE(AnalyticsFacade::_pIsInitialized());
    EXPECT_EQ(rig.systems[0]->initialiseCalls, 0);
    EXPECT_TRUE(rig.facade->_pActiveSystems().empty());
    // Not active, but named in the main list: it still gets every event sent to all.
    AnalyticsFacade::CustomEvent("e", EventData{{"k", EventValue(1)}});
    ASSERT_EQ(rig.systems[0]->events.size(), 1u);
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(AnalyticsFacadeTest, DisabledFacadeFinishesAtOnceAndDropsEverySendSilently) {
    FacadeRig rig = Build(1, [](FacadeRig& r) { r.facade->_disableAnalytics = true; });
    Frames(1);
    // The job's state and _pIsInitialized part ways here: the job is over, so nothing waits for
    // it, yet the facade never counts as initialised.
    EXPECT_EQ(State(rig), InitialisationState::FINISHED);
    EXPECT_FALSE(AnalyticsFacade::_pIsInitialized());
    EXPECT_TRUE(AnalyticsFacade::_pIsDisabled());
    EXPECT_EQ(rig.systems[0]->initialiseCalls, 0);
    AnalyticsFacade::CustomEvent("direct");
    AnalyticsFacade::SendOrQueueCustomEvent("queued");
    // The queue stays empty, so a disabled facade drops the event instead of holding it for later.
    EXPECT_EQ(AnalyticsFacade::_pQueuedEventCount(), 0u);
    EXPECT_TRUE(rig.systems[0]->events.empty());
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(AnalyticsFacadeTest, QueuedEventsGoOutOnePerSpacingAndTheJobEndsWithTheLast) {
    FacadeRig rig = Build(1, [](FacadeRig& r) { r.facade->_queuedEventSpacingSecs = 0.5f; });
    // No frame has run yet, so all three are held in the queue.
    for (const char* id : {"one", "two", "three"}) AnalyticsFacade::SendOrQueueCustomEvent(id);
    EXPECT_EQ(AnalyticsFacade::_pQueuedEventCount(), 3u);

    // The start's frame polls the job too: the first event goes out at once.
    Frames(1);
    ASSERT_EQ(rig.systems[0]->events.size(), 1u);
    EXPECT_EQ(rig.systems[0]->events[0].first, "one");
    std::vector<int> sentAtFrame;
    int frame = 0;
    // The limit of 200 frames makes a job that never finishes fail the checks below instead of
    // hanging the test.
    while (State(rig) != InitialisationState::FINISHED && frame < 200) {
        const std::size_t before = rig.systems[0]->events.size();
        Frames(1);
        ++frame;
        // Counting began after the frame that sent "one", so only the sends of "two" and "three"
        // are noted here.
        if (rig.systems[0]->events.size() != before) sentAtFrame.push_back(frame);
    }
    // 0.5 s of 1/60 s frames: 30 frames apart; the job finishes with the third.
    EXPECT_EQ(sentAtFrame, (std::vector<int>{30, 60}));
    EXPECT_EQ(frame, 60);
    EXPECT_EQ(FakeAnalyticsSystem::Journal(),
              (std::vector<std::string>{"S0:one", "S0:two", "S0:three"}));
}

TEST_F(AnalyticsFacadeTest, ATimeScaleOfZeroStallsTheSpacedDrain) {
    FacadeRig rig = Build(1, [](FacadeRig& r) { r.facade->_queuedEventSpacingSecs = 0.5f; });
    AnalyticsFacade::SendOrQueueCustomEvent("one");
    AnalyticsFacade::SendOrQueueCustomEvent("two");
    Frames(1);
    platform::Time::timeScale(0.0f);
    // At 1/60 s a frame this is two seconds, four times the spacing. Nothing goes out because the
    // wait runs on scaled time, which stands still.
    Frames(120);
    EXPECT_EQ(rig.systems[0]->events.size(), 1u);
    EXPECT_EQ(State(rig), InitialisationState::INITIALISING);
    platform::Time::timeScale(1.0f);
    // The 0.5 s spacing takes 30 frames, and the 31st leaves room for rounding or for a wait that
    // was already under way.
    Frames(31);
    EXPECT_EQ(rig.systems[0]->events.size(), 2u);
    EXPECT_EQ(State(rig), InitialisationState::FINISHED);
}

TEST_F(AnalyticsFacadeTest, GlobalDataMergesForNoneAndIsDeliveredToTheOthers) {
    // Set before any facade exists, so these pairs reach the back-ends through start-up and not as
    // changes. The order matters, since "b" is expected first below.
    AnalyticsFacade::SetGlobalData("b", EventValue("global b"));
    AnalyticsFacade::SetGlobalData("c", EventValue(3));
    FacadeRig rig = Build(3, [](FacadeRig& r) {
        r.systems[0]->handling = EGlobalDataHandling::NONE;
        r.systems[1]->handling = EGlobalDataHandling::SET_ONE;
        r.systems[2]->handling = EGlobalDataHandling::SET_ALL;
    });
    Frames(1);
    // Start-up: SET_ONE gets every pair, SET_ALL the whole set, NONE nothing.
    EXPECT_TRUE(rig.systems[0]->setGlobalCalls.empty());
    ASSERT_EQ(rig.systems[1]->setGlobalCalls.size(), 2u);
    EXPECT_EQ(rig.systems[1]->setGlobalCalls[0].first, "b");
    ASSERT_EQ(rig.systems[2]->setAllCalls.size(), 1u);

    // The event brings its own "b" to clash with the global one, which shows whose value wins for
    // each kind of handling.
    AnalyticsFacade::CustomEvent("e", EventData{{"a", EventValue(1)}, {"b", EventValue("own b")}});
    // NONE: the event's keys in order, the global value for b, then the new global c.
    const EventData& merged = rig.systems[0]->events.at(0).second;
    // at(0) above throws if no event arrived, so a missing delivery fails the test instead of
    // reading past the end.
    EXPECT_EQ(Keys(merged), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(*merged.Find("b"), EventValue("global b"));
    EXPECT_EQ(*merged.Find("c"), EventValue(3));
    // The others get the event's own data; SET_ALL the whole set again just before.
    EXPECT_EQ(*rig.systems[1]->events.at(0).second.Find("b"), EventValue("own b"));
    EXPECT_EQ(rig.systems[1]->events.at(0).second.Count(), 2u);
    // One call at start-up and one before the event make two.
    EXPECT_EQ(rig.systems[2]->setAllCalls.size(), 2u);
    // Two is the event's own "a" and "b": the global "c" must not be merged in for a back-end that
    // was given the global data separately.
    EXPECT_EQ(rig.systems[2]->events.at(0).second.Count(), 2u);
}

TEST_F(AnalyticsFacadeTest, SetGlobalDataNotifiesSetOneBackEndsOnlyOfChanges) {
    FacadeRig rig =
        Build(1, [](FacadeRig& r) { r.systems[0]->handling = EGlobalDataHandling::SET_ONE; });
    // Start-up is passed with no global data set, so each recorded call below comes from one of
    // the SetGlobalData lines.
    Frames(1);
    AnalyticsFacade::SetGlobalData("k", EventValue(1));
    AnalyticsFacade::SetGlobalData("k", EventValue(1));                // the same value
    AnalyticsFacade::SetGlobalData("absent", EventValue());            // none on an absent key
    AnalyticsFacade::SetGlobalData("k", EventValue(std::int64_t{1}));  // another type: a change
    AnalyticsFacade::SetGlobalData("k", EventValue());                 // removal
    const auto& calls = rig.systems[0]->setGlobalCalls;
    // Of the five calls, the repeated value and the removal of an absent key are not passed on,
    // which leaves the first set, the change of type and the removal.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].second, EventValue(1));
    EXPECT_EQ(calls[1].second, EventValue(std::int64_t{1}));
    // A removal reaches the back-end as a none value under the same key.
    EXPECT_TRUE(calls[2].second.isNone());
    EXPECT_TRUE(AnalyticsFacade::_pGlobalData().Empty());
}

TEST_F(AnalyticsFacadeTest, OnCompleteComesOnceAfterTheLastAsynchronousBackEnd) {
    // The four back-ends cover each way to end an initialisation. After start-up only systems[2]
    // is outstanding; if systems[3] were counted twice, once for its callback and once for its
    // false, it would use up the job of systems[2] and the facade would be initialised too early.
    FacadeRig rig = Build(4, [](FacadeRig& r) {
        r.systems[0]->initMode = InitMode::CompleteAtOnceAndReturnTrue;
        r.systems[1]->initMode = InitMode::ReturnFalse;
        r.systems[2]->initMode = InitMode::CompleteLater;
        // Completing and then answering false must end its own job only.
        r.systems[3]->initMode = InitMode::CompleteAtOnceAndReturnFalse;
    });
    AnalyticsFacade::SendOrQueueCustomEvent("early");
    Frames(3);
    EXPECT_FALSE(AnalyticsFacade::_pIsInitialized());
    EXPECT_EQ(State(rig), InitialisationState::INITIALISING);
    // A completion called twice must not end another back-end's job.
    auto completion = rig.systems[2]->pendingCompletion;
    rig.systems[2]->CompleteInitialise();
    completion();
    // True as soon as the last completion is called, with no frame between. The job itself ends a
    // frame later, once it has been polled and has sent the queued event.
    EXPECT_TRUE(AnalyticsFacade::_pIsInitialized());
    Frames(1);
    EXPECT_EQ(State(rig), InitialisationState::FINISHED);
    // S1 answered false to Initialise and still gets the event: the answer ends the wait for it,
    // not its share of the events.
    for (auto* system : rig.systems) EXPECT_EQ(system->events.size(), 1u) << system->id;
}

TEST_F(AnalyticsFacadeTest, AnEventSentDuringTheDrainOvertakesTheQueuedOnes) {
    FacadeRig rig = Build(1, [](FacadeRig& r) { r.facade->_queuedEventSpacingSecs = 0.1f; });
    AnalyticsFacade::SendOrQueueCustomEvent("queued1");
    AnalyticsFacade::SendOrQueueCustomEvent("queued2");
    Frames(1);
    // The facade is initialised by now, so this goes straight to the back-end while "queued2"
    // waits out the 0.1 s spacing, about 6 frames. The 20 frames below are ample for it.
    AnalyticsFacade::SendOrQueueCustomEvent("live");
    Frames(20);
    EXPECT_EQ(FakeAnalyticsSystem::Journal(),
              (std::vector<std::string>{"S0:queued1", "S0:live", "S0:queued2"}));
}

TEST_F(AnalyticsFacadeTest, AQueueLeftByADestroyedFacadeIsSentByTheNextOne) {
    // A completion that never comes keeps the facade uninitialised, so the event below stays in
    // the queue.
    FacadeRig first =
        Build(1, [](FacadeRig& r) { r.systems[0]->initMode = InitMode::CompleteLater; });
    Frames(1);
    AnalyticsFacade::SendOrQueueCustomEvent("left behind");
    platform::Object::Destroy(first.object);
    // Destruction takes effect with the frame, so the instance is checked only after it.
    Frames(1);
    EXPECT_EQ(AnalyticsFacade::_pInstance(), nullptr);
    EXPECT_EQ(AnalyticsFacade::_pQueuedEventCount(), 1u);

    FacadeRig second = Build(1);
    Frames(1);
    // Both rigs call their fake S0, but the first was destroyed before anything was sent, so this
    // entry comes from the second.
    EXPECT_EQ(FakeAnalyticsSystem::Journal(), (std::vector<std::string>{"S0:left behind"}));
    EXPECT_EQ(State(second), InitialisationState::FINISHED);
}

TEST_F(AnalyticsFacadeTest, ConsentReachesActiveBackEndsAndStopsWithTheFacade) {
    UserTrackingFacade::SetUserConsentDenied();
    FacadeRig rig = Build(2, [](FacadeRig& r) { r.systems[1]->wantActive = false; });
    Frames(1);
    // Holds false and not an empty optional: a refusal given before the facade existed is told
    // apart from no answer at all.
    EXPECT_EQ(rig.systems[0]->consentAtInitialise, std::optional<bool>(false));
    UserTrackingFacade::SetUserConsentGiven();
    // The change arrives within the call itself, with no frame needed.
    EXPECT_EQ(rig.systems[0]->consentChanges, (std::vector<std::optional<bool>>{true}));
    EXPECT_TRUE(rig.systems[1]->consentChanges.empty());

    platform::Object::Destroy(rig.object);
    Frames(1);
    // The facade and its back-ends are freed: a change must call none of them.
    UserTrackingFacade::SetUserConsentDenied();
    // The event is static and outlives the facade, so the facade has to take its handler off when
    // it is destroyed.
    EXPECT_TRUE(UserTrackingFacade::_OnUserConsentStateChanged().Empty());
}

TEST_F(AnalyticsFacadeTest, ASecondFacadeLogsAndDestroysItsWholeObject) {
    FacadeRig first = Build(1);
    FacadeRig second = Build(1);
    // Logged while Build activates the second object, before any frame. The second rig's pointers
    // must not be used after the frames below, since its object is destroyed.
    EXPECT_TRUE(log_.Contains("[AnalyticsFacade] Instance already exists"));
    Frames(2);
    EXPECT_EQ(GameObject::Find("Analytics"), first.object);
    EXPECT_EQ(AnalyticsFacade::_pInstance(), first.facade);
    EXPECT_EQ(first.systems[0]->initialiseCalls, 1);
}

TEST_F(AnalyticsFacadeTest, RefusedEventsAndBadEntriesAreReported) {
    FacadeRig rig = Build(2, [](FacadeRig& r) {
        // This back-end still records what it is sent but reports it as not processed, which is
        // what the count in the log refers to.
        r.systems[0]->answer = false;
        r.facade->_mainEventSystems.emplace_back(GameObject::Create("No back-end here"));
    });
    // A direct send before start-up is refused and logged, where SendOrQueueCustomEvent would hold
    // it. The count of 1 for systems[1] further down confirms it never went out.
    AnalyticsFacade::CustomEvent("too early");
    EXPECT_TRUE(log_.Contains(
        "[AnalyticsFacade] CustomEvent: AnalyticsFacade is not initialized: too early"));
    Frames(1);
    // Entries are resolved when the job starts, so the bad one is reported only after a frame, and
    // the good ones carry on.
    EXPECT_TRUE(
        log_.Contains("[AnalyticsFacade] FindMainEventSystems: Failed to find "
                      "IAnalyticsSystem script on Object: No back-end here"));
    AnalyticsFacade::CustomEvent("refused");
    EXPECT_TRUE(
        log_.Contains("[AnalyticsFacade] 1 analytics systems did not process the event: refused"));
    EXPECT_EQ(rig.systems[1]->events.size(), 1u);
    // One back-end alone.
    AnalyticsFacade::CustomEvent("only one", nullptr, rig.systems[1]);
    EXPECT_EQ(rig.systems[0]->events.size(), 1u);
    EXPECT_EQ(rig.systems[1]->events.size(), 2u);
    // Both back-ends have this type and the first in the list is returned; the typed send below
    // goes to the same one.
    EXPECT_EQ(AnalyticsFacade::GetAnalyticsSystem<FakeAnalyticsSystem>(), rig.systems[0]);
    AnalyticsFacade::CustomEvent<FakeAnalyticsSystem>("typed", EventData{});
    EXPECT_EQ(rig.systems[0]->events.back().first, "typed");
}

TEST_F(AnalyticsFacadeTest, WithoutAFacadeEventsAreDroppedOrReported) {
    // An event sent with no facade alive is not stored, unlike one queued before its facade is
    // destroyed.
    AnalyticsFacade::SendOrQueueCustomEvent("lost");
    EXPECT_EQ(AnalyticsFacade::_pQueuedEventCount(), 0u);
    AnalyticsFacade::CustomEvent("direct");
    // Exactly one error is expected, so the queued send above must have logged none.
    EXPECT_EQ(
        log_.Messages(LogType::Error),
        std::vector<std::string>{"[AnalyticsFacade] CustomEvent: No AnalyticsFacade instance"});
}

TEST(AnalyticsFacadeParams, GetEventParamValueReadsTheTypeAsked) {
    const EventData params{{"n", EventValue(3)}, {"none", EventValue()}, {"t", EventValue("x")}};
    EXPECT_EQ(AnalyticsFacade::GetEventParamValue<std::int32_t>(params, "n", 0), 3);
    EXPECT_EQ(AnalyticsFacade::GetEventParamValue<std::int32_t>(params, "absent", 7), 7);
    // The fallback 7 is used only for a missing key. A key that is present but holds none gives an
    // empty optional.
    EXPECT_EQ(AnalyticsFacade::GetEventParamValue<std::int32_t>(params, "none", 7), std::nullopt);
    // Text asked for as a number throws even though a fallback is given.
    EXPECT_THROW(AnalyticsFacade::GetEventParamValue<std::int32_t>(params, "t", 0),
                 std::invalid_argument);
}

}  // namespace
