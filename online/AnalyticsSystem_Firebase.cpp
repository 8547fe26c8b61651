/*
 * Keeps a Firebase component reachable through AnalyticsSystemInstance, claimed in Awake and
 * released in OnDestroy. The static SendAdImpression looks that instance up and logs its error
 * against it; the arguments are unnamed because none of them is read.
 */
#include "online/AnalyticsSystem_Firebase.h"

#include <fmt/format.h>

#include "platform/core/TypeRegistry.h"

namespace ZarvikEngine::Analytics {

using Instance = AnalyticsSystemInstance<AnalyticsSystem_Firebase>;

AnalyticsSystem_Firebase* AnalyticsSystem_Firebase::_pInstance() {
    return Instance::Get();
}

void AnalyticsSystem_Firebase::Awake() {
    Instance::Claim(this, LOG_TAG);
}

void AnalyticsSystem_Firebase::OnDestroy() {
    Instance::Release(this);
}

void AnalyticsSystem_Firebase::SendAdImpression(const std::string&, const std::string&,
                                                const std::string&, const std::string&,
                                                const std::string&, double) {
    AnalyticsSystem_Firebase* instance = _pInstance();
    // Without an instance the call ends silently: the error line takes the instance as its context
    // object.
    if (!instance) return;
    platform::Debug::LogError(fmt::format("{}SendAdImpression: Failed to send", LOG_TAG), instance);
}

}  // namespace ZarvikEngine::Analytics

VEMLAK_REGISTER_TYPE(ZarvikEngine::Analytics::AnalyticsSystem_Firebase, "AnalyticsSystem_Firebase",
                     "ZarvikEngine.Analytics.AnalyticsSystem_Firebase") {
    using T = ZarvikEngine::Analytics::AnalyticsSystem_Firebase;
    type.Base<platform::Behaviour>().Field("_setUserID", &T::_setUserID);
}
