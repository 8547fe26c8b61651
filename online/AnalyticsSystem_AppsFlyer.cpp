/*
 * Keeps one live instance, its stored conversion data and an optional timed wait. Awake claims the
 * instance slot and OnDestroy frees it; the static accessors go through that slot.
 * WaitForConversionData arms a countdown that Update runs down, calling the held callback once.
 * The event sits in a resettable static, apart from the instance, so it can be reached while no
 * instance exists.
 */
#include "online/AnalyticsSystem_AppsFlyer.h"

#include "app/TarrowBuildInfo.h"
#include "foundation/StaticResets.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/io/KeyValueStore.h"

namespace ZarvikEngine::Analytics {
namespace {

using Instance = AnalyticsSystemInstance<AnalyticsSystem_AppsFlyer>;

// The fallback counts only when the store has no text under the key; a stored empty text is
// returned as it is.
std::optional<std::string> GetText(const std::string& key, std::optional<std::string> fallback) {
    std::optional<std::string> stored = platform::KeyValueStore::Device().TryGetString(key);
    return stored ? stored : fallback;
}

// None deletes the key instead of storing a text, so the next GetText gives its fallback again.
void SetText(const std::string& key, std::optional<std::string> value) {
    if (value)
        platform::KeyValueStore::Device().SetString(key, *value);
    else
        platform::KeyValueStore::Device().DeleteKey(key);
}

struct Statics {
    platform::Event<const std::string&> onConversionDataReceived;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

}  // namespace

AnalyticsSystem_AppsFlyer::AnalyticsSystem_AppsFlyer()
    : _conversionData(CONVERSION_DATA_KEY, &GetText, &SetText, std::optional<std::string>(), true) {
}

AnalyticsSystem_AppsFlyer* AnalyticsSystem_AppsFlyer::_pInstance() {
    return Instance::Get();
}

void AnalyticsSystem_AppsFlyer::Awake() {
    Instance::Claim(this, LOG_TAG);
}

// Release clears the slot only if this object holds it, so a duplicate that destroys itself leaves
// the first instance in place.
void AnalyticsSystem_AppsFlyer::OnDestroy() {
    Instance::Release(this);
}

std::optional<std::string> AnalyticsSystem_AppsFlyer::_pConversionData() {
    AnalyticsSystem_AppsFlyer* instance = _pInstance();
    return instance ? instance->_conversionData._pValue() : std::nullopt;
}

void AnalyticsSystem_AppsFlyer::_pConversionData(const std::optional<std::string>& value) {
    if (AnalyticsSystem_AppsFlyer* instance = _pInstance())
        instance->_conversionData._pValue(value);
}

platform::Event<const std::string&>& AnalyticsSystem_AppsFlyer::_OnConversionDataReceived() {
    return S().onConversionDataReceived;
}

std::string AnalyticsSystem_AppsFlyer::_pAndroidBundleId() {
    return TarrowBuildInfo::_pBundleId();
}

// A second call during a wait replaces the held callback and restarts the full time; the earlier
// callback is then not called.
void AnalyticsSystem_AppsFlyer::WaitForConversionData(DOnComplete onComplete) {
    _onInitComplete = std::move(onComplete);
    _initWaitForConversionDataTimer = _initWaitForConversionDataSecs;
    _isInitWaitingForConversionData = true;
}

void AnalyticsSystem_AppsFlyer::Update() {
    if (!_isInitWaitingForConversionData) return;
    _initWaitForConversionDataTimer -= platform::Time::deltaTime();
    // The wait ends once a value has been set, even false, or the timer reaches zero. With 0.05
    // seconds and frames of 0.02 it ends on the third Update; with 0 it ends on the first.
    if (_initWaitForConversionDataTimer > 0.0f && !_hasConversionData.has_value()) return;
    _isInitWaitingForConversionData = false;
    // The flag and the member are cleared before the call, so the callback can start a new wait
    // without having it wiped afterwards.
    DOnComplete onComplete = std::move(_onInitComplete);
    _onInitComplete = nullptr;
    if (onComplete) onComplete();
}

}  // namespace ZarvikEngine::Analytics

VEMLAK_REGISTER_TYPE(ZarvikEngine::Analytics::AnalyticsSystem_AppsFlyer,
                     "AnalyticsSystem_AppsFlyer",
                     "ZarvikEngine.Analytics.AnalyticsSystem_AppsFlyer") {
    using T = ZarvikEngine::Analytics::AnalyticsSystem_AppsFlyer;
    type.Base<platform::Behaviour>()
        .Field("_appsFlyerKey", &T::_appsFlyerKey)
        .Field("_appleAppId", &T::_appleAppId)
        .Field("_initWaitForConversionDataSecs", &T::_initWaitForConversionDataSecs)
        .Field("_setCustomUserID", &T::_setCustomUserID);
}
