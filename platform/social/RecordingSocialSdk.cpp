/*
 * Plays the part of a social network's client without a network. Calls that act are logged and
 * stored at once by Record, while their completions wait in DelayedTasks until the frame number
 * has moved on. Scripted state decides the outcome: an optional token or an error text for logins,
 * and a map from query to answer for Graph requests. Completions may use the client itself, so a
 * shared flag that the destructor clears stops those still waiting.
 */
#include "platform/social/RecordingSocialSdk.h"

#include <fmt/format.h>

#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/DelayedTasks.h"
#include "platform/core/Time.h"
#include "platform/text/InvariantText.h"

namespace platform {
namespace {

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty()) text += ",";
        text += part;
    }
    return text;
}

// Absent parameters print as an empty object, so the log line keeps its shape.
std::string ParametersText(const JsonRef& parameters) {
    return parameters ? parameters->ToJson() : "{}";
}

// Checks once per delayed-task pass until the frame has moved on.
void RunInLaterFrame(int frameOfCall, std::shared_ptr<bool> alive, Delegate<void()> then) {
    // A zero delay alone may still fall in the calling frame, so the task queues itself again
    // until the count has risen. The flag is held by shared pointer and outlives the client; it is
    // tested before the completion, which may touch the client.
    DelayedTasks::Instance().Run(0, [frameOfCall, alive, then] {
        if (!*alive) return;
        if (Time::frameCount() <= frameOfCall) {
            RunInLaterFrame(frameOfCall, alive, then);
            return;
        }
        then();
    });
}

}  // namespace

// The frame is noted at the call: one made in frame 10 completes in the first pass with a count of
// 11 or more.
void RecordingSocialSdk::NextFrame(Delegate<void()> then) {
    RunInLaterFrame(Time::frameCount(), alive_, std::move(then));
}

// Logging comes first because the strings are moved into the list afterwards.
void RecordingSocialSdk::Record(std::string name, std::string args, JsonRef parameters) {
    Debug::Log(args.empty() ? fmt::format("{}{}", LOG_TAG, name)
                            : fmt::format("{}{} {}", LOG_TAG, name, args));
    calls_.push_back(Call{std::move(name), std::move(args), std::move(parameters)});
}

std::vector<RecordingSocialSdk::Call> RecordingSocialSdk::CallsNamed(
    const std::string& name) const {
    std::vector<Call> out;
    for (const auto& call : calls_)
        if (call.name == name) out.push_back(call);
    return out;
}

// Restores the values of a new client, the default login token included. The alive flag stays, as
// it follows the object's lifetime and not its recorded state.
void RecordingSocialSdk::Reset() {
    calls_.clear();
    initialized_ = false;
    loggedIn_ = false;
    accessToken_.clear();
    advertiserTracking_.reset();
    loginToken_ = std::string("recorded-token");
    loginError_.clear();
    graphAnswers_.clear();
}

void RecordingSocialSdk::ScriptLoginSuccess(std::string accessToken) {
    loginToken_ = std::move(accessToken);
    loginError_.clear();
}

// An empty optional is what makes LogIn fail; the error text itself does not decide it.
void RecordingSocialSdk::ScriptLoginFailure(std::string error) {
    loginToken_.reset();
    loginError_ = std::move(error);
}

void RecordingSocialSdk::SetLoggedIn(std::string accessToken) {
    loggedIn_ = true;
    accessToken_ = std::move(accessToken);
}

void RecordingSocialSdk::ScriptGraphAnswer(const std::string& query, SocialGraphResult answer) {
    graphAnswers_[query] = std::move(answer);
}

void RecordingSocialSdk::Init(DOnInitComplete onComplete) {
    Record("Init", "");
    NextFrame([this, onComplete] {
        // Set before the callback, so code called from there already sees IsInitialized() true.
        initialized_ = true;
        if (onComplete) onComplete();
    });
}

void RecordingSocialSdk::ActivateApp() {
    Record("ActivateApp", "");
}

std::optional<std::string> RecordingSocialSdk::CurrentAccessToken() const {
    if (!loggedIn_) return std::nullopt;
    return accessToken_;
}

// The token stays as it is; just the completion is delivered.
void RecordingSocialSdk::RefreshCurrentAccessToken(DOnTokenRefreshed onComplete) {
    Record("RefreshCurrentAccessToken", "");
    NextFrame([onComplete] {
        if (onComplete) onComplete();
    });
}

void RecordingSocialSdk::LogIn(const char* name, const std::vector<std::string>& permissions,
                               DOnLoginResult onResult) {
    Record(name, Joined(permissions));
    NextFrame([this, onResult] {
        SocialLoginResult result;
        // The script is read when the completion runs, so one set after the call still counts.
        // Login state changes before the callback, which can then read the token; a failure leaves
        // an earlier login in place.
        if (loginToken_) {
            loggedIn_ = true;
            accessToken_ = *loginToken_;
        } else {
            result.error = loginError_;
        }
        if (onResult) onResult(result);
    });
}

void RecordingSocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                  DOnLoginResult onResult) {
    LogIn("LogInWithReadPermissions", permissions, std::move(onResult));
}

void RecordingSocialSdk::LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                                     DOnLoginResult onResult) {
    LogIn("LogInWithPublishPermissions", permissions, std::move(onResult));
}

void RecordingSocialSdk::LogOut() {
    Record("LogOut", "");
    loggedIn_ = false;
    accessToken_.clear();
}

void RecordingSocialSdk::GraphGet(const std::string& query, DOnGraphResult onResult) {
    Record("GraphGet", query);
    SocialGraphResult answer;
    // Unlike a login, the answer is picked at the time of the call and copied into the completion.
    // The query text must match the scripted one exactly.
    auto it = graphAnswers_.find(query);
    if (it != graphAnswers_.end())
        answer = it->second;
    else
        answer.error = "No scripted answer";
    NextFrame([answer, onResult] {
        if (onResult) onResult(answer);
    });
}

void RecordingSocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    Record("SetAdvertiserTrackingEnabled", InvariantText::ToString(enabled));
    advertiserTracking_ = enabled;
}

void RecordingSocialSdk::LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                                     const JsonRef& parameters) {
    // Without a value the text is like "AppLaunch {}"; with one, the number stands between name
    // and parameters. The parameters are also stored as an object for tests to inspect.
    std::string args =
        valueToSum ? fmt::format("{} {} {}", eventName, InvariantText::ToString(*valueToSum),
                                 ParametersText(parameters))
                   : fmt::format("{} {}", eventName, ParametersText(parameters));
    Record("LogAppEvent", std::move(args), parameters);
}

void RecordingSocialSdk::LogPurchase(const std::string& amount, const std::string& currency,
                                     const JsonRef& parameters) {
    Record("LogPurchase", fmt::format("{} {} {}", amount, currency, ParametersText(parameters)),
           parameters);
}

}  // namespace platform
