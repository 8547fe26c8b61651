/*
 * Registers the Flurry shell and its five designer-set fields, each under its member's own name.
 */
#include "online/AnalyticsSystem_Flurry.h"

#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(ZarvikEngine::Analytics::AnalyticsSystem_Flurry, "AnalyticsSystem_Flurry",
                     "ZarvikEngine.Analytics.AnalyticsSystem_Flurry") {
    using T = ZarvikEngine::Analytics::AnalyticsSystem_Flurry;
    // The base named here is Behaviour, not the direct C++ base AnalyticsSystemBase.
    type.Base<platform::Behaviour>()
        .Field("_androidApiKey", &T::_androidApiKey)
        .Field("_iOSApiKey", &T::_iOSApiKey)
        .Field("_crashReporting", &T::_crashReporting)
        .Field("_logEnabled", &T::_logEnabled)
        .Field("_logLevel", &T::_logLevel);
}
