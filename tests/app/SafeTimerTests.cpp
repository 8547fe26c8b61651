#include "app/SafeTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "online/InternetTime.h"
#include "online/TimeSourceFakes.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/io/KeyValueStore.h"
#include "support/EngineFixture.h"

namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::KeyValueStore;
using platform::TimeSpan;
using ZarvikEngine::InternetTime;

// The store on disk and the device clock faked: the time a timer counts must not follow it.
class SafeTimerTest : public EngineTest {
protected:
    SafeTimerTest() { openStore_ = true; }

    // The internet clock's failures to reach the closed port are its own business.
    std::vector<std::string> OwnWarningsAndErrors() const {
        return log_.WarningsAndErrorsExcept("[InternetTime] ");
    }

    void SetUp() override {
        EngineTest::SetUp();
        Hook();
    }
    void TearDown() override {
        running_.reset();
        paused_.reset();
        EngineTest::TearDown();
    }

    void Hook() {
        device_.Install();
        InternetTime::_pTimeSourceUrl(closedUrl_);
    }

    // The next run on the same data folder; the timers go with the old run, as their owners
    // would.
    void NextRun() {
        engine_.reset();
        running_.reset();
        paused_.reset();
        StaticResets::ResetAll();
        device_.Advance(TimeSpan::FromHours(5));
        StartEngine();
        Hook();
    }

    void MakeTimers() {
        running_ = std::make_unique<SafeTimer>("Level Timer #1", false, false);
        paused_ = std::make_unique<SafeTimer>("Held", true, false);
    }

    FakeDeviceClock device_{DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Utc)};
    std::string closedUrl_ =
        "http://127.0.0.1:" + std::to_string(TimeSourceServer::ClosedPort()) + "/";
    std::unique_ptr<SafeTimer> running_;
    std::unique_ptr<SafeTimer> paused_;
};

TEST_F(SafeTimerTest, TheLoadHookMakesTheUpdaterWithoutAnyTimer) {
    SafeTimer::Updater* updater = SafeTimer::Updater::_pInstance();
    ASSERT_NE(updater, nullptr);
    EXPECT_EQ(updater->gameObject()->name(), "SafeTimersUpdater");
    EXPECT_EQ(updater->gameObject()->sceneData(), world().keptScene());
    Frames(10);
    engine_->Pause(true);  // a save with no timer writes no timer keys
    EXPECT_FALSE(KeyValueStore::Device().HasKey("SAFETIMER_SDGKLK"));

    platform::GameObject::Create("Second")->AddComponent<SafeTimer::Updater>();
    EXPECT_TRUE(log_.Contains("[SafeTimer] Updater: Singleton instance already exists"));
    Frames(1);
    EXPECT_EQ(platform::GameObject::Find("Second")->GetComponent<SafeTimer::Updater>(), nullptr);
    EXPECT_EQ(SafeTimer::Updater::_pInstance(), updater);
}

TEST_F(SafeTimerTest, ATimerCountsOnlyOpenTimeAndGoesOnInTheNextRun) {
    MakeTimers();
    Frames(601);  // the first frame follows the open and counts nothing
    EXPECT_NEAR(running_->_pTimeSecs(), 10.0f, 1e-3);
    EXPECT_EQ(paused_->_pTimeSecs(), 0.0f);

    // A close saves: the counted time moves into the stored seconds. An hour closed, and
    // the frame after the reopen, add nothing.
    engine_->Pause(true);
    EXPECT_NEAR(running_->_pSavedTime(), 10.0f, 1e-3);
    EXPECT_NEAR(KeyValueStore::Device().GetFloat("SAFETIMER_Level_Timer__1", -1), 10.0f, 1e-3);
    device_.Advance(TimeSpan::FromHours(1));
    engine_->Pause(false);
    Frames(1);
    EXPECT_NEAR(running_->_pTimeSecs(), 10.0f, 1e-3);
    // A device date change while open does not count either.
    device_.MoveDeviceDate(TimeSpan::FromDays(3));
    Frames(60);
    EXPECT_NEAR(running_->_pTimeSecs(), 11.0f, 1e-3);
    EXPECT_NEAR(running_->_pTimeSpan().TotalSeconds(), 11.0, 1e-3);

    // The stored paused flag outlives the run and beats the constructor's argument.
    running_->Pause();
    paused_->Resume();
    Frames(30);
    EXPECT_NEAR(running_->_pTimeSecs(), 11.0f, 1e-3);
    EXPECT_NEAR(paused_->_pTimeSecs(), 0.5f, 1e-3);

    NextRun();
    MakeTimers();
    EXPECT_TRUE(running_->_pIsPaused());
    EXPECT_FALSE(paused_->_pIsPaused());
    EXPECT_NEAR(running_->_pTimeSecs(), 11.0f, 1e-3);
    EXPECT_NEAR(paused_->_pTimeSecs(), 0.5f, 1e-3);
    running_->Resume();
    Frames(61);
    EXPECT_NEAR(running_->_pTimeSecs(), 12.0f, 1e-3);
    EXPECT_EQ(KeyValueStore::Device().GetInt("SAFETIMER_Level_Timer__1_PAUSED", -1), 0);

    // Reset clears the time (saved and unsaved) and sets the flag.
    running_->Reset(true);
    EXPECT_EQ(running_->_pTimeSecs(), 0.0f);
    EXPECT_TRUE(running_->_pIsPaused());
    EXPECT_EQ(OwnWarningsAndErrors(), std::vector<std::string>{});
}

TEST_F(SafeTimerTest, APopupCloseCountsOnlyForRunningTimersThatDoNotPauseForPopups) {
    SafeTimer counts("counts", false, false);
    SafeTimer pausesForPopups("pauses for popups", false, true);
    SafeTimer paused("paused", true, false);
    SafeTimer::CheckAddClosedForPopupTime(5.0f);
    EXPECT_EQ(counts._pTimeSecs(), 5.0f);
    EXPECT_EQ(pausesForPopups._pTimeSecs(), 0.0f);
    EXPECT_EQ(paused._pTimeSecs(), 0.0f);
    {
        // A timer that is gone is off the list; the others stay on it.
        SafeTimer shortLived("short", false, false);
    }
    SafeTimer::CheckAddClosedForPopupTime(1.0f);
    EXPECT_EQ(counts._pTimeSecs(), 6.0f);
}

}  // namespace
