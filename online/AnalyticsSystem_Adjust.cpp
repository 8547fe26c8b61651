/*
 * Registers the component and its four settings under the names of their members; the base given
 * is Behaviour, so the shared back-end class does not appear in the registration.
 */
#include "online/AnalyticsSystem_Adjust.h"

#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(ZarvikEngine::Analytics::AnalyticsSystem_Adjust, "AnalyticsSystem_Adjust",
                     "ZarvikEngine.Analytics.AnalyticsSystem_Adjust") {
    using T = ZarvikEngine::Analytics::AnalyticsSystem_Adjust;
    type.Base<platform::Behaviour>()
        .Field("_appToken_Android", &T::_appToken_Android)
        .Field("_appToken_iOS", &T::_appToken_iOS)
        .Field("_envInternal", &T::_envInternal)
        .Field("_envSubmission", &T::_envSubmission);
}
