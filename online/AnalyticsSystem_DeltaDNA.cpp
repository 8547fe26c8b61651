/*
 * Registers the DeltaDNA shell as a Behaviour under a short and a namespace-qualified name.
 */
#include "online/AnalyticsSystem_DeltaDNA.h"

#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(ZarvikEngine::Analytics::AnalyticsSystem_DeltaDNA, "AnalyticsSystem_DeltaDNA",
                     "ZarvikEngine.Analytics.AnalyticsSystem_DeltaDNA") {
    type.Base<platform::Behaviour>();
}
