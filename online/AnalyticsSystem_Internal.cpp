/*
 * Turns each custom event into a form request. CustomEvent resolves the endpoint, lets
 * BuildFormData write the eight fields and have them folded by FormDataEncryption, then hands the
 * request to SendRequest, which uses the global queue while the application is playing and
 * downloads directly otherwise. Event values pass through ToJsonData; one without a JSON form is
 * left out, while the rest of the event goes on. The JSON writer is a member reused between
 * events, so BuildFormData resets it first.
 */
#include "online/AnalyticsSystem_Internal.h"

#include <fmt/format.h>

#include <cmath>

#include "app/TarrowBuildInfo.h"
#include "foundation/ExtensionsJsonWrite.h"
#include "online/DownloadRequestPresets.h"
#include "online/FormDataEncryption.h"
#include "online/GlobalDownloadQueue.h"
#include "online/OnlineSettings.h"
#include "online/UserTrackingFacade.h"
#include "platform/core/Application.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/TypeRegistry.h"

namespace ZarvikEngine::Analytics {
namespace {

using platform::JsonData;
using platform::JsonRef;

void LogError(std::string_view message) {
    platform::Debug::LogError(fmt::format("{}{}", AnalyticsSystem_Internal::LOG_TAG, message));
}

// In the editor the text is "EDITOR", which is no member of ETargetPlatform; elsewhere it comes
// from BUILD_TARGET.
std::string PlatformName() {
    if (platform::Application::isEditor()) return "EDITOR";
    return platform::EnumToString(AnalyticsSystem_Internal::BUILD_TARGET);
}

}  // namespace

std::optional<std::string> AnalyticsSystem_Internal::ENDPOINT() {
    std::optional<std::string> host = OnlineSettings::Get(OnlineSettings::ANALYTICS_HOST);
    // An empty host counts as not set; otherwise the result would be the bare path.
    if (!host || host->empty()) return std::nullopt;
    // No separator is added: ENDPOINT_PATH brings the leading slash, so the host setting should
    // not end in one.
    return *host + ENDPOINT_PATH;
}

// Does not look at the endpoint: a host that is not set shows up only when CustomEvent is called.
bool AnalyticsSystem_Internal::Initialise(std::optional<bool>, DOnComplete onComplete) {
    if (onComplete) onComplete();
    return true;
}

JsonRef AnalyticsSystem_Internal::ToJsonData(const EventValue& value) {
    using Kind = EventValue::Kind;
    switch (value.kind()) {
        case Kind::Bool:
            return JsonData::New(*value.TryGet<bool>());
        case Kind::Int:
            return JsonData::New(*value.TryGet<std::int32_t>());
        case Kind::Long:
            return JsonData::New(*value.TryGet<std::int64_t>());
        case Kind::Float:
        case Kind::Double: {
            // A float is widened; NaN and the infinities have no JSON form.
            const double number = value.kind() == Kind::Float
                                      ? static_cast<double>(*value.TryGet<float>())
                                      : *value.TryGet<double>();
            if (!std::isfinite(number)) return nullptr;
            return JsonData::New(number);
        }
        case Kind::Text:
            return JsonData::New(*value.TryGet<std::string>());
        case Kind::List: {
            JsonRef list = JsonData::NewArray();
            for (const EventValue& element : *value.TryGet<EventValue::List>()) {
                JsonRef node = ToJsonData(element);
                // One element without a JSON form rejects the whole list: 1, NaN, 3 gives none,
                // not a shorter array with shifted positions.
                if (!node) return nullptr;
                list->Add(std::move(node));
            }
            return list;
        }
        default:
            return nullptr;
    }
}

bool AnalyticsSystem_Internal::BuildFormData(DownloadRequest& request, const std::string& eventID,
                                             const EventData& eventData) {
    auto& form = request.formData;
    // Entries from an earlier fill would otherwise be folded in with the new ones.
    form.clear();
    // An entry is pushed even when its value is none, so the form has eight entries in the same
    // order for every event.
    auto add = [&form](const char* key, std::optional<std::string> value) {
        form.push_back(std::make_shared<FormDataEntry>(key, std::move(value), true));
    };
    add("command", "saveAnalytics");
    add("projectID", TarrowBuildInfo::_pProjectCode());
    add("platform", PlatformName());
    add("profile", TarrowBuildInfo::_pBuildId());
    add("deviceID", platform::SystemInfo::deviceUniqueIdentifier());
    add("userID", UserTrackingFacade::_pUserID());
    add("eventID", eventID);

    // The writer outlives the call and may still hold the previous event's text.
    _jsonWriter.Reset();
    _jsonWriter.WriteObjectStart();
    for (const auto& [key, value] : eventData) {
        // Converted before the property name is written, so a rejected value leaves no name
        // without a value in the object.
        JsonRef node = ToJsonData(value);
        if (!node) {
            LogError("BuildFormData: Failed to convert value to JsonData: " + value.ToString());
            continue;
        }
        _jsonWriter.WritePropertyName(key);
        Extensions::WriteJsonData(_jsonWriter, node);
    }
    _jsonWriter.WriteObjectEnd();
    add("params", _jsonWriter.ToString());

    // Runs last, once all eight entries are in place; its answer becomes this method's answer.
    return FormDataEncryption::EncryptImmediate(form, std::nullopt,
                                                std::string(ENCRYPTED_ENTRY_KEY));
}

bool AnalyticsSystem_Internal::CustomEvent(const std::string& eventId, const EventData& eventData) {
    // Looked up for each event, and before any form is built, so an event without an endpoint
    // costs no further work.
    const std::optional<std::string> endpoint = ENDPOINT();
    if (!endpoint) {
        LogError(fmt::format("CustomEvent: The setting {} is not set: event dropped: {}",
                             OnlineSettings::ANALYTICS_HOST, eventId));
        return false;
    }
    auto request = std::make_shared<DownloadRequest_RemoteOnly>();
    if (!BuildFormData(*request, eventId, eventData)) {
        LogError("CustomEvent: The form could not be scrambled: event dropped: " + eventId);
        return false;
    }
    request->requestUrl(*endpoint);
    request->doDebug = false;
    SendRequest(request);
    // Means that the request was handed to SendRequest; the result of the download is not reported
    // back here.
    return true;
}

void AnalyticsSystem_Internal::SendRequest(const std::shared_ptr<DownloadRequest>& request,
                                           bool now) {
    // Outside play the queue is bypassed and the request downloads itself; now has no effect on
    // this path.
    if (!platform::Application::isPlaying()) {
        request->download();
        return;
    }
    GlobalDownloadQueue* queue = GlobalDownloadQueue::_pInstance();
    if (!queue) return;
    // CustomEvent leaves now at false, so its events go through Download. Both calls use the same
    // group ID.
    if (now)
        queue->DownloadNow(request, DOWNLOAD_QUEUE_GROUP_ID);
    else
        queue->Download(request, DOWNLOAD_QUEUE_GROUP_ID);
}

}  // namespace ZarvikEngine::Analytics

VEMLAK_REGISTER_TYPE(ZarvikEngine::Analytics::AnalyticsSystem_Internal, "AnalyticsSystem_Internal",
                     "ZarvikEngine.Analytics.AnalyticsSystem_Internal") {
    // No fields are registered: _jsonWriter is working state.
    type.Base<platform::Behaviour>();
}
