#include "app/AppSessionEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOpenCloseEvents.h"
#include "online/InternetTime.h"
#include "online/TimeSourceFakes.h"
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
using Sessions = AppSessionEvents;
using Trace = std::vector<std::string>;

constexpr float kFrame = 1.0f / 60.0f;

// The engine's store on disk, the device clock faked and the internet clock pointed at a
// port where nothing answers, so spans are exactly what the test advances. The session
// service is made by its load-time hook before the first frame, as in the executable; the
// test listens to its three events.
class AppSessionEventsTest : public EngineTest {
protected:
    AppSessionEventsTest() { openStore_ = true; }

    // The internet clock's failures to reach the closed port are its own business.
    std::vector<std::string> OwnWarningsAndErrors() const {
        return log_.WarningsAndErrorsExcept("[InternetTime] ");
    }

    void SetUp() override {
        EngineTest::SetUp();
        Hook();
    }

    // Installs what a static reset clears.
    void Hook() {
        device_.Install();
        InternetTime::_pTimeSourceUrl(closedUrl_);
        Sessions::Add_pOnBeginSession(Listener(1, "begin"));
        Sessions::Add_pOnEndSession(Listener(2, "end"));
        Sessions::Add_pOnResumeSession(Listener(3, "resume"));
    }

    Sessions::DListener Listener(std::uintptr_t key, const char* name) {
        return Sessions::DListener::Keyed(this, key, [this, name] { trace_.push_back(name); });
    }

    // Quits and starts again on the same data folder after `closedFor`, every static at
    // its first-use state, as the next run of the app would.
    void NextRun(TimeSpan closedFor, bool freshData = false) {
        engine_.reset();
        StaticResets::ResetAll();
        if (freshData) std::filesystem::remove_all(dir_ / "data");
        device_.Advance(closedFor);
        trace_.clear();
        StartEngine();
        Hook();
    }

    // A pause and resume of the running app, `closedFor` apart.
    void CloseAndReopen(TimeSpan closedFor) {
        engine_->Pause(true);
        device_.Advance(closedFor);
        trace_.clear();
        engine_->Pause(false);
    }

    static bool HasKey(const char* key) { return KeyValueStore::Device().HasKey(key); }
    static int Int(const char* key) { return KeyValueStore::Device().GetInt(key, -1); }
    static float Float(const char* key) { return KeyValueStore::Device().GetFloat(key, -1.0f); }

    FakeDeviceClock device_{DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Utc)};
    std::string closedUrl_ =
        "http://127.0.0.1:" + std::to_string(TimeSourceServer::ClosedPort()) + "/";
    Trace trace_;
};

TEST_F(AppSessionEventsTest, TheFirstOpenBeginsOneSessionThoughTheServiceAlsoCatchesUp) {
    // Made before the first frame, so its own first frame follows the open it already
    // handled: the catch-up must not raise begin a second time.
    Sessions* service = Sessions::_pInstance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->gameObject()->name(), "AppSessionEvents");
    EXPECT_EQ(service->gameObject()->sceneData(), world().keptScene());
    EXPECT_FALSE(Sessions::_pHasAlreadyBegunNewSession());
    EXPECT_FALSE(HasKey("SSFC_INS"));

    Frames(1);
    EXPECT_EQ(trace_, Trace{"begin"});
    EXPECT_TRUE(Sessions::_pHasAlreadyBegunNewSession());
    EXPECT_FALSE(Sessions::_pHasAlreadyResumedOldSession());
    // The flag is written and flushed at once; the zero lengths are unchanged defaults.
    EXPECT_EQ(Int("SSFC_INS"), 1);
    EXPECT_FALSE(HasKey("SSFC_CSLN"));
    EXPECT_FALSE(HasKey("SSFC_PSLN"));
    EXPECT_EQ(KeyValueStore::Device().PendingChanges(), 0u);

    Frames(30);
    EXPECT_EQ(trace_, Trace{"begin"});
    EXPECT_NEAR(Sessions::_pSessionLength(), 30 * kFrame, 1e-4);
    EXPECT_EQ(OwnWarningsAndErrors(), std::vector<std::string>{});
}

TEST_F(AppSessionEventsTest, AnAbsenceOfMoreThanTheLimitBeginsANewSessionAndAnyOtherResumes) {
    struct Case {
        const char* label;
        TimeSpan closedFor;
        Trace events;
    };
    const Case cases[] = {
        {"599 s", TimeSpan::FromSeconds(599), {"resume"}},
        {"exactly 600 s", TimeSpan::FromSeconds(600), {"resume"}},
        {"600.5 s", TimeSpan::FromSeconds(600.5), {"end", "begin"}},
        {"601 s", TimeSpan::FromSeconds(601), {"end", "begin"}},
        {"a day", TimeSpan::FromDays(1), {"end", "begin"}},
        {"-5 s (the clock went back)", TimeSpan::FromSeconds(-5), {"resume"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        NextRun(TimeSpan::Zero, true);
        Frames(61);  // a first session of 1 s: the frame after the open does not count
        EXPECT_EQ(trace_, Trace{"begin"});
        CloseAndReopen(c.closedFor);
        EXPECT_EQ(trace_, c.events);
        const bool began = c.events.back() == "begin";
        EXPECT_EQ(Int("SSFC_INS"), began ? 1 : 0);
        EXPECT_EQ(Sessions::_pHasAlreadyBegunNewSession(), began);
        EXPECT_EQ(Sessions::_pHasAlreadyResumedOldSession(), !began);
        // A begin rolls the ended session's second into the earlier sessions' total.
        EXPECT_NEAR(Float("SSFC_CSLN"), began ? 0.0f : 1.0f, 1e-4);
        EXPECT_NEAR(KeyValueStore::Device().GetFloat("SSFC_PSLN", 0.0f), began ? 1.0f : 0.0f, 1e-4);
        EXPECT_EQ(KeyValueStore::Device().PendingChanges(), 0u);
    }
}

TEST_F(AppSessionEventsTest, StoredLengthsAddEachOpeningOnceAcrossRuns) {
    Frames(61);  // 1 s open
    EXPECT_EQ(trace_, Trace{"begin"});

    NextRun(TimeSpan::FromSeconds(30));
    // Read back from disk: the close added this run's second.
    EXPECT_EQ(Int("SSFC_INS"), 1);
    EXPECT_NEAR(Float("SSFC_CSLN"), 1.0f, 1e-4);
    Frames(1);
    EXPECT_EQ(trace_, Trace{"resume"});
    EXPECT_EQ(Int("SSFC_INS"), 0);
    Frames(120);  // 2 s more
    EXPECT_NEAR(Sessions::_pEndSessionLength(), 1.0f, 1e-4);
    EXPECT_NEAR(Sessions::_pSessionLength(), 3.0f, 1e-3);
    EXPECT_NEAR(Sessions::_pAllSessionsLength(), 3.0f, 1e-3);
    // The app's lifetime open time, which the session length must not be built from.
    EXPECT_NEAR(AppOpenCloseEvents::_pAppOpenLength(), 3.0f, 1e-3);

    NextRun(TimeSpan::FromSeconds(601));
    // 1 s + 2 s, not 1 s + the 3 s lifetime total.
    EXPECT_NEAR(Float("SSFC_CSLN"), 3.0f, 1e-3);
    Frames(1);
    EXPECT_EQ(trace_, (Trace{"end", "begin"}));
    EXPECT_EQ(Int("SSFC_INS"), 1);
    EXPECT_NEAR(Float("SSFC_PSLN"), 3.0f, 1e-3);
    EXPECT_EQ(Float("SSFC_CSLN"), 0.0f);
    EXPECT_NEAR(Sessions::_pAllSessionsLength(), 3.0f, 1e-3);
    EXPECT_EQ(OwnWarningsAndErrors(), std::vector<std::string>{});
}

TEST_F(AppSessionEventsTest, AServiceMadeAfterTheOpenCatchesUpOnceAtItsFirstFrame) {
    platform::Object::DestroyImmediate(Sessions::_pInstance()->gameObject());
    ASSERT_EQ(Sessions::_pInstance(), nullptr);
    Frames(1);  // the open, with no service to hear it
    EXPECT_TRUE(AppOpenCloseEvents::_pHasHandledAppOpen());
    EXPECT_TRUE(trace_.empty());
    // Without a service the queries are empty, and removing a listener makes none.
    Sessions::Remove_pOnBeginSession(Listener(1, "begin"));
    EXPECT_EQ(Sessions::_pInstance(), nullptr);
    EXPECT_FALSE(Sessions::_pHasAlreadyBegunNewSession());
    EXPECT_EQ(Sessions::_pSessionLength(), 0.0f);

    Sessions::Add_pOnBeginSession(Listener(1, "begin"));  // as the game manager would
    ASSERT_NE(Sessions::_pInstance(), nullptr);
    EXPECT_TRUE(trace_.empty());
    Frames(1);
    EXPECT_EQ(trace_, Trace{"begin"});
    Frames(60);
    EXPECT_EQ(trace_, Trace{"begin"});
    // It counts from its catch-up, and later openings come through its subscription.
    EXPECT_NEAR(Sessions::_pSessionLength(), 61 * kFrame, 1e-4);
    CloseAndReopen(TimeSpan::FromSeconds(10));
    EXPECT_EQ(trace_, Trace{"resume"});
    Frames(5);
    EXPECT_EQ(trace_, Trace{"resume"});
}

TEST_F(AppSessionEventsTest, TheServiceIsCopiedFromItsResourceWithTheDesignersLimit) {
    WriteContent("resources/AppSessionEvents.json", R"({
  "object": {"id": 1, "name": "Session Service Template",
             "components": [{"id": 2, "type": "AppSessionEvents",
                             "fields": {"_appClosedLengthMaxSecs": 30}}]}
})");
    platform::Object::DestroyImmediate(Sessions::_pInstance()->gameObject());
    Sessions::EnsureInstance();
    Sessions* service = Sessions::_pInstance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->gameObject()->name(), "AppSessionEvents");
    EXPECT_EQ(service->gameObject()->sceneData(), world().keptScene());
    EXPECT_FLOAT_EQ(service->_appClosedLengthMaxSecs, 30.0f);

    Frames(1);
    EXPECT_EQ(trace_, Trace{"begin"});
    CloseAndReopen(TimeSpan::FromSeconds(30));
    EXPECT_EQ(trace_, Trace{"resume"});
    CloseAndReopen(TimeSpan::FromSeconds(31));
    EXPECT_EQ(trace_, (Trace{"end", "begin"}));
}

TEST_F(AppSessionEventsTest, ASecondComponentIsRefusedAndRemoved) {
    Sessions* service = Sessions::_pInstance();
    auto* second = platform::GameObject::Create("Another")->AddComponent<Sessions>();
    EXPECT_TRUE(log_.Contains("[AppSessionEvents] Singleton instance already exists"));
    Frames(1);
    EXPECT_EQ(Sessions::_pInstance(), service);
    EXPECT_EQ(platform::GameObject::Find("Another")->GetComponent<Sessions>(), nullptr);
    (void)second;
    // Only the live service heard the open.
    EXPECT_EQ(trace_, Trace{"begin"});
}

}  // namespace
