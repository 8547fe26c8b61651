#pragma once

#include <string>

#include "online/AnalyticsSystemBase.h"

namespace ZarvikEngine::Analytics {

// A shell for the Firebase service; ad impressions are refused with an error.
class AnalyticsSystem_Firebase : public AnalyticsSystemBase {
public:
    static constexpr const char* LOG_TAG = "[AnalyticsSystem_Firebase] ";

    // Designer-set.
    bool _setUserID = false;

    static AnalyticsSystem_Firebase* _pInstance();
    // With an instance: the error "...SendAdImpression: Failed to send"; nothing is sent.
    static void SendAdImpression(const std::string& adPlatform, const std::string& adSource,
                                 const std::string& adUnitName, const std::string& adFormat,
                                 const std::string& currency, double value);

    std::string _pSystemID() const override { return "Firebase"; }
    EGlobalDataHandling _pGlobalDataHandling() const override {
        return EGlobalDataHandling::SET_ONE;
    }

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace ZarvikEngine::Analytics
