/*
 * Exercises HapticManager against a recording bridge, comparing the exact platform calls it makes
 * for each kind of haptic. The stored "vibrate" setting decides whether anything plays, and the
 * API level read from the operating system description decides which calls are used. That level is
 * kept once it has been read successfully, so a test that wants another one sets the description
 * before the first haptic. The remaining tests cover failing, absent and desktop bridges.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HapticManager.h"
#include "platform/haptics/HapticsBridge.h"
#include "platform/haptics/RecordingHapticsBridge.h"
#include "platform/io/KeyValueStore.h"
#include "support/EngineFixture.h"

using platform::HapticsBridge;
using platform::KeyValueStore;
using platform::RecordingHapticsBridge;
using Call = RecordingHapticsBridge::Call;
using Calls = std::vector<Call>;

namespace {

// One level on each side of the change from plain durations to effects with amplitudes.
constexpr const char* kApi25 = "Android OS 7.1.1 / API-25 (N6F26Q)";
constexpr const char* kApi26 = "Android OS 8.0.0 / API-26 (OPR6.170623.013)";

// Each test's HapticManager takes this test's bridge at its first use.
class HapticTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        HapticsBridge::SetCurrent(&bridge_);
    }
    void TearDown() override {
        // The bridge is a member of the fixture, so the global pointer is moved off it before the
        // fixture is destroyed.
        HapticsBridge::SetCurrent(HapticsBridge::Desktop());
        EngineTest::TearDown();
    }
    const Calls& calls() const { return bridge_.calls(); }

    RecordingHapticsBridge bridge_{kApi26};
};

TEST_F(HapticTest, OnlyAStoredOneOrNoKeyAtAllIsOn) {
    struct Case {
        const char* what;
        int stored;  // -1: no key
        bool active;
    } cases[] = {{"no key", -1, true}, {"0", 0, false}, {"1", 1, true}, {"2", 2, false}};
    // The test is for exactly 1, not for any nonzero value, so a stored 2 means off. A missing key
    // counts as on. When active, a selection makes two calls: one to create the effect and one to
    // play it.
    for (const Case& c : cases) {
        KeyValueStore::Device().DeleteAll();
        if (c.stored >= 0) KeyValueStore::Device().SetInt("vibrate", c.stored);
        bridge_.Clear();
        EXPECT_EQ(HapticManager::IsActive(), c.active) << c.what;
        HapticManager::DoHaptic(eHapticType::SELECTION);
        EXPECT_EQ(calls().size(), c.active ? 2u : 0u) << c.what;
    }
}

TEST_F(HapticTest, ToggleStoresTheOppositeWithoutFlushing) {
    KeyValueStore& store = KeyValueStore::Device();
    // Empties the list of pending changes first, so the count at the end comes from the toggles.
    // Both write the same key and count as one change.
    store.Flush();
    HapticManager::ToggleVibrate();
    // The default of -1 tells a stored 0 from a key that was never written. With no key the
    // setting reads as on, so the first toggle stores 0.
    EXPECT_EQ(store.GetInt("vibrate", -1), 0);
    HapticManager::ToggleVibrate();
    EXPECT_EQ(store.GetInt("vibrate", -1), 1);
    EXPECT_EQ(store.PendingChanges(), 1u);
}

TEST_F(HapticTest, EveryKindPlaysItsVibrationOnTheNewerRoad) {
    // One-shot arguments are duration and amplitude. Waveforms list timings, then amplitudes, then
    // -1 for no repeat: SUCCESS waits 0 ms, plays 20 ms at 40, pauses 20 ms and plays 80 ms at
    // 255. The effect numbers keep rising from case to case because Clear does not restart them,
    // so the order of the rows matters. The value 7 matches no kind and makes no calls.
    struct Case {
        eHapticType type;
        Calls expected;
    } cases[] = {
        {eHapticType::SELECTION, {{"createOneShot", "20, 40"}, {"vibrate", "effect #1"}}},
        {eHapticType::LIGHT_IMPACT, {{"createOneShot", "20, 40"}, {"vibrate", "effect #2"}}},
        {eHapticType::MEDIUM_IMPACT, {{"createOneShot", "40, 120"}, {"vibrate", "effect #3"}}},
        {eHapticType::HEAVY_IMPACT, {{"createOneShot", "80, 255"}, {"vibrate", "effect #4"}}},
        {eHapticType::SUCCESS,
         {{"createWaveform", "{0, 20, 20, 80}, {0, 40, 0, 255}, -1"}, {"vibrate", "effect #5"}}},
        {eHapticType::WARNING,
         {{"createWaveform", "{0, 80, 20, 40}, {0, 255, 0, 120}, -1"}, {"vibrate", "effect #6"}}},
        {eHapticType::FAILURE,
         {{"createWaveform",
           "{0, 40, 20, 40, 20, 80, 20, 20}, {0, 120, 0, 120, 0, 255, 0, 40}, -1"},
          {"vibrate", "effect #7"}}},
        {static_cast<eHapticType>(7), {}},
    };
    for (const Case& c : cases) {
        bridge_.Clear();
        HapticManager::DoHaptic(c.type);
        EXPECT_EQ(calls(), c.expected) << static_cast<int>(c.type);
    }
    EXPECT_EQ(HapticManager::AndroidSDKVersion(), 26);
}

TEST_F(HapticTest, Level25UsesTheOldCallsWithoutAmplitudes) {
    bridge_.SetOperatingSystem(kApi25);
    EXPECT_EQ(HapticManager::AndroidSDKVersion(), 25);
    HapticManager::DoHaptic(eHapticType::SELECTION);
    HapticManager::DoHaptic(eHapticType::SUCCESS);
    // The old calls take the timings directly, so no effect is created and the amplitudes are
    // lost.
    EXPECT_EQ(calls(), (Calls{{"vibrate", "20"}, {"vibrate", "{0, 20, 20, 80}, -1"}}));
}

TEST_F(HapticTest, ADescriptionWithoutALevelMeansNoVibrationAndIsReadAgain) {
    // "API-29" ends two characters after its dash and gives no level, whereas "X- 27" below has
    // three and reads as 27.
    for (const char* os : {"Linux 6.1", "Android OS 10 / API-29", "Li"}) {
        bridge_.SetOperatingSystem(os);
        const int reads = bridge_.operatingSystemReads();
        HapticManager::DoHaptic(eHapticType::SELECTION);
        HapticManager::DoHaptic(eHapticType::HEAVY_IMPACT);
        EXPECT_TRUE(calls().empty()) << os;
        // One read per haptic: a failed parse is not remembered, so a later usable description can
        // still be picked up. DoHaptic hides the parse error that AndroidSDKVersion throws.
        EXPECT_EQ(bridge_.operatingSystemReads(), reads + 2) << os;
        EXPECT_THROW(HapticManager::AndroidSDKVersion(), std::invalid_argument) << os;
    }
    // Blanks around the number are allowed; once read, the level is kept.
    bridge_.SetOperatingSystem("X- 27");
    HapticManager::DoHaptic(eHapticType::SELECTION);
    EXPECT_EQ(HapticManager::AndroidSDKVersion(), 27);
    bridge_.SetOperatingSystem("Linux 6.1");
    EXPECT_EQ(HapticManager::AndroidSDKVersion(), 27);
    // Both calls come from the selection played at level 27; the unreadable descriptions added
    // none.
    EXPECT_EQ(calls().size(), 2u);
}

TEST_F(HapticTest, BridgeFailuresAreSwallowedOnlyByDoHaptic) {
    bridge_.SetFailing(true);
    // Callers of DoHaptic need no error handling, while the lower-level functions pass the
    // bridge's exception on to theirs.
    EXPECT_NO_THROW(HapticManager::DoHaptic(eHapticType::MEDIUM_IMPACT));
    EXPECT_THROW(HapticManager::AndroidVibrate(20), std::runtime_error);
    EXPECT_THROW(HapticManager::AndroidCancelVibrations(), std::runtime_error);
}

TEST_F(HapticTest, TheStandardVibrationLogsWhetherItRan) {
    HapticManager::DoVibrate();
    EXPECT_TRUE(log_.Contains("[HapticManager] Standard Vibrate"));
    EXPECT_EQ(calls(), (Calls{{"standardVibrate", ""}}));
    HapticManager::SetIsActive(false);
    HapticManager::DoVibrate();
    EXPECT_TRUE(log_.Contains("[HapticManager] Vibrate DISABLED"));
    // Still one call, so the disabled request was stopped before it reached the bridge.
    EXPECT_EQ(calls().size(), 1u);
}

TEST_F(HapticTest, WithoutABridgeTheSettingStillWorks) {
    // The setting lives in the key-value store, so it can be read and toggled with no bridge, and
    // playing becomes a no-op even when it is on.
    HapticsBridge::SetCurrent(nullptr);
    EXPECT_TRUE(HapticManager::IsActive());
    HapticManager::ToggleVibrate();
    EXPECT_FALSE(HapticManager::IsActive());
    HapticManager::SetIsActive(true);
    EXPECT_NO_THROW(HapticManager::DoHaptic(eHapticType::SELECTION));
    EXPECT_NO_THROW(HapticManager::DoVibrate());
    EXPECT_TRUE(calls().empty());
}

TEST(DesktopHapticsBridge, DescribesTheSystemWithoutAnApiLevelAndDoesNothing) {
    HapticsBridge* desktop = HapticsBridge::Desktop();
    // Holds after the tests above because their TearDown puts the desktop bridge back.
    EXPECT_EQ(HapticsBridge::Current(), desktop);
    EXPECT_FALSE(desktop->operatingSystem().empty());
    // The result is dereferenced, so even the bridge that does nothing has to return an effect
    // object.
    EXPECT_NO_THROW(desktop->vibrate(*desktop->createOneShot(20, 40)));
    EXPECT_NO_THROW(desktop->cancel());
}

}  // namespace
