/*
 * Keeps one social back-end for the whole program and passes calls on to it, while the results of
 * login, user info and friends stay here in shared static state. A back-end has to be installed
 * first, and only once, either by InitFacade or by the start-up path through CheckInit and
 * Initialise; without one, calls log the lack and still run a callback they were given. Answers
 * arrive through callbacks, which look up the shared state afresh. A refresh clears the old data
 * before asking, so a failed one leaves that data invalid.
 */
#include "online/FacebookFacade.h"

#include <fmt/format.h>

#include <utility>

#include "foundation/StaticResets.h"
#include "online/FacebookBackend_FacebookSDK.h"
#include "online/UserTrackingFacade.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Texture.h"
#include "platform/text/LogExcerpt.h"

using platform::Debug;
using platform::JsonRef;
using ZarvikEngine::UserTrackingFacade;

namespace {

// Lives apart from the component, so the back-end and the fetched data outlast a destroyed facade;
// OnDestroy clears only `instance`.
struct Statics {
    platform::Ref<FacebookFacade> instance;
    // Stays true when a component back-end has been destroyed, so Install still refuses another
    // while _pBackend gives none.
    bool backendInstalled = false;
    std::shared_ptr<IFacebookBackend> backend;
    // Set when the back-end is a component: it is none once the component is destroyed.
    platform::Ref<platform::Component> backendComponent;
    JsonRef userInfo;
    std::string userId;
    // None means not fetched or failed; an empty list means fetched without a usable friend.
    std::optional<std::vector<std::string>> friends;
    std::optional<std::string> accessToken;
    std::map<std::string, platform::Ref<platform::Texture2D>> cachedProfilePics;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

std::string Tagged(std::string_view message) {
    return fmt::format("{}{}", FacebookFacade::LOG_TAG, message);
}

void LogNoBackend() {
    Debug::LogError(Tagged("No backend"));
}

JsonRef Property(const JsonRef& node, std::string_view key) {
    if (!node || !node->IsObject()) return nullptr;
    return node->Get(key);
}

// An error document's text, quoted as outside text.
void LogResultError(const JsonRef& error) {
    Debug::LogError(
        platform::LogExcerpt::Of(error->IsString() ? error->GetString() : error->ToString()));
}

// A graph answer's "data", or none after logging its error or its absence.
JsonRef ResultData(const JsonRef& result) {
    if (JsonRef error = Property(result, "error")) {
        LogResultError(error);
        return nullptr;
    }
    JsonRef data = Property(result, "data");
    if (!data) Debug::LogWarning(Tagged("Unexpected response data"));
    return data;
}

}  // namespace

// ---------------------------------------------------------------- reading

FacebookFacade* FacebookFacade::_pInstance() {
    return S().instance.get();
}

IFacebookBackend* FacebookFacade::_pBackend() {
    Statics& s = S();
    // For a component only the checked reference is used. Falling through to `s.backend` would
    // hand out a bare pointer to a component that may be gone.
    if (s.backendComponent.assigned())
        return dynamic_cast<IFacebookBackend*>(s.backendComponent.get());
    return s.backend.get();
}

bool FacebookFacade::IsBackendInstalled() {
    return S().backendInstalled;
}

bool FacebookFacade::_pIsLoggedIn() {
    IFacebookBackend* backend = _pBackend();
    return backend && backend->_pIsLoggedIn();
}

std::optional<std::string> FacebookFacade::_pAccessToken() {
    return S().accessToken;
}

std::string FacebookFacade::_pUserId() {
    return S().userId;
}

bool FacebookFacade::_pIsUserInfoValid() {
    return S().userInfo != nullptr;
}

std::string FacebookFacade::GetUserInfo(const std::string& infoKey,
                                        const std::string& defaultValue) {
    JsonRef value = Property(S().userInfo, infoKey);
    return value && value->IsString() ? value->GetString() : defaultValue;
}

bool FacebookFacade::_pIsFriendsListValid() {
    return S().friends.has_value();
}

const std::optional<std::vector<std::string>>& FacebookFacade::_pFriendsList() {
    return S().friends;
}

int FacebookFacade::_pFriendsCount() {
    // 0 stands both for no list and for an empty one; _pIsFriendsListValid tells them apart.
    return S().friends ? static_cast<int>(S().friends->size()) : 0;
}

std::string FacebookFacade::_pFriendsListCsv() {
    std::string csv;
    if (!S().friends) return csv;
    for (const auto& id : *S().friends) {
        if (!csv.empty()) csv += ",";
        csv += id;
    }
    return csv;
}

std::vector<std::string> FacebookFacade::_pExtendedPermissions() {
    FacebookFacade* facade = _pInstance();
    return facade ? facade->_extendedPermissions : std::vector<std::string>{};
}

bool FacebookFacade::_pInitAdvertiserTrackingEnabled() {
    FacebookFacade* facade = _pInstance();
    return facade && facade->_initAdvertiserTrackingEnabled;
}

// ---------------------------------------------------------------- life and start-up

void FacebookFacade::Awake() {
    FacebookFacade* current = _pInstance();
    // A second facade removes itself before it can take over `instance` or start the set-up.
    if (current && current != this) {
        Debug::LogError(Tagged("Singleton instance already exists"), this);
        platform::Object::Destroy(this);
        return;
    }
    S().instance = platform::Ref(this);
    platform::Object::DontDestroyOnLoad(gameObject());
    CheckInit(EInitializeType::ON_CREATE, nullptr);
}

void FacebookFacade::Start() {
    if (_pInstance() != this) return;
    CheckInit(EInitializeType::ON_FIRST_UPDATE, nullptr);
}

void FacebookFacade::OnDestroy() {
    // The duplicate that Awake removes must leave the first one's entry alone.
    if (_pInstance() == this) S().instance.reset();
}

void FacebookFacade::OnStartInitialising() {
    // Set before CheckInit, because the completion may run within that call; set afterwards, it
    // would overwrite FINISHED. The completion may also come after the facade is gone, hence the
    // reference that is tested first.
    _initState = InitialisationState::INITIALISING;
    platform::Ref<FacebookFacade> self(this);
    const bool started = CheckInit(EInitializeType::INIT_FACADE, DOnComplete([self] {
                                       if (self) self->_initState = InitialisationState::FINISHED;
                                   }));
    // With another start type, or a back-end already installed, nothing will run the completion,
    // so the state is closed here.
    if (!started) _initState = InitialisationState::FINISHED;
}

// Each start-up point calls this with its own type, and only the configured one goes on. With
// _initType at ON_FIRST_UPDATE, Awake's ON_CREATE gives false and Start's call runs Initialise;
// without a facade only MANUAL fits. True means started, not finished. On false onComplete has not
// run, and the caller must see to it.
bool FacebookFacade::CheckInit(EInitializeType checkType, DOnComplete onComplete) {
    if (IsBackendInstalled()) return false;
    FacebookFacade* facade = _pInstance();
    const EInitializeType configured = facade ? facade->_initType : EInitializeType::MANUAL;
    if (checkType != configured) return false;
    Initialise(std::move(onComplete));
    return true;
}

void FacebookFacade::ManualInitialize(DOnComplete onComplete) {
    if (CheckInit(EInitializeType::MANUAL, onComplete)) return;
    Debug::LogError(Tagged("ManualInitialize: Invalid manual init"));
    if (onComplete) onComplete();
}

void FacebookFacade::Initialise(DOnComplete onComplete) {
    InitFacade(std::make_shared<FacebookBackend_FacebookSDK>());
    InitFacebook(std::move(onComplete));
}

void FacebookFacade::Install(std::shared_ptr<IFacebookBackend> backend,
                             platform::Ref<platform::Component> component) {
    if (IsBackendInstalled()) {
        Debug::LogError(Tagged("InitFacade: Already initialized"));
        return;
    }
    if (!backend) {
        Debug::LogError(Tagged("InitFacade: Must specify backend"));
        return;
    }
    // The state is filled in before InitBackend, so a back-end that asks the facade from there
    // finds itself installed.
    Statics& s = S();
    s.backendInstalled = true;
    s.backend = backend;
    s.backendComponent = std::move(component);
    backend->InitBackend();
}

void FacebookFacade::InitFacade(std::shared_ptr<IFacebookBackend> backend) {
    Install(std::move(backend), nullptr);
}

void FacebookFacade::InitFacade(IFacebookBackend* backend) {
    // A component is followed through a reference that notices its destruction. Anything else
    // gives none in this cast and is reached through the bare pointer, so the caller must keep it
    // alive as long as the facade may use it.
    auto* component = dynamic_cast<platform::Component*>(backend);
    // Not owned: a component belongs to its object, anything else to the caller.
    std::shared_ptr<IFacebookBackend> borrowed(std::shared_ptr<void>(), backend);
    Install(backend ? borrowed : nullptr, platform::Ref<platform::Component>(component));
}

void FacebookFacade::InitFacebook(DOnComplete onComplete) {
    // The tracking setting goes to the back-end before the caller hears of the end. The path
    // without a back-end runs this too, and there the setting step logs its own error.
    DOnComplete completion([onComplete] {
        InitAdvertiserTrackingEnabled();
        if (onComplete) onComplete();
    });
    IFacebookBackend* backend = _pBackend();
    if (!backend) {
        Debug::LogError(Tagged("InitFacebook: No backend"));
        completion();
        return;
    }
    backend->InitFacebook(completion);
}

void FacebookFacade::InitAdvertiserTrackingEnabled() {
    IFacebookBackend* backend = _pBackend();
    if (!backend) {
        Debug::LogError(Tagged("InitAdvertiserTrackingEnabled: No backend"));
        return;
    }
    // The configured value counts only until the user has decided: configured true with consent
    // refused sends false. Later changes arrive through the handler added below.
    bool enabled = _pInitAdvertiserTrackingEnabled();
    if (UserTrackingFacade::_pIsUserConsentDetermined())
        enabled = UserTrackingFacade::_pIsUserConsentGiven();
    UserTrackingFacade::_OnUserConsentStateChanged().Add(
        &FacebookFacade::OnUserConsentStateChanged);
    backend->SetAdvertiserTrackingEnabled(enabled);
}

void FacebookFacade::OnUserConsentStateChanged() {
    IFacebookBackend* backend = _pBackend();
    if (!backend) {
        Debug::LogError(Tagged("OnUserConsentStateChanged: No backend"));
        return;
    }
    backend->SetAdvertiserTrackingEnabled(UserTrackingFacade::_pIsUserConsentGiven());
}

// ---------------------------------------------------------------- acting

void FacebookFacade::Login(DOnComplete callback, bool isRefreshUserInfo, bool isRefreshFriends) {
    IFacebookBackend* backend = _pBackend();
    if (!backend) {
        LogNoBackend();
        if (callback) callback();
        return;
    }
    // Success is read from the back-end, which is looked up again as it may have gone meanwhile.
    // The callback runs on failure too and carries no result, so the caller has to check
    // _pIsLoggedIn.
    backend->Login(_pExtendedPermissions(), [callback, isRefreshUserInfo, isRefreshFriends] {
        IFacebookBackend* current = _pBackend();
        S().accessToken = current ? current->_pAccessToken() : std::nullopt;
        if (!current || !current->_pIsLoggedIn()) {
            Debug::LogWarning(Tagged("Login failed"));
            if (callback) callback();
            return;
        }
        // The steps run one after another: with both switches set, user info is fetched, then
        // friends, and only then does the callback run. A failed user info fetch does not stop the
        // friends fetch.
        DOnComplete afterUserInfo([callback, isRefreshFriends] {
            if (isRefreshFriends)
                RefreshFriends(callback);
            else if (callback)
                callback();
        });
        if (isRefreshUserInfo)
            RefreshUserInfo(afterUserInfo);
        else
            afterUserInfo();
    });
}

void FacebookFacade::RefreshUserInfo(DOnComplete callback) {
    // Dropped before the request, so _pIsUserInfoValid is false while it runs and stays so if it
    // fails.
    S().userInfo = nullptr;
    IFacebookBackend* backend = _pBackend();
    if (!backend) {
        LogNoBackend();
        if (callback) callback();
        return;
    }
    backend->GetUserInfo([callback](const JsonRef& result) {
        HandleUserInfo(result);
        if (callback) callback();
    });
}

void FacebookFacade::HandleUserInfo(const JsonRef& result) {
    JsonRef data = ResultData(result);
    if (!data) return;
    S().userInfo = data;
    JsonRef id = Property(data, "id");
    // An id that is missing or not text empties the user id, even though the info itself counts as
    // valid.
    S().userId = id && id->IsString() ? id->GetString() : std::string();
}

void FacebookFacade::RefreshFriends(DOnComplete callback) {
    S().friends.reset();
    IFacebookBackend* backend = _pBackend();
    if (!backend) {
        LogNoBackend();
        if (callback) callback();
        return;
    }
    backend->GetFriends([callback](const JsonRef& result) {
        HandleFriends(result);
        if (callback) callback();
    });
}

void FacebookFacade::HandleFriends(const JsonRef& result) {
    JsonRef data = ResultData(result);
    if (!data) return;
    if (!data->IsArray()) {
        Debug::LogWarning(Tagged("Unexpected friends data"));
        return;
    }
    // Built aside and stored at the end, so the list becomes valid as a whole. Entries that are
    // not text are left out with a warning: "7", 8, "9" stores two ids and warns of friend[1]. A
    // list with no usable entry is still valid and empty.
    std::vector<std::string> friends;
    const auto& elements = data->Elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i] && elements[i]->IsString())
            friends.push_back(elements[i]->GetString());
        else
            Debug::LogWarning(Tagged(fmt::format("Not adding friend[{}]", i)));
    }
    S().friends = std::move(friends);
}

void FacebookFacade::Logout() {
    // Done before the back-end check, so the pictures go even when there is no back-end.
    S().cachedProfilePics.clear();
    IFacebookBackend* backend = _pBackend();
    if (!backend) {
        LogNoBackend();
        return;
    }
    backend->Logout();
}

void FacebookFacade::Share(const std::string& name, const std::string& caption,
                           const std::string& summary, const std::string& url,
                           const std::string& image, DOnBool callback) {
    IFacebookBackend* backend = _pBackend();
    if (!backend) {
        Debug::LogWarning("Initialise Facebook facade before sharing.");
        if (callback) callback(false);
        return;
    }
    backend->Share(name, caption, summary, url, image, std::move(callback));
}

void FacebookFacade::Invite(const std::string& title, const std::string& message,
                            DOnBool callback) {
    IFacebookBackend* backend = _pBackend();
    if (!backend) {
        Debug::LogWarning("Initialise Facebook facade before inviting.");
        if (callback) callback(false);
        return;
    }
    backend->Invite(title, message, std::move(callback));
}

void FacebookFacade::SetAdvertiserTrackingEnabled(bool enabled) {
    IFacebookBackend* backend = _pBackend();
    if (!backend) {
        LogNoBackend();
        return;
    }
    // The value is not stored here, so the next change of consent sends its own over this one.
    backend->SetAdvertiserTrackingEnabled(enabled);
}

VEMLAK_REGISTER_TYPE(FacebookFacade, "FacebookFacade", "FacebookFacade") {
    type.Base<platform::Behaviour>()
        .Field("_initType", &FacebookFacade::_initType)
        .Field("_extendedPermissions", &FacebookFacade::_extendedPermissions)
        .Field("_initAdvertiserTrackingEnabled", &FacebookFacade::_initAdvertiserTrackingEnabled);
}
