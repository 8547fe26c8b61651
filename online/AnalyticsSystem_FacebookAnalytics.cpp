/*
 * Forwards events to the social SDK as app events. Awake places one component in the shared
 * statics, and the static senders go through it, doing nothing while there is none. Initialise
 * starts a coroutine that waits for the SDK, sends the launch events and only then reports
 * completion. CustomEvent neither waits nor looks at _manualLogAppEventsEnabled, which gates just
 * the launch and purchase events.
 */
#include "online/AnalyticsSystem_FacebookAnalytics.h"

#include <fmt/format.h>

#include "foundation/StaticResets.h"
#include "persistence/LocalStoreUtils.h"
#include "persistence/LocalStoreValue.h"
#include "platform/core/Debug.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/social/ISocialSdk.h"

namespace ZarvikEngine::Analytics {
namespace {

using platform::JsonData;
using platform::JsonRef;

struct Statics {
    platform::Ref<AnalyticsSystem_FacebookAnalytics> instance;
    // Persisted through the LocalStoreUtils accessors under its own key, so that a later start
    // finds the install event already sent.
    LocalStoreValue<bool> hasSentInstallEvent{
        AnalyticsSystem_FacebookAnalytics::HAS_SENT_INSTALL_EVENT_KEY, &LocalStoreUtils::GetBool,
        &LocalStoreUtils::SetBool, false, true};
};

Statics& S() {
    return ResettableStatic<Statics>();
}

platform::ISocialSdk& Sdk() {
    return platform::ISocialSdk::Current();
}

// Recurses for lists, so nested lists become nested arrays. Each TryGet is dereferenced unchecked,
// which relies on every case asking for the type that belongs to its kind.
JsonRef ToParameter(const EventValue& value) {
    using Kind = EventValue::Kind;
    switch (value.kind()) {
        case Kind::None:
            return nullptr;
        case Kind::Bool:
            return JsonData::New(*value.TryGet<bool>());
        case Kind::Int:
            return JsonData::New(*value.TryGet<std::int32_t>());
        case Kind::Long:
            return JsonData::New(*value.TryGet<std::int64_t>());
        case Kind::Float:
            return JsonData::New(static_cast<double>(*value.TryGet<float>()));
        case Kind::Double:
            return JsonData::New(*value.TryGet<double>());
        case Kind::List: {
            JsonRef list = JsonData::NewArray();
            for (const EventValue& element : *value.TryGet<EventValue::List>())
                list->Add(ToParameter(element));
            return list;
        }
        // Plain text lands here too, along with the other kinds that have no case of their own.
        default:
            return JsonData::New(value.ToString());
    }
}

}  // namespace

AnalyticsSystem_FacebookAnalytics* AnalyticsSystem_FacebookAnalytics::_pInstance() {
    return S().instance.get();
}

JsonRef AnalyticsSystem_FacebookAnalytics::ToParameters(const EventData& eventData) {
    JsonRef parameters = JsonData::NewObject();
    for (const auto& [key, value] : eventData) parameters->Set(key, ToParameter(value));
    return parameters;
}

void AnalyticsSystem_FacebookAnalytics::Awake() {
    AnalyticsSystem_FacebookAnalytics* current = _pInstance();
    // Finding itself already stored is not a conflict; only a different component makes this one
    // log and destroy itself, leaving the first in place.
    if (current && current != this) {
        platform::Debug::Log(fmt::format("{}Instance already exists", LOG_TAG), this);
        platform::Object::Destroy(this);
        return;
    }
    S().instance = platform::Ref(this);
}

void AnalyticsSystem_FacebookAnalytics::OnDestroy() {
    // A duplicate rejected by Awake is not the stored instance; the comparison keeps its teardown
    // from clearing the reference to the surviving one.
    if (_pInstance() == this) S().instance.reset();
}

bool AnalyticsSystem_FacebookAnalytics::Initialise(std::optional<bool>, DOnComplete onComplete) {
    // The true says only that the coroutine was started. Readiness is told by onComplete, which is
    // moved along because it has to outlive this call.
    StartCoroutine(Init(std::move(onComplete)));
    return true;
}

// Takes the callback by value, so the coroutine owns it across its waits. There is no time limit:
// while the SDK stays uninitialised, the loop keeps yielding and onComplete is not called.
platform::Routine AnalyticsSystem_FacebookAnalytics::Init(DOnComplete onComplete) {
    // Checked before the first wait: a client that is ready already completes at once.
    while (!Sdk().IsInitialized()) co_yield nullptr;
    CheckSendLaunchEvents();
    if (onComplete) onComplete();
}

void AnalyticsSystem_FacebookAnalytics::CheckSendLaunchEvents() {
    // With logging off the install flag stays untouched, so "AppInstall" is still due on the first
    // start that has logging on.
    if (!_manualLogAppEventsEnabled) return;
    // First start: the flag is false, so "AppInstall" goes out, the flag is set and "AppLaunch"
    // follows. Later starts send "AppLaunch" alone.
    if (!S().hasSentInstallEvent._pValue()) {
        Sdk().LogAppEvent("AppInstall", std::nullopt, JsonData::NewObject());
        S().hasSentInstallEvent._pValue(true);
    }
    Sdk().LogAppEvent("AppLaunch", std::nullopt, JsonData::NewObject());
}

bool AnalyticsSystem_FacebookAnalytics::CustomEvent(const std::string& eventId,
                                                    const EventData& eventData) {
    Sdk().LogAppEvent(eventId, std::nullopt, ToParameters(eventData));
    // LogAppEvent's outcome is not examined, so the answer is true for every event.
    return true;
}

void AnalyticsSystem_FacebookAnalytics::SendCompletedTutorialEvent() {
    AnalyticsSystem_FacebookAnalytics* instance = _pInstance();
    if (!instance) return;
    // Goes through CustomEvent and is therefore sent even with _manualLogAppEventsEnabled off,
    // unlike a purchase.
    instance->CustomEvent("fb_mobile_tutorial_completion",
                          EventData{{"fb_success", EventValue(std::int32_t{1})}});
}

void AnalyticsSystem_FacebookAnalytics::SendPurchaseEvent(const std::string& productID,
                                                          const Decimal& value,
                                                          const std::string& currency) {
    AnalyticsSystem_FacebookAnalytics* instance = _pInstance();
    if (!instance) return;
    if (!instance->_manualLogAppEventsEnabled) {
        platform::Debug::LogError(
            fmt::format("{}SendPurchaseEvent: Logging app events disabled", LOG_TAG), instance);
        return;
    }
    // The amount travels as decimal text, so no conversion to binary floating point can round it
    // here.
    Sdk().LogPurchase(value.ToString(), currency,
                      ToParameters(EventData{{"fb_content_id", EventValue(productID)}}));
}

}  // namespace ZarvikEngine::Analytics

VEMLAK_REGISTER_TYPE(ZarvikEngine::Analytics::AnalyticsSystem_FacebookAnalytics,
                     "AnalyticsSystem_FacebookAnalytics",
                     "ZarvikEngine.Analytics.AnalyticsSystem_FacebookAnalytics") {
    using T = ZarvikEngine::Analytics::AnalyticsSystem_FacebookAnalytics;
    type.Base<platform::Behaviour>().Field("_manualLogAppEventsEnabled",
                                           &T::_manualLogAppEventsEnabled);
}
