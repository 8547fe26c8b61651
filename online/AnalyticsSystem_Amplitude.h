#pragma once

#include <string>

#include "online/AnalyticsSystemBase.h"

namespace ZarvikEngine::Analytics {

// A shell for the Amplitude service. It takes no consent changes.
class AnalyticsSystem_Amplitude : public AnalyticsSystemBase {
public:
    static constexpr const char* LOG_TAG = "[AnalyticsSystem_Amplitude] ";

    // Designer-set.
    std::string _apiKey;
    bool _trackSessionEvents = false;

    std::string _pSystemID() const override { return "Amplitude"; }
    EGlobalDataHandling _pGlobalDataHandling() const override {
        return EGlobalDataHandling::SET_ALL;
    }
    void SetUserConsent(std::optional<bool>) override { ThrowNotImplemented(); }
};

}  // namespace ZarvikEngine::Analytics
