#pragma once

#include <string>

#include "online/AnalyticsSystemBase.h"

namespace ZarvikEngine::Analytics {

// A shell for the publisher's kit: it reads the facade's global data itself. It takes no
// consent changes.
class AnalyticsSystem_PemberKit : public AnalyticsSystemBase {
public:
    static constexpr const char* LOG_TAG = "[AnalyticsSystem_PemberKit] ";

    static AnalyticsSystem_PemberKit* _pInstance();
    static bool Initialise(DOnComplete) { return false; }
    static void LevelComplete(const EventData&) {}
    // Copies the facade's global data into dict; a key dict holds already is replaced, with
    // a warning.
    static void AddGlobalDataToDict(EventData& dict);

    using AnalyticsSystemBase::Initialise;
    std::string _pSystemID() const override { return "PemberKit"; }
    EGlobalDataHandling _pGlobalDataHandling() const override {
        return EGlobalDataHandling::REQUEST;
    }
    void SetUserConsent(std::optional<bool>) override { ThrowNotImplemented(); }

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace ZarvikEngine::Analytics
