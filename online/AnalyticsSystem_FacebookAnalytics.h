#pragma once

#include <string>

#include "online/IAnalyticsSystem.h"
#include "persistence/Decimal.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/text/JsonData.h"

namespace ZarvikEngine::Analytics {

// The analytics back-end of the social network: it asks to be active, waits at start-up
// until the social client is initialised (the social facade does that) and then, with
// _manualLogAppEventsEnabled, logs "AppInstall" once per installation and "AppLaunch" once
// per start. Events routed to it become app events of the client.
class AnalyticsSystem_FacebookAnalytics : public platform::Behaviour, public IAnalyticsSystem {
public:
    static constexpr const char* LOG_TAG = "[AnalyticsSystem_FacebookAnalytics] ";
    static constexpr const char* HAS_SENT_INSTALL_EVENT_KEY = "AS_FaA_HSIE";

    AnalyticsSystem_FacebookAnalytics() = default;

    // Designer-set: switches the launch events and purchase events on.
    bool _manualLogAppEventsEnabled = false;

    static AnalyticsSystem_FacebookAnalytics* _pInstance();
    // "fb_mobile_tutorial_completion" with {"fb_success": 1}, straight to the client.
    static void SendCompletedTutorialEvent();
    // Only with _manualLogAppEventsEnabled; otherwise an error line.
    static void SendPurchaseEvent(const std::string& productID, const Decimal& value,
                                  const std::string& currency);
    // The event data as the client's parameters: scalars as themselves (a float widened),
    // lists as arrays, characters, dates and enumeration members as their text, none as null.
    static platform::JsonRef ToParameters(const EventData& eventData);

    // IAnalyticsSystem
    std::string _pSystemID() const override { return "Facebook"; }
    bool _pWantActive() const override { return true; }
    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::NONE; }
    bool Initialise(std::optional<bool> hasUserConsent, DOnComplete onComplete) override;
    void SetUserConsent(std::optional<bool>) override {}
    void SetGlobalData(const std::string&, const EventValue&) override {}
    void SetAllGlobalData(const EventData&) override {}
    bool CustomEvent(const std::string& eventId, const EventData& eventData) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine Init(DOnComplete onComplete);
    void CheckSendLaunchEvents();
};

}  // namespace ZarvikEngine::Analytics
