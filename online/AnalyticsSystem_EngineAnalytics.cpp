/*
 * Starts the engine's analytics service and reports completion within the same call, whatever the
 * consent argument holds.
 */
#include "online/AnalyticsSystem_EngineAnalytics.h"

#include "platform/core/TypeRegistry.h"
#include "platform/io/EngineAnalyticsService.h"

namespace ZarvikEngine::Analytics {

bool AnalyticsSystem_EngineAnalytics::Initialise(std::optional<bool>, DOnComplete onComplete) {
    platform::EngineAnalyticsService::enabled(true);
    if (!platform::EngineAnalyticsService::initializeOnStartup())
        platform::EngineAnalyticsService::ResumeInitialization();
    // The callback runs before true is returned, so callers must be ready for completion inside
    // Initialise; an empty one is skipped.
    if (onComplete) onComplete();
    return true;
}

}  // namespace ZarvikEngine::Analytics

VEMLAK_REGISTER_TYPE(ZarvikEngine::Analytics::AnalyticsSystem_EngineAnalytics,
                     "AnalyticsSystem_EngineAnalytics",
                     "ZarvikEngine.Analytics.AnalyticsSystem_EngineAnalytics") {
    type.Base<platform::Behaviour>();
}
