/*
 * Answers who the user is and what he consented to from three values in the device's key-value
 * store: the id's type, the id text and the consent state. Reading the id picks a getter by the
 * stored type; while that type is NULL_, the read itself tries to make an id and stores the type
 * that worked, so a first read can write and raise an event. All kinds of id share one cached
 * text, and the GUID and device getters make a new one only when it is empty. As the code loads,
 * the static at the end gives the save data the id getter.
 */
#include "online/UserTrackingFacade.h"

#include "foundation/StaticResets.h"
#include "persistence/LocalStoreValue.h"
#include "persistence/TrackingUserId.h"
#include "platform/core/Debug.h"
#include "platform/core/SystemInfo.h"
#include "platform/io/KeyValueStore.h"
#include "platform/text/Guid.h"

namespace ZarvikEngine {
namespace {

using platform::Debug;
using platform::KeyValueStore;
using EUserIDType = UserTrackingFacade::EUserIDType;
using EUserConsentState = UserTrackingFacade::EUserConsentState;

// This and the next three are plain functions so that their addresses can serve as the getters and
// setters of the stored values in Statics.
int GetInt(const std::string& key, int defaultValue) {
    return KeyValueStore::Device().GetInt(key, defaultValue);
}
void SetInt(const std::string& key, int value) {
    KeyValueStore::Device().SetInt(key, value);
}
std::string GetString(const std::string& key, std::string defaultValue) {
    return KeyValueStore::Device().GetString(key, defaultValue);
}
void SetString(const std::string& key, std::string value) {
    KeyValueStore::Device().SetString(key, value);
}

// Enums are stored as their integers, so renumbering an enumerator would change the meaning of
// values already on devices. The defaults stand for nothing chosen yet: type NULL_, no id text,
// consent not determined.
struct Statics {
    LocalStoreValue<int> userIDType{UserTrackingFacade::USER_ID_TYPE_KEY, &GetInt, &SetInt,
                                    static_cast<int>(EUserIDType::NULL_)};
    LocalStoreValue<std::string> cachedUserID{UserTrackingFacade::USER_ID_CACHE_KEY, &GetString,
                                              &SetString, std::string()};
    LocalStoreValue<int> userConsentState{UserTrackingFacade::USER_CONSENT_STATE_KEY, &GetInt,
                                          &SetInt,
                                          static_cast<int>(EUserConsentState::NOT_DETERMINED)};
    platform::Event<> onUserIDChanged;
    platform::Event<> onUserConsentStateChanged;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

void LogError(const std::string& message) {
    Debug::LogError(std::string(UserTrackingFacade::LOG_TAG) + message);
}

}  // namespace

platform::Event<>& UserTrackingFacade::_OnUserIDChanged() {
    return S().onUserIDChanged;
}

platform::Event<>& UserTrackingFacade::_OnUserConsentStateChanged() {
    return S().onUserConsentStateChanged;
}

// ---------------------------------------------------------------- user id

std::optional<std::string> UserTrackingFacade::_pUserID() {
    std::optional<std::string> userID;
    // The returned bool can be dropped: each failing path resets userID, so an empty optional says
    // the same.
    TryGetUserID(userID);
    return userID;
}

// The switch has no default: a stored number that matches no enumerator, such as 9, falls past it
// to the error and reads as no id. The stored type and text are left as they are.
bool UserTrackingFacade::TryGetUserID(std::optional<std::string>& userID) {
    const auto type = static_cast<EUserIDType>(S().userIDType._pValue());
    switch (type) {
        case EUserIDType::NULL_:
            return TryInitializeUserID(userID);
        case EUserIDType::APP_SPECIFIC:
            return TryGetAppSpecificUserID(userID);
        case EUserIDType::ZARVIK_GUID:
            return TryGetZarvikGuidUserID(userID);
        case EUserIDType::DEVICE_UID:
            return TryGetEngineDeviceUniqueIDUserID(userID);
        case EUserIDType::IOS_IDFA:
            return TryGetiOSIDFAUserID(userID);
    }
    LogError("TryGetUserID: Unexpected user ID type: " + platform::EnumToString(type));
    userID.reset();
    return false;
}

// The order sets the preference, device identifier before GUID. A failed device attempt leaves the
// cache empty, which is what lets the GUID attempt make its own text. The type is stored only
// after a getter succeeds, so after a failure the next read tries again.
bool UserTrackingFacade::TryInitializeUserID(std::optional<std::string>& userID) {
    if (TryGetEngineDeviceUniqueIDUserID(userID)) {
        // Filling the cache has already raised the id event while the type was still NULL_. A
        // handler that reads the id then comes through here too, finds the cache filled and gets
        // the same text; the outer call stores its type last, so its choice stands.
        SetUserIDType(EUserIDType::DEVICE_UID);
        return true;
    }
    if (TryGetZarvikGuidUserID(userID)) {
        SetUserIDType(EUserIDType::ZARVIK_GUID);
        return true;
    }
    LogError("TryInitializeUserID: Failed to initialize user ID");
    SetUserIDType(EUserIDType::NULL_);
    userID.reset();
    return false;
}

// Never makes an id: with an empty cache it reports none, without logging, and waits for the app
// to set one.
bool UserTrackingFacade::TryGetAppSpecificUserID(std::optional<std::string>& userID) {
    const std::string& cached = S().cachedUserID._pValue();
    if (cached.empty()) {
        userID.reset();
        return false;
    }
    userID = cached;
    return true;
}

bool UserTrackingFacade::TryGetZarvikGuidUserID(std::optional<std::string>& userID) {
    // Only an empty cache gets a new GUID; otherwise each read would give the user another id. The
    // text is then read back from the cache rather than returned directly, so an id that was not
    // kept counts as a failure.
    if (S().cachedUserID._pValue().empty()) SetCachedUserID(platform::Guid::NewGuidText());
    const std::string& cached = S().cachedUserID._pValue();
    if (cached.empty()) {
        LogError("TryGetZarvikGuidUserID: Failed to create GUID user ID");
        userID.reset();
        return false;
    }
    userID = cached;
    return true;
}

bool UserTrackingFacade::TryGetEngineDeviceUniqueIDUserID(std::optional<std::string>& userID) {
    // Once an id is cached the device is not asked again, so a later change of its identifier does
    // not change the user id. If the identifier is empty, SetCachedUserID sees no difference from
    // the empty cache, writes nothing and raises nothing, and the check below reports the failure.
    if (S().cachedUserID._pValue().empty())
        SetCachedUserID(platform::SystemInfo::deviceUniqueIdentifier());
    const std::string& cached = S().cachedUserID._pValue();
    if (cached.empty()) {
        LogError("TryGetEngineDeviceUniqueIDUserID: Unable to get device unique ID");
        userID.reset();
        return false;
    }
    userID = cached;
    return true;
}

bool UserTrackingFacade::TryGetiOSIDFAUserID(std::optional<std::string>& userID) {
    LogError("TryGetiOSIDFAUserID: Can't use IDFA on this platform");
    userID.reset();
    return false;
}

void UserTrackingFacade::SetAppSpecificUserID(const std::optional<std::string>& userID) {
    if (!userID || userID->empty()) {
        LogError("SetAppSpecificUserID: Null or empty user ID");
        return;
    }
    const auto type = static_cast<EUserIDType>(S().userIDType._pValue());
    // A type from an earlier read, such as DEVICE_UID, brings only a warning; the app's id still
    // replaces it. Setting the id before the first read avoids the switch.
    if (type != EUserIDType::NULL_ && type != EUserIDType::APP_SPECIFIC) {
        Debug::LogWarning(
            std::string(LOG_TAG) +
            "SetAppSpecificUserID: User ID type already set: " + platform::EnumToString(type));
    }
    // Raises the id event before the new type is stored. A handler reading the id under an old
    // GUID or device type still gets the new text, since those getters return whatever is cached.
    // Setting the same text again raises nothing, but the type is still written.
    SetCachedUserID(*userID);
    SetUserIDType(EUserIDType::APP_SPECIFIC);
}

// The format is not checked: a text such as "abc" passes.
bool UserTrackingFacade::IsValidGuid(const std::optional<std::string>& guid) {
    return guid && !guid->empty() && *guid != EMPTY_GUID;
}

void UserTrackingFacade::SetUserIDType(EUserIDType type) {
    S().userIDType._pValue(static_cast<int>(type));
}

void UserTrackingFacade::SetCachedUserID(const std::string& userID) {
    // The event means a real change, so an equal text is neither written nor announced. The write
    // comes before the event so that handlers read the new id.
    if (S().cachedUserID._pValue() == userID) return;
    S().cachedUserID._pValue(userID);
    S().onUserIDChanged.Invoke();
}

// ---------------------------------------------------------------- consent

UserTrackingFacade::EUserConsentState UserTrackingFacade::_pUserConsent() {
    return static_cast<EUserConsentState>(S().userConsentState._pValue());
}

bool UserTrackingFacade::_pIsUserConsentDetermined() {
    return UserConsentStateExtensions::IsConsentDetermined(_pUserConsent());
}

bool UserTrackingFacade::_pIsUserConsentGiven() {
    return UserConsentStateExtensions::IsConsentGiven(_pUserConsent());
}

bool UserTrackingFacade::_pIsUserConsentDenied() {
    return UserConsentStateExtensions::IsConsentDenied(_pUserConsent());
}

void UserTrackingFacade::SetUserConsentGiven() {
    SetUserConsent(EUserConsentState::CONSENT_GIVEN);
}

void UserTrackingFacade::SetUserConsentDenied() {
    SetUserConsent(EUserConsentState::CONSENT_DENIED);
}

// Depends on the law alone, with nothing looked up about the user: GDPR gives true, CCPA and NULL_
// give false.
bool UserTrackingFacade::IsUserSubjectToDataProtectionLaw(EDataProtectionLaw law) {
    return law == EDataProtectionLaw::GDPR;
}

// The two public setters pass only given or denied, so they never lead back to NOT_DETERMINED. A
// first denial goes from 0 to 2 and raises the event once; denying again does nothing.
void UserTrackingFacade::SetUserConsent(EUserConsentState state) {
    if (_pUserConsent() == state) return;
    S().userConsentState._pValue(static_cast<int>(state));
    S().onUserConsentStateChanged.Invoke();
}

}  // namespace ZarvikEngine

// The save data's remote back-end reads the tracking user id; it sits below the online
// layer, so the facade hands itself over as its code loads.
[[maybe_unused]] static const bool s_userIdHandedToSaveData = [] {
    using Getter = std::optional<std::string> (*)();
    // _pUserID is both getter and setter; the cast picks the overload without parameters.
    ZarvikEngine::SaveData::TrackingUserId::SetProvider(
        static_cast<Getter>(&ZarvikEngine::UserTrackingFacade::_pUserID));
    return true;
}();
