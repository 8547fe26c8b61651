#include "app/AppOpenCloseEvents.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "online/InternetTime.h"
#include "online/TimeSourceFakes.h"
#include "persistence/LocalStoreUtils.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/io/HttpClient.h"
#include "platform/io/KeyValueStore.h"
#include "support/EngineFixture.h"

namespace {

using namespace std::chrono_literals;
using platform::DateTime;
using platform::DateTimeKind;
using platform::KeyValueStore;
using platform::TimeSpan;
using ZarvikEngine::InternetTime;
using ZarvikEngine::SaveData::SaveDataFacade;
using E = AppOpenCloseEvents;

constexpr float kFrame = 1.0f / 60.0f;

// The engine's store on disk, the device clock faked, and the internet clock pointed at a
// port where nothing answers, so it tells device time. The save facade, hooked in at load
// time, is the first listener of both events; the test's listeners come after it.
class AppOpenCloseEventsTest : public EngineTest {
protected:
    AppOpenCloseEventsTest() { openStore_ = true; }

    void SetUp() override {
        EngineTest::SetUp();
        Hook();
    }

    // Installs what a static reset clears.
    void Hook() {
        device_.Install();
        InternetTime::_pTimeSourceUrl(closedUrl_);
        E::Add_pOnAppOpen(E::DListener::Keyed(this, 1, [this] { OnOpen(); }));
        E::Add_pOnAppClose(E::DListener::Keyed(this, 2, [this] { OnClose(); }));
        SaveDataFacade::_pOnSave().Add(
            platform::Event<>::Handler::Keyed(this, 3, [this] { trace_.push_back("save"); }));
    }

    // Quits (pause, quit, destruction) and starts again on the same data folder, with every
    // static at its first-use state, as a second run of the app would.
    void NextRun() {
        engine_.reset();
        lastRunTrace_ = std::move(trace_);
        trace_.clear();
        StaticResets::ResetAll();
        StartEngine();
        Hook();
    }

    void OnOpen() {
        trace_.push_back("open");
        closedSpanAtOpen_ = E::_pHasAppClosedTime() ? E::_pAppClosedTimeSpan() : TimeSpan::MinValue;
    }
    void OnClose() {
        trace_.push_back("close");
        savedAtClose_ = E::_pSavedAppOpenLength();
        openLengthAtClose_ = E::_pAppOpenLength();
    }

    static std::string StoredCloseText() {
        return KeyValueStore::Device().GetString(E::APP_CLOSED_TIME_KEY);
    }
    static float StoredOpenLength() {
        return KeyValueStore::Device().GetFloat(E::SAVED_APP_OPEN_LENGTH_KEY, -1.0f);
    }

    FakeDeviceClock device_{DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Utc)};
    std::string closedUrl_ =
        "http://127.0.0.1:" + std::to_string(TimeSourceServer::ClosedPort()) + "/";
    std::vector<std::string> trace_;
    std::vector<std::string> lastRunTrace_;
    TimeSpan closedSpanAtOpen_;
    float savedAtClose_ = -1.0f;
    float openLengthAtClose_ = -1.0f;
};

TEST_F(AppOpenCloseEventsTest, TheFirstRunOpensAtTheFirstFrameWithNothingStored) {
    // The facade's subscription has made the component before any scene.
    E* instance = E::_pInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->gameObject()->name(), "AppOpenCloseEvents");
    EXPECT_EQ(instance->gameObject()->sceneData(), world().keptScene());
    EXPECT_FALSE(E::_pHasHandledAppOpen());
    EXPECT_FALSE(E::_pHasAppClosedTime());
    EXPECT_FALSE(KeyValueStore::Device().HasKey("AOCE_ACT"));
    EXPECT_EQ(E::_pSavedAppOpenLength(), 0.0f);

    Frames(1);
    EXPECT_EQ(trace_, std::vector<std::string>{"open"});
    EXPECT_TRUE(E::_pHasHandledAppOpen());
    EXPECT_FALSE(E::_pHasHandledAppClose());
    EXPECT_TRUE(SaveDataFacade::_pHasLoaded());
    // With no close time stored the open leaves the internet clock alone.
    EXPECT_EQ(InternetTime::_pCurrent(), nullptr);
    EXPECT_FALSE(E::_pClosedForPopup());
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
    // Without a close time the span is meaningless but safe.
    EXPECT_GT(E::_pAppClosedTimeSpan(), TimeSpan::Zero);

    Frames(10);
    EXPECT_EQ(trace_, std::vector<std::string>{"open"});
}

TEST_F(AppOpenCloseEventsTest, APauseClosesAndSavesAndTheResumeSeesTheTimeSpentClosed) {
    Frames(61);  // the first frame after the open does not count
    EXPECT_NEAR(E::_pAppOpenLength(), 60 * kFrame, 1e-4);
    EXPECT_NEAR(E::_pAppOpenTimeSpan().TotalSeconds(), 1.0, 1e-4);

    engine_->Pause(true);
    // The facade, first to listen, saved before this listener ran: the open time is in the
    // stored total, flushed, and the close time went out with the same flush.
    EXPECT_EQ(trace_, (std::vector<std::string>{"open", "save", "close"}));
    EXPECT_NEAR(savedAtClose_, 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(openLengthAtClose_, savedAtClose_);
    EXPECT_FLOAT_EQ(StoredOpenLength(), savedAtClose_);
    EXPECT_EQ(StoredCloseText(), ZarvikEngine::LocalStoreUtils::DateTimeToString(device_.Local()));
    EXPECT_EQ(KeyValueStore::Device().PendingChanges(), 0u);
    EXPECT_TRUE(E::_pHasHandledAppClose());
    // The close asked the internet clock, which made it.
    EXPECT_NE(InternetTime::_pCurrent(), nullptr);

    device_.Advance(TimeSpan::FromSeconds(30));
    engine_->Pause(false);
    EXPECT_EQ(trace_, (std::vector<std::string>{"open", "save", "close", "open"}));
    EXPECT_EQ(closedSpanAtOpen_, TimeSpan::FromSeconds(30));

    Frames(1);
    EXPECT_FLOAT_EQ(E::_pAppOpenLength(), savedAtClose_);
    Frames(30);
    EXPECT_NEAR(E::_pAppOpenLength(), savedAtClose_ + 30 * kFrame, 1e-4);
    // A resume does not load again.
    EXPECT_EQ(trace_.size(), 4u);
}

TEST_F(AppOpenCloseEventsTest, ASecondRunReadsTheCloseTimeAndTheLifetimeTotal) {
    Frames(121);
    NextRun();  // pause, quit and destruction: one close, one save
    EXPECT_EQ(lastRunTrace_, (std::vector<std::string>{"open", "save", "close"}));
    // What the first run left on disk: local time, to the second.
    EXPECT_EQ(StoredCloseText(), device_.Local().ToString("MM/dd/yyyy HH:mm:ss"));
    EXPECT_NEAR(StoredOpenLength(), 2.0f, 1e-4);
    EXPECT_TRUE(E::_pHasAppClosedTime());
    EXPECT_NEAR(E::_pSavedAppOpenLength(), 2.0f, 1e-4);

    device_.Advance(TimeSpan::FromHours(1));
    Frames(1);
    EXPECT_EQ(trace_, std::vector<std::string>{"open"});
    EXPECT_EQ(closedSpanAtOpen_, TimeSpan::FromHours(1));
    // With a close time stored, the open brings the internet clock into being.
    EXPECT_NE(InternetTime::_pCurrent(), nullptr);

    Frames(60);
    engine_->Pause(true);
    EXPECT_NEAR(StoredOpenLength(), 3.0f, 1e-4);  // never reset, only added to
}

TEST_F(AppOpenCloseEventsTest, PauseThenQuitThenDestructionRaiseOneClose) {
    Frames(5);
    trace_.clear();
    engine_->Pause(true);
    engine_->Shutdown();  // quit and the destruction of every object follow the pause
    EXPECT_EQ(trace_, (std::vector<std::string>{"save", "close"}));
    EXPECT_EQ(E::_pInstance(), nullptr);
}

TEST_F(AppOpenCloseEventsTest, AQuitBeforeTheFirstFrameClosesWithoutAnOpen) {
    // Pauses reach only started behaviours; a quit reaches every live one.
    engine_->Shutdown();
    EXPECT_EQ(trace_, (std::vector<std::string>{"save", "close"}));
    EXPECT_FALSE(E::_pHasHandledAppOpen());
    NextRun();
    EXPECT_TRUE(E::_pHasAppClosedTime());
    device_.Advance(TimeSpan::FromSeconds(90));
    Frames(1);
    EXPECT_EQ(trace_, std::vector<std::string>{"open"});
    EXPECT_EQ(closedSpanAtOpen_, TimeSpan::FromSeconds(90));
    EXPECT_TRUE(SaveDataFacade::_pHasLoaded());
}

TEST_F(AppOpenCloseEventsTest, AListenerAddedDuringAnOpenWaitsForTheNextOne) {
    int lateCalls = 0;
    E::Add_pOnAppOpen(E::DListener::Keyed(this, 10, [&] {
        E::Add_pOnAppOpen(E::DListener::Keyed(this, 11, [&] { ++lateCalls; }));
        E::Remove_pOnAppOpen(E::DListener::Keyed(this, 10, nullptr));
    }));
    Frames(1);
    EXPECT_EQ(lateCalls, 0);
    engine_->Pause(true);
    engine_->Pause(false);
    EXPECT_EQ(lateCalls, 1);
}

TEST_F(AppOpenCloseEventsTest, OpenTimeCountsUnscaledTime) {
    Frames(1);
    platform::Time::timeScale(0.0f);
    Frames(60);
    EXPECT_NEAR(E::_pAppOpenLength(), 1.0f, 1e-4);
    platform::Time::timeScale(1.0f);
}

TEST_F(AppOpenCloseEventsTest, ASecondComponentRemovesItselfAndTheFirstStaysInCharge) {
    E* first = E::_pInstance();
    platform::GameObject* other = platform::GameObject::Create("Other");
    other->AddComponent<AppOpenCloseEvents>();
    EXPECT_EQ(log_.Messages(platform::LogType::Error),
              std::vector<std::string>{"[AppOpenCloseEvents] Singleton instance already exists"});
    Frames(2);
    EXPECT_EQ(other->GetComponent<AppOpenCloseEvents>(), nullptr);
    EXPECT_EQ(E::_pInstance(), first);
    EXPECT_EQ(trace_, std::vector<std::string>{"open"});
    EXPECT_NEAR(E::_pAppOpenLength(), kFrame, 1e-6);  // counted once per frame
}

TEST_F(AppOpenCloseEventsTest, ADestroyedComponentClosesAndTheNextSubscriptionMakesANewOne) {
    Frames(1);
    platform::Object::Destroy(E::_pInstance()->gameObject());
    Frames(1);
    EXPECT_EQ(trace_, (std::vector<std::string>{"open", "save", "close"}));
    EXPECT_EQ(E::_pInstance(), nullptr);

    // Removing makes nothing; adding does, and its first frame opens.
    E::Remove_pOnAppClose(E::DListener::Keyed(this, 2, nullptr));
    EXPECT_EQ(E::_pInstance(), nullptr);
    E::Add_pOnAppClose(E::DListener::Keyed(this, 2, [this] { OnClose(); }));
    ASSERT_NE(E::_pInstance(), nullptr);
    Frames(1);
    EXPECT_EQ(trace_.back(), "open");
    // The new component hooks the save again: its open time reaches the store.
    Frames(60);
    trace_.clear();
    float before = E::_pAppOpenLength();
    engine_->Pause(true);
    EXPECT_EQ(trace_, (std::vector<std::string>{"save", "close"}));
    EXPECT_FLOAT_EQ(StoredOpenLength(), before);
}

TEST_F(AppOpenCloseEventsTest, TheCloseTimeComesFromTheInternetClock) {
    TimeSourceServer server;
    server.Start();
    server.AnswerDate("Tue, 05 Mar 2024 14:07:09 GMT");
    InternetTime::_pTimeSourceUrl(server.Url());
    // The player has moved the device a day ahead.
    device_.MoveDeviceDate(TimeSpan::FromDays(1));
    Frames(1);
    InternetTime::_pFallbackNow();
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!InternetTime::_pHasInternetTime() && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(InternetTime::_pHasInternetTime());

    engine_->Pause(true);
    EXPECT_EQ(StoredCloseText(),
              ZarvikEngine::LocalStoreUtils::DateTimeToString(
                  DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Utc).ToLocalTime()));
    engine_.reset();  // before the server goes
}

}  // namespace
