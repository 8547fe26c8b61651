#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/core/EnumTable.h"
#include "platform/core/Event.h"

namespace ZarvikEngine {

// Who the user is for tracking, and what he allowed: one user id, made once on the first
// read (the device's identifier, else a random GUID) unless the app sets its own, and the
// tracking consent. Both live in the key-value store (written through, not flushed); a
// change of either raises its event. No operation throws: failures are logged and the id
// reads as none.
class UserTrackingFacade {
public:
    enum class EUserIDType {
        NULL_ = 0,
        APP_SPECIFIC = 1,
        ZARVIK_GUID = 2,
        DEVICE_UID = 3,
        IOS_IDFA = 4
    };
    enum class EUserConsentState { NOT_DETERMINED = 0, CONSENT_GIVEN = 1, CONSENT_DENIED = 2 };
    enum class EDataProtectionLaw { NULL_ = 0, GDPR = 1, CCPA = 2 };

    static constexpr const char* LOG_TAG = "[UserTrackingFacade] ";
    static constexpr const char* USER_ID_TYPE_KEY = "UTF_UIDT";
    static constexpr const char* USER_ID_CACHE_KEY = "UTF_UIDC";
    static constexpr const char* USER_CONSENT_STATE_KEY = "UTF_UCS";
    static constexpr const char* EMPTY_GUID = "00000000-0000-0000-0000-000000000000";

    // The user id by its stored type, or none when none can be had.
    static std::optional<std::string> _pUserID();
    static void _pUserID(const std::optional<std::string>& value) { SetAppSpecificUserID(value); }

    static EUserConsentState _pUserConsent();
    static bool _pIsUserConsentDetermined();
    static bool _pIsUserConsentGiven();
    static bool _pIsUserConsentDenied();
    static void SetUserConsentGiven();
    static void SetUserConsentDenied();
    static bool IsUserSubjectToDataProtectionLaw(EDataProtectionLaw law);

    // Refuses a none or empty id; replaces an id of another type with a warning.
    static void SetAppSpecificUserID(const std::optional<std::string>& userID);
    // Not empty and not EMPTY_GUID.
    static bool IsValidGuid(const std::optional<std::string>& guid);

    static platform::Event<>& _OnUserIDChanged();
    static platform::Event<>& _OnUserConsentStateChanged();

private:
    static bool TryGetUserID(std::optional<std::string>& userID);
    static bool TryInitializeUserID(std::optional<std::string>& userID);
    static bool TryGetAppSpecificUserID(std::optional<std::string>& userID);
    static bool TryGetZarvikGuidUserID(std::optional<std::string>& userID);
    static bool TryGetEngineDeviceUniqueIDUserID(std::optional<std::string>& userID);
    static bool TryGetiOSIDFAUserID(std::optional<std::string>& userID);
    static void SetUserIDType(EUserIDType type);
    static void SetCachedUserID(const std::string& userID);
    static void SetUserConsent(EUserConsentState state);
};

// The consent as a question: determined, given, denied, or yes / no / not decided.
class UserConsentStateExtensions {
public:
    using EUserConsentState = UserTrackingFacade::EUserConsentState;
    static bool IsConsentDetermined(EUserConsentState state) {
        return state != EUserConsentState::NOT_DETERMINED;
    }
    static bool IsConsentGiven(EUserConsentState state) {
        return state == EUserConsentState::CONSENT_GIVEN;
    }
    static bool IsConsentDenied(EUserConsentState state) {
        return state == EUserConsentState::CONSENT_DENIED;
    }
    static std::optional<bool> ToBool(EUserConsentState state) {
        if (IsConsentGiven(state)) return true;
        if (IsConsentDenied(state)) return false;
        return std::nullopt;
    }
};

}  // namespace ZarvikEngine

template <>
struct platform::EnumTable<ZarvikEngine::UserTrackingFacade::EUserIDType> {
    using E = ZarvikEngine::UserTrackingFacade::EUserIDType;
    static constexpr std::array<EnumEntry<E>, 5> entries{{{E::NULL_, "NULL"},
                                                          {E::APP_SPECIFIC, "APP_SPECIFIC"},
                                                          {E::ZARVIK_GUID, "ZARVIK_GUID"},
                                                          {E::DEVICE_UID, "DEVICE_UID"},
                                                          {E::IOS_IDFA, "IOS_IDFA"}}};
};

template <>
struct platform::EnumTable<ZarvikEngine::UserTrackingFacade::EUserConsentState> {
    using E = ZarvikEngine::UserTrackingFacade::EUserConsentState;
    static constexpr std::array<EnumEntry<E>, 3> entries{{{E::NOT_DETERMINED, "NOT_DETERMINED"},
                                                          {E::CONSENT_GIVEN, "CONSENT_GIVEN"},
                                                          {E::CONSENT_DENIED, "CONSENT_DENIED"}}};
};

template <>
struct platform::EnumTable<ZarvikEngine::UserTrackingFacade::EDataProtectionLaw> {
    using E = ZarvikEngine::UserTrackingFacade::EDataProtectionLaw;
    static constexpr std::array<EnumEntry<E>, 3> entries{
        {{E::NULL_, "NULL"}, {E::GDPR, "GDPR"}, {E::CCPA, "CCPA"}}};
};
