/*
 * Checks how the user id is chosen, stored and replaced, and how the user's consent is kept and
 * announced. The first read settles the id: it comes from the machine id if there is one, else a
 * new GUID is made and stored. Later reads follow the stored type, so the choice outlasts a run.
 * The facade caches its values in static state; clearing that state while keeping the store stands
 * for a new run.
 */
#include "online/UserTrackingFacade.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "persistence/SaveDataFacade.h"
#include "persistence/TrackingUserId.h"
#include "platform/core/SystemInfo.h"
#include "platform/io/KeyValueStore.h"
#include "platform/io/Sha256.h"
#include "support/EngineFixture.h"

namespace {

using platform::KeyValueStore;
using platform::LogType;
using platform::SystemInfo;
using ZarvikEngine::UserConsentStateExtensions;
using ZarvikEngine::UserTrackingFacade;
using EUserIDType = UserTrackingFacade::EUserIDType;
using EUserConsentState = UserTrackingFacade::EUserConsentState;

class UserTrackingFacadeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A file without an id stands for a device that has none. Tests that want one write it
        // themselves, so the id of the computer running them plays no part.
        UseMachineId("");
    }
    void TearDown() override {
        // The list of files is static and would outlive this test, so the default is put back.
        SystemInfo::SetMachineIdFiles(SystemInfo::DefaultMachineIdFiles());
        EngineTest::TearDown();
    }
    void UseMachineId(const std::string& id) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before it is named as the source.
        std::ofstream(dir_ / "machine-id") << id << "\n";
        SystemInfo::SetMachineIdFiles({dir_ / "machine-id"});
    }
    static KeyValueStore& Store() { return KeyValueStore::Device(); }
    // As in a new run: the cached values are read from the store again.
    static void ForgetCaches() { StaticResets::ResetAll(); }
};

// Accepts 36 characters: 32 lower-case hex digits with dashes at positions 8, 13, 18 and 23.
bool IsLowerCaseGuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // One comparison catches both a missing dash and a dash in the wrong place.
        if (dash != (text[i] == '-')) return false;
        // The cast is needed because isxdigit and isupper are undefined for negative values, which
        // a plain char may hold.
        if (!dash && !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
        if (std::isupper(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

TEST_F(UserTrackingFacadeTest, WithoutADeviceIdTheFirstReadMakesAGuidThatStays) {
    const auto id = UserTrackingFacade::_pUserID();
    ASSERT_TRUE(id.has_value());
    EXPECT_TRUE(IsLowerCaseGuid(*id)) << *id;
    // The default of -1 tells a missing entry from a stored type.
    EXPECT_EQ(Store().GetInt("UTF_UIDT", -1), static_cast<int>(EUserIDType::ZARVIK_GUID));
    EXPECT_EQ(Store().GetString("UTF_UIDC"), *id);
    ForgetCaches();
    // A device id that turns up later must not replace the stored GUID, or the user would change
    // identity between runs.
    UseMachineId("now-there-is-one");
    EXPECT_EQ(UserTrackingFacade::_pUserID(), id);
    // The save data's remote back-end reads the same id.
    EXPECT_EQ(ZarvikEngine::SaveData::TrackingUserId::Get(), id);
}

TEST_F(UserTrackingFacadeTest, TheDeviceIdComesFirstAndAnAppIdReplacesItOnce) {
    UseMachineId("machine");
    int changes = 0;
    UserTrackingFacade::_OnUserIDChanged().Add([&changes] { ++changes; });
    const auto deviceId = UserTrackingFacade::_pUserID();
    // The machine id is not used as it is: the user id is the SHA-256 digest of it with a suffix.
    // The line break in the file is not part of the hashed text.
    EXPECT_EQ(deviceId, platform::Sha256::HexDigest("machine:vemlak"));
    EXPECT_EQ(Store().GetInt("UTF_UIDT", -1), static_cast<int>(EUserIDType::DEVICE_UID));
    // Settling the id in the first read counts as a change, although nobody set one.
    EXPECT_EQ(changes, 1);

    UserTrackingFacade::_pUserID(std::string("player-7"));
    // Replacing an id of another type is logged but still carried out, as the second change shows.
    EXPECT_TRUE(log_.Contains(
        "[UserTrackingFacade] SetAppSpecificUserID: User ID type already set: DEVICE_UID"));
    EXPECT_EQ(changes, 2);
    UserTrackingFacade::SetAppSpecificUserID("player-7");  // the same id: no event
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(UserTrackingFacade::_pUserID(), std::optional<std::string>("player-7"));
    EXPECT_EQ(Store().GetInt("UTF_UIDT", -1), static_cast<int>(EUserIDType::APP_SPECIFIC));

    UserTrackingFacade::SetAppSpecificUserID("");
    UserTrackingFacade::SetAppSpecificUserID(std::nullopt);
    // Empty and missing ids are each refused with a log entry, and the id set before stays.
    EXPECT_EQ(log_.Count("[UserTrackingFacade] SetAppSpecificUserID: Null or empty user ID"), 2u);
    EXPECT_EQ(UserTrackingFacade::_pUserID(), std::optional<std::string>("player-7"));
}

TEST_F(UserTrackingFacadeTest, StoredTypesThatGiveNoId) {
    struct Case {
        int storedType;
        const char* error;
    };
    // Type 4 needs another platform and 9 is not a known type, so each logs exactly one error.
    // Type 1 gives no id without any error.
    for (const Case& c :
         {Case{4, "[UserTrackingFacade] TryGetiOSIDFAUserID: Can't use IDFA on this platform"},
          Case{9, "[UserTrackingFacade] TryGetUserID: Unexpected user ID type: 9"},
          Case{1, nullptr}}) {
        SCOPED_TRACE(c.storedType);
        // Without this the facade could answer from what it cached in the round before, and the
        // new stored type would not be read.
        ForgetCaches();
        log_.Clear();
        Store().SetInt("UTF_UIDT", c.storedType);
        EXPECT_EQ(UserTrackingFacade::_pUserID(), std::nullopt);
        if (c.error) {
            EXPECT_EQ(log_.Messages(LogType::Error), std::vector<std::string>{c.error});
        }
        // Nothing is made in their place.
        EXPECT_FALSE(Store().HasKey("UTF_UIDC"));
    }
}

TEST_F(UserTrackingFacadeTest, ConsentIsStoredAndAnnouncedOnlyWhenItChanges) {
    int changes = 0;
    UserTrackingFacade::_OnUserConsentStateChanged().Add([&changes] { ++changes; });
    EXPECT_EQ(UserTrackingFacade::_pUserConsent(), EUserConsentState::NOT_DETERMINED);
    EXPECT_FALSE(Store().HasKey("UTF_UCS"));  // the default is read, never written
    UserTrackingFacade::SetUserConsentGiven();
    // The second call repeats the state, so the count below stays at one.
    UserTrackingFacade::SetUserConsentGiven();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Store().GetInt("UTF_UCS", -1), 1);
    UserTrackingFacade::SetUserConsentDenied();
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(UserTrackingFacade::_pIsUserConsentDenied());
    EXPECT_TRUE(UserTrackingFacade::_pIsUserConsentDetermined());

    // An undetermined consent has no boolean, so a caller can tell it from a refusal.
    EXPECT_EQ(UserConsentStateExtensions::ToBool(EUserConsentState::NOT_DETERMINED), std::nullopt);
    EXPECT_EQ(UserConsentStateExtensions::ToBool(EUserConsentState::CONSENT_GIVEN), true);
    EXPECT_EQ(UserConsentStateExtensions::ToBool(EUserConsentState::CONSENT_DENIED), false);
    EXPECT_TRUE(UserTrackingFacade::IsUserSubjectToDataProtectionLaw(
        UserTrackingFacade::EDataProtectionLaw::GDPR));
    EXPECT_FALSE(UserTrackingFacade::IsUserSubjectToDataProtectionLaw(
        UserTrackingFacade::EDataProtectionLaw::CCPA));
}

TEST(UserTrackingGuid, IsValidGuid) {
    EXPECT_TRUE(UserTrackingFacade::IsValidGuid("3f2b8c1e-0000-4000-8000-000000000001"));
    // The empty GUID is refused just like an empty text and a missing value.
    EXPECT_FALSE(UserTrackingFacade::IsValidGuid(UserTrackingFacade::EMPTY_GUID));
    EXPECT_FALSE(UserTrackingFacade::IsValidGuid(""));
    EXPECT_FALSE(UserTrackingFacade::IsValidGuid(std::nullopt));
}

}  // namespace
