#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/InitialisationProxy.h"
#include "app/InitialisationState.h"
#include "foundation/EInitializeType.h"
#include "online/IFacebookBackend.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/text/JsonData.h"

namespace platform {
class Texture2D;
}

// The social network for game code: one back-end for the whole process, installed once,
// through which the SDK is initialised (at the hook _initType names), the user logs in, and
// the user record and friend ids are read; the advertiser-tracking flag follows the
// tracking consent. The facade persists across scene loads and can run as a start-up job.
class FacebookFacade : public platform::Behaviour, public InitialisationProxy::ITarget {
public:
    using DOnComplete = IFacebookBackend::DOnComplete;
    using DOnBool = IFacebookBackend::DOnBool;

    static constexpr const char* LOG_TAG = "[FacebookFacade] ";
    static constexpr const char* NO_USER_NAME = "no user";

    FacebookFacade() = default;

    // Designer-set.
    EInitializeType _initType = EInitializeType::ON_FIRST_UPDATE;
    std::vector<std::string> _extendedPermissions;
    // The advertiser-tracking flag while the consent is not determined.
    bool _initAdvertiserTrackingEnabled = false;

    // ---- reading ----
    static FacebookFacade* _pInstance();
    static bool _pIsLoggedIn();
    static std::optional<std::string> _pAccessToken();
    static std::string _pUserId();
    static bool _pIsUserInfoValid();
    static std::string _pUserName() { return GetUserInfo("name", NO_USER_NAME); }
    // The user record's field when it is a text, else defaultValue.
    static std::string GetUserInfo(const std::string& infoKey, const std::string& defaultValue);
    static bool _pIsFriendsListValid();
    static const std::optional<std::vector<std::string>>& _pFriendsList();
    static int _pFriendsCount();
    static std::string _pFriendsListCsv();
    static std::vector<std::string> _pExtendedPermissions();
    static bool _pInitAdvertiserTrackingEnabled();
    // The back-end in use; none before one is installed or once a component back-end is gone.
    static IFacebookBackend* _pBackend();

    // ---- acting ----
    // Initialises when checkType is the configured hook and no back-end is installed yet.
    static bool CheckInit(EInitializeType checkType, DOnComplete onComplete);
    static void ManualInitialize(DOnComplete onComplete);
    // Installs the SDK back-end and initialises it.
    static void Initialise(DOnComplete onComplete);
    // A back-end kept for the process.
    static void InitFacade(std::shared_ptr<IFacebookBackend> backend);
    // A back-end component, such as Fakebook; it counts as gone once destroyed.
    static void InitFacade(IFacebookBackend* backend);
    static void InitFacebook(DOnComplete onComplete);
    static void Login(DOnComplete callback = nullptr, bool isRefreshUserInfo = true,
                      bool isRefreshFriends = true);
    static void Logout();
    static void Share(const std::string& name, const std::string& caption,
                      const std::string& summary, const std::string& url, const std::string& image,
                      DOnBool callback);
    static void Invite(const std::string& title, const std::string& message, DOnBool callback);
    static void RefreshUserInfo(DOnComplete callback);
    static void RefreshFriends(DOnComplete callback);
    static void SetAdvertiserTrackingEnabled(bool enabled);

    // InitialisationProxy::ITarget
    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState value) override { _initState = value; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override { return _initState; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static bool IsBackendInstalled();
    static void Install(std::shared_ptr<IFacebookBackend> backend,
                        platform::Ref<platform::Component> component);
    static void InitAdvertiserTrackingEnabled();
    static void OnUserConsentStateChanged();
    static void HandleUserInfo(const platform::JsonRef& result);
    static void HandleFriends(const platform::JsonRef& result);

    InitialisationState _initState = InitialisationState::WAITING_TO_START;
};
