/*
 * Declares an analytics system that holds its service settings as plain fields, names itself and
 * reports SET_ONE as its global-data mode.
 */
#pragma once

#include <string>

#include "online/AnalyticsSystemBase.h"

namespace ZarvikEngine::Analytics {

// A shell for the Flurry service. It takes no consent changes.
class AnalyticsSystem_Flurry : public AnalyticsSystemBase {
public:
    static constexpr const char* LOG_TAG = "[AnalyticsSystem_Flurry] ";

    // Designer-set.
    std::string _androidApiKey;
    std::string _iOSApiKey;
    bool _crashReporting = false;
    bool _logEnabled = false;
    int _logLevel = 0;

    using AnalyticsSystemBase::CopyEventDataFrom;

    std::string _pSystemID() const override { return "Flurry"; }
    EGlobalDataHandling _pGlobalDataHandling() const override {
        return EGlobalDataHandling::SET_ONE;
    }
    // Any call ends in ThrowNotImplemented, whatever the consent value, so callers must not route
    // consent changes here.
    void SetUserConsent(std::optional<bool>) override { ThrowNotImplemented(); }
};

}  // namespace ZarvikEngine::Analytics
