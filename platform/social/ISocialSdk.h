#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/text/JsonData.h"

namespace platform {

// What a login reports: an error text (empty on success) and whether the user gave up.
struct SocialLoginResult {
    std::string error;
    bool cancelled = false;
};

// What a Graph request reports: an error text (empty on success) and the answer, an
// object node (none on error).
struct SocialGraphResult {
    std::string error;
    JsonRef result;
};

// The social network's client library as the app uses it: initialisation, app activation,
// login and the access token, Graph GET requests, the advertiser-tracking flag, app events
// and purchases. Completions arrive on the main thread in a later frame, never inside the
// call. Event parameters are an object node in the order they were given.
class ISocialSdk {
public:
    using DOnInitComplete = Delegate<void()>;
    using DOnTokenRefreshed = Delegate<void()>;
    using DOnLoginResult = Delegate<void(const SocialLoginResult&)>;
    using DOnGraphResult = Delegate<void(const SocialGraphResult&)>;

    virtual ~ISocialSdk() = default;

    virtual void Init(DOnInitComplete onComplete) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;

    virtual bool IsLoggedIn() const = 0;
    // None while there is no current token.
    virtual std::optional<std::string> CurrentAccessToken() const = 0;
    virtual void RefreshCurrentAccessToken(DOnTokenRefreshed onComplete) = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          DOnLoginResult onResult) = 0;
    virtual void LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                             DOnLoginResult onResult) = 0;
    virtual void LogOut() = 0;

    virtual void GraphGet(const std::string& query, DOnGraphResult onResult) = 0;

    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
    virtual void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                             const JsonRef& parameters) = 0;
    // The amount is a decimal number's invariant text, so no digit is lost on the way.
    virtual void LogPurchase(const std::string& amount, const std::string& currency,
                             const JsonRef& parameters) = 0;

    // This platform's client: the recording stand-in, unless another was set (none restores
    // it).
    static ISocialSdk& Current();
    static void SetCurrent(ISocialSdk* sdk);
    static ISocialSdk& Default();
};

}  // namespace platform
