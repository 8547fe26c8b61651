/*
 * Binds this component to the shared Instance slot between Awake and OnDestroy, and _pInstance
 * reads that slot. The copying of global data is static, so it needs no live component.
 */
#include "online/AnalyticsSystem_PemberKit.h"

#include <fmt/format.h>

#include "online/AnalyticsFacade.h"
#include "platform/core/TypeRegistry.h"

namespace ZarvikEngine::Analytics {

using Instance = AnalyticsSystemInstance<AnalyticsSystem_PemberKit>;

AnalyticsSystem_PemberKit* AnalyticsSystem_PemberKit::_pInstance() {
    return Instance::Get();
}

void AnalyticsSystem_PemberKit::Awake() {
    Instance::Claim(this, LOG_TAG);
}

void AnalyticsSystem_PemberKit::OnDestroy() {
    Instance::Release(this);
}

void AnalyticsSystem_PemberKit::AddGlobalDataToDict(EventData& dict) {
    for (const auto& [key, value] : AnalyticsFacade::_pGlobalData()) {
        // The warning does not stop the copy: a key already holding 1 whose global value is 2 is
        // logged and ends as 2.
        if (dict.ContainsKey(key))
            platform::Debug::LogWarning(
                fmt::format("{}AddGlobalDataToDict: Dict already contains key: {}", LOG_TAG, key));
        dict.Set(key, value);
    }
}

}  // namespace ZarvikEngine::Analytics

VEMLAK_REGISTER_TYPE(ZarvikEngine::Analytics::AnalyticsSystem_PemberKit,
                     "AnalyticsSystem_PemberKit",
                     "ZarvikEngine.Analytics.AnalyticsSystem_PemberKit") {
    type.Base<platform::Behaviour>();
}
