/*
 * Starts the analytics facade with its Facebook back-end on top of a fake social client and checks
 * which events reach that client. Start builds the objects and activates them, frames are stepped
 * until the facade's job finishes, and the tests then compare the recorded calls, the log and the
 * device store. The install flag lives in that store and outlasts a rig, so a test that starts
 * twice calls EndRun in between. EndRun clears the objects, the statics and the recorded calls but
 * leaves the flag.
 */
#include "online/AnalyticsSystem_FacebookAnalytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InitialisationProxy.h"
#include "online/AnalyticsFacade.h"
#include "online/SocialFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/io/KeyValueStore.h"

namespace {

using platform::GameObject;
using platform::KeyValueStore;
using ZarvikEngine::Decimal;
using ZarvikEngine::Analytics::AnalyticsFacade;
using ZarvikEngine::Analytics::AnalyticsSystem_FacebookAnalytics;
using ZarvikEngine::Analytics::EventData;
using ZarvikEngine::Analytics::EventValue;

class FacebookAnalyticsTest : public SocialTest {
protected:
    // Plain pointers to engine objects that the rig does not own; they must not be used after
    // EndRun has destroyed the objects.
    struct Rig {
        GameObject* object = nullptr;
        AnalyticsFacade* facade = nullptr;
        AnalyticsSystem_FacebookAnalytics* system = nullptr;
    };

    // Everything is assembled under an inactive root and switched on last, so code that runs on
    // activation finds the switch, the event list and the proxy's target already set.
    Rig Start(bool switchOn, bool listedInMain = false) {
        Rig rig;
        rig.object = GameObject::Create("Analytics");
        rig.object->SetActive(false);
        rig.facade = rig.object->AddComponent<AnalyticsFacade>();
        GameObject* child = GameObject::Create("Facebook");
        // The child goes under the inactive root before it gets the back-end, so adding the
        // component does not start it ahead of the switch.
        child->transform()->SetParent(rig.object->transform());
        rig.system = child->AddComponent<AnalyticsSystem_FacebookAnalytics>();
        rig.system->_manualLogAppEventsEnabled = switchOn;
        // Needed only for events routed through the facade; the install, launch and purchase
        // events are sent without it.
        if (listedInMain) rig.facade->_mainEventSystems.emplace_back(child);
        rig.object->AddComponent<InitialisationProxy>()->_targetScript = platform::Ref(rig.facade);
        rig.object->SetActive(true);
        return rig;
    }
    // Until the facade's job has finished; the frames it took.
    int FramesUntilFinished(const Rig& rig, int limit = 20) {
        // Returns the limit when the job never finishes, so a stuck start fails the caller's
        // comparison instead of hanging the run.
        int frames = 0;
        while (rig.facade->_pInitialisationState() != InitialisationState::FINISHED &&
               frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    // Ends the run: the objects go, and the statics read the store afresh.
    void EndRun(const Rig& rig) {
        // The frame lets the destruction take effect while the statics are still in place; only
        // then are they reset.
        platform::Object::Destroy(rig.object);
        Frames(1);
        StaticResets::ResetAll();
        // The client is installed after the reset, so the reset cannot undo it. The client's own
        // reset also drops the recorded calls, which is why the second start sees a list with just
        // its own launch.
        platform::ISocialSdk::SetCurrent(&sdk_);
        sdk_.Reset();
    }
    static KeyValueStore& Store() { return KeyValueStore::Device(); }
};

TEST_F(FacebookAnalyticsTest, TheFirstStartSendsInstallThenLaunchAndTheSecondOnlyLaunch) {
    Rig first = Start(true);
    Frames(3);
    // The facade waits for the social client, which nobody has initialised yet.
    EXPECT_EQ(first.facade->_pInitialisationState(), InitialisationState::INITIALISING);
    EXPECT_TRUE(AppEvents().empty());
    sdk_.Init(nullptr);
    EXPECT_LE(FramesUntilFinished(first), 2);
    EXPECT_EQ(AppEvents(), (std::vector<std::string>{"AppInstall {}", "AppLaunch {}"}));
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Store().GetInt("AS_FaA_HSIE", -1), 1);
    EXPECT_TRUE(log_.Contains("[SocialSdk] LogAppEvent AppLaunch {}"));

    EndRun(first);
    sdk_.SetInitialized(true);
    Rig second = Start(true);
    // The flag written by the first run is still 1, so the install event is skipped here.
    EXPECT_EQ(FramesUntilFinished(second), 1);
    EXPECT_EQ(AppEvents(), (std::vector<std::string>{"AppLaunch {}"}));
}

TEST_F(FacebookAnalyticsTest, WithTheSwitchOffNothingIsSentAndTheFlagIsNeverWritten) {
    sdk_.SetInitialized(true);
    Rig rig = Start(false);
    // Checked before the first wait: a ready client completes inside the start.
    EXPECT_EQ(FramesUntilFinished(rig), 1);
    EXPECT_TRUE(AnalyticsFacade::_pIsInitialized());
    EXPECT_TRUE(AppEvents().empty());
    // Looks for the key itself, because a stored 0 would also count as a write.
    EXPECT_FALSE(Store().HasKey("AS_FaA_HSIE"));

    AnalyticsSystem_FacebookAnalytics::SendPurchaseEvent("gems", Decimal(5), "EUR");
    EXPECT_TRUE(log_.Contains(
        "[AnalyticsSystem_FacebookAnalytics] SendPurchaseEvent: Logging app events disabled"));
    EXPECT_TRUE(sdk_.CallsNamed("LogPurchase").empty());

    // The tutorial helper ignores the switch and sends an integer 1.
    AnalyticsSystem_FacebookAnalytics::SendCompletedTutorialEvent();
    auto events = sdk_.CallsNamed("LogAppEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].args, R"(fb_mobile_tutorial_completion {"fb_success":1})");
    ASSERT_TRUE(events[0].parameters);
    // The JSON text shows the value, and this check pins its type to an integer.
    EXPECT_TRUE(events[0].parameters->Get("fb_success")->IsInt());
}

TEST_F(FacebookAnalyticsTest, PurchasesAndRoutedEventsReachTheClient) {
    sdk_.SetInitialized(true);
    Rig rig = Start(true, true);
    FramesUntilFinished(rig);
    Decimal price;
    // Parsing from text keeps the price at exactly 4.99, with no binary rounding on the way to the
    // client.
    ASSERT_TRUE(Decimal::TryParse("4.99", price));
    AnalyticsSystem_FacebookAnalytics::SendPurchaseEvent("gem_pack", price, "EUR");
    auto purchases = sdk_.CallsNamed("LogPurchase");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].args, R"(4.99 EUR {"fb_content_id":"gem_pack"})");

    AnalyticsFacade::SetGlobalData("build", EventValue("b7"));
    AnalyticsFacade::CustomEvent("level_start", EventData{{"level", EventValue(3)}});
    // Only the last event is compared, as the start has already sent its own. The event's own data
    // comes first and the global data follows it.
    EXPECT_EQ(AppEvents().back(), R"(level_start {"level":3,"build":"b7"})");
}

TEST_F(FacebookAnalyticsTest, ASecondBackEndDestroysOnlyItself) {
    Rig rig = Start(false);
    // Added to the object that already holds the first one, so the checks below show that the
    // component goes and its object stays.
    auto* second = rig.system->gameObject()->AddComponent<AnalyticsSystem_FacebookAnalytics>();
    (void)second;
    EXPECT_TRUE(log_.Contains("[AnalyticsSystem_FacebookAnalytics] Instance already exists"));
    // The refusal is logged at once, but the extra component is only counted out after a frame.
    Frames(1);
    EXPECT_EQ(rig.system->gameObject()->GetComponents<AnalyticsSystem_FacebookAnalytics>().size(),
              1u);
    EXPECT_EQ(AnalyticsSystem_FacebookAnalytics::_pInstance(), rig.system);
}

}  // namespace
