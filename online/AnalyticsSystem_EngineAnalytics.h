#pragma once

#include <string>

#include "online/AnalyticsSystemBase.h"

namespace ZarvikEngine::Analytics {

// The engine's own analytics service: starting it switches the service on. It takes no
// consent changes.
class AnalyticsSystem_EngineAnalytics : public AnalyticsSystemBase {
public:
    static constexpr const char* LOG_TAG = "[AnalyticsSystem_EngineAnalytics] ";

    std::string _pSystemID() const override { return "Engine"; }
    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::NONE; }
    // Switches the service on, resumes its start-up when it does not start with the app, and
    // completes at once.
    bool Initialise(std::optional<bool> hasUserConsent, DOnComplete onComplete) override;
    void SetUserConsent(std::optional<bool>) override { ThrowNotImplemented(); }
};

}  // namespace ZarvikEngine::Analytics
