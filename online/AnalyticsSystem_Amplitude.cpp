/*
 * Registers the component with its key and its session switch as named fields; neither is read
 * here, and the base given is Behaviour.
 */
#include "online/AnalyticsSystem_Amplitude.h"

#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(ZarvikEngine::Analytics::AnalyticsSystem_Amplitude,
                     "AnalyticsSystem_Amplitude",
                     "ZarvikEngine.Analytics.AnalyticsSystem_Amplitude") {
    using T = ZarvikEngine::Analytics::AnalyticsSystem_Amplitude;
    type.Base<platform::Behaviour>()
        .Field("_apiKey", &T::_apiKey)
        .Field("_trackSessionEvents", &T::_trackSessionEvents);
}
