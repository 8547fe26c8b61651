#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/social/ISocialSdk.h"

namespace platform {

// The social client of this platform, which has no social network: it records every call
// and logs one fixed line for each ("[SocialSdk] LogAppEvent AppLaunch {}"); tokens are
// never logged. Its completions come in the next frame (delayed tasks of the frame loop).
// Tests script what a login and a Graph request answer.
class RecordingSocialSdk final : public ISocialSdk {
public:
    static constexpr const char* LOG_TAG = "[SocialSdk] ";

    RecordingSocialSdk() = default;
    ~RecordingSocialSdk() override { *alive_ = false; }
    RecordingSocialSdk(const RecordingSocialSdk&) = delete;
    RecordingSocialSdk& operator=(const RecordingSocialSdk&) = delete;

    struct Call {
        std::string name;
        // The call's arguments as logged (parameters as compact JSON).
        std::string args;
        // App events and purchases: the parameters as given.
        JsonRef parameters;
    };

    // ---- scripting ----
    // Initialised already, as after an earlier Init.
    void SetInitialized(bool value) { initialized_ = value; }
    // What the next logins do: log in with this token, or fail with an error text.
    void ScriptLoginSuccess(std::string accessToken);
    void ScriptLoginFailure(std::string error);
    // A user logged in from an earlier run.
    void SetLoggedIn(std::string accessToken);
    // The answer to a Graph query; a query without one gets the error "No scripted answer".
    void ScriptGraphAnswer(const std::string& query, SocialGraphResult answer);

    const std::vector<Call>& calls() const { return calls_; }
    // The calls of one name, in order.
    std::vector<Call> CallsNamed(const std::string& name) const;
    std::optional<bool> advertiserTrackingEnabled() const { return advertiserTracking_; }
    void Reset();

    // ISocialSdk
    void Init(DOnInitComplete onComplete) override;
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override;
    bool IsLoggedIn() const override { return loggedIn_; }
    std::optional<std::string> CurrentAccessToken() const override;
    void RefreshCurrentAccessToken(DOnTokenRefreshed onComplete) override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  DOnLoginResult onResult) override;
    void LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                     DOnLoginResult onResult) override;
    void LogOut() override;
    void GraphGet(const std::string& query, DOnGraphResult onResult) override;
    void SetAdvertiserTrackingEnabled(bool enabled) override;
    void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                     const JsonRef& parameters) override;
    void LogPurchase(const std::string& amount, const std::string& currency,
                     const JsonRef& parameters) override;

private:
    void Record(std::string name, std::string args, JsonRef parameters = nullptr);
    void LogIn(const char* name, const std::vector<std::string>& permissions,
               DOnLoginResult onResult);
    // Runs the completion in the next frame, unless this client is gone by then.
    void NextFrame(Delegate<void()> then);

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<Call> calls_;
    bool initialized_ = false;
    bool loggedIn_ = false;
    std::string accessToken_;
    std::optional<bool> advertiserTracking_;
    std::optional<std::string> loginToken_ = std::string("recorded-token");
    std::string loginError_;
    std::map<std::string, SocialGraphResult> graphAnswers_;
};

}  // namespace platform
