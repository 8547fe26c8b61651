#pragma once

#include <optional>
#include <string>

#include "online/AnalyticsSystemBase.h"
#include "persistence/LocalStoreValue.h"
#include "platform/core/Event.h"

namespace ZarvikEngine::Analytics {

// A shell for the AppsFlyer service. It keeps the install's conversion data in the store
// ("AnFcAF_CD") and can hold its start-up back until that data arrives or a time passes.
class AnalyticsSystem_AppsFlyer : public AnalyticsSystemBase {
public:
    static constexpr const char* LOG_TAG = "[AnalyticsSystem_AppsFlyer] ";
    static constexpr const char* CONVERSION_DATA_KEY = "AnFcAF_CD";

    AnalyticsSystem_AppsFlyer();

    // Designer-set.
    std::string _appsFlyerKey;
    std::string _appleAppId;
    float _initWaitForConversionDataSecs = 0.0f;
    bool _setCustomUserID = false;

    static AnalyticsSystem_AppsFlyer* _pInstance();
    // The instance's stored conversion data; none, and writes ignored, without an instance.
    static std::optional<std::string> _pConversionData();
    static void _pConversionData(const std::optional<std::string>& value);
    static platform::Event<const std::string&>& _OnConversionDataReceived();
    static std::string _pAndroidBundleId();
    static void SendTutorialCompleteEvent() {}
    static void SendPurchaseEvent(const std::string&, double, const std::string&) {}
    using AnalyticsSystemBase::CopyEventDataFrom;

    // Holds onComplete back until conversion data is known or _initWaitForConversionDataSecs
    // of scaled time have passed; nothing starts it in this game.
    void WaitForConversionData(DOnComplete onComplete);
    // Marks whether conversion data has arrived, which ends a wait.
    void _pHasConversionData(bool value) { _hasConversionData = value; }
    bool _pIsWaitingForConversionData() const { return _isInitWaitingForConversionData; }

    std::string _pSystemID() const override { return "AppsFlyer"; }
    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::NONE; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    LocalStoreValue<std::optional<std::string>> _conversionData;
    bool _isInitWaitingForConversionData = false;
    float _initWaitForConversionDataTimer = 0.0f;
    std::optional<bool> _hasConversionData;
    DOnComplete _onInitComplete;
};

}  // namespace ZarvikEngine::Analytics
