#pragma once

#include <array>
#include <memory>
#include <string>

#include "online/AnalyticsSystemBase.h"
#include "platform/core/EnumTable.h"
#include "platform/text/JsonData.h"
#include "platform/text/JsonWriter.h"

class DownloadRequest;

namespace ZarvikEngine::Analytics {

// The maker's own analytics endpoint: each event becomes one POST of a single form field
// "x", the scrambled fold of eight fields (command, projectID, platform, profile, deviceID,
// userID, eventID, params), queued at the end of the global download queue under
// "AnalyticsSystem_Internal". It does not ask to be active. The endpoint's host is the
// setting OnlineSettings::ANALYTICS_HOST; the scrambled field protects nothing, only the
// transport does.
class AnalyticsSystem_Internal : public AnalyticsSystemBase {
public:
    // The build targets, as the request names them.
    enum class ETargetPlatform {
        NULL_ = 0,
        STANDALONE = 1,
        ANDROID = 2,
        IOS = 3,
        WEBPLAYER = 4,
        WEBGL = 5,
        WSA = 6,
        TVOS = 7,
        SWITCH = 8
    };

    static constexpr const char* LOG_TAG = "[AnalyticsSystem_Internal] ";
    static constexpr const char* ENDPOINT_PATH = "/api/actions.php";
    static constexpr const char* DOWNLOAD_QUEUE_GROUP_ID = "AnalyticsSystem_Internal";
    static constexpr const char* ENCRYPTED_ENTRY_KEY = "x";
    // This build's target: a desktop one.
    static constexpr ETargetPlatform BUILD_TARGET = ETargetPlatform::STANDALONE;

    // The host setting followed by the path; none while the host is not set.
    static std::optional<std::string> ENDPOINT();

    std::string _pSystemID() const override { return "Internal"; }
    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::NONE; }
    // Ready at once.
    bool Initialise(std::optional<bool> hasUserConsent, DOnComplete onComplete) override;
    // Queues the request. An event that cannot be sent (no host, or a form the scrambler
    // refuses) is dropped with an error line, and the answer is false.
    bool CustomEvent(const std::string& eventId, const EventData& eventData) override;

    // Fills the request's form: entries 1 to 8, each flagged for scrambling (params is the
    // event data as a compact JSON object, without the values JSON cannot hold, each logged),
    // then folded into the one field "x". False when the scrambler refuses the fold.
    bool BuildFormData(DownloadRequest& request, const std::string& eventID,
                       const EventData& eventData);
    // The value as a JSON node, or none for one the document model cannot hold (none, a
    // character, a date, an enumeration member, NaN or an infinity, a list holding one).
    static platform::JsonRef ToJsonData(const EventValue& value);

private:
    void SendRequest(const std::shared_ptr<DownloadRequest>& request, bool now = false);

    platform::JsonWriter _jsonWriter;
};

}  // namespace ZarvikEngine::Analytics

template <>
struct platform::EnumTable<ZarvikEngine::Analytics::AnalyticsSystem_Internal::ETargetPlatform> {
    using E = ZarvikEngine::Analytics::AnalyticsSystem_Internal::ETargetPlatform;
    static constexpr std::array<EnumEntry<E>, 9> entries{{{E::NULL_, "NULL"},
                                                          {E::STANDALONE, "STANDALONE"},
                                                          {E::ANDROID, "ANDROID"},
                                                          {E::IOS, "IOS"},
                                                          {E::WEBPLAYER, "WEBPLAYER"},
                                                          {E::WEBGL, "WEBGL"},
                                                          {E::WSA, "WSA"},
                                                          {E::TVOS, "TVOS"},
                                                          {E::SWITCH, "SWITCH"}}};
};
