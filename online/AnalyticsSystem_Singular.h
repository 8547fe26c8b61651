#pragma once

#include <string>

#include "online/AnalyticsSystemBase.h"
#include "platform/core/Event.h"

namespace ZarvikEngine::Analytics {

// A shell for the Singular service. Global properties set before its (never reached)
// initialisation wait on the onInitialized event.
class AnalyticsSystem_Singular : public AnalyticsSystemBase {
public:
    static constexpr const char* LOG_TAG = "[AnalyticsSystem_Singular] ";

    // Designer-set.
    std::string _facebookAppID;
    bool _enableSKAN = false;

    static void SetCustomUserID(const std::string&) {}
    static void SendAdImpression() {}
    // Adds a waiting action while the service is not initialised, which it never is here.
    static void SetGlobalProperty(const std::string& key, const std::string& value);
    static platform::Event<>& onInitialized();
    static bool _pIsInitialized();

    std::string _pSystemID() const override { return "Singular"; }
    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::NONE; }
};

}  // namespace ZarvikEngine::Analytics
