/*
 * Keeps the service's initialised flag and its event in resettable statics, which the static
 * accessors and SetGlobalProperty share without needing a component.
 */
#include "online/AnalyticsSystem_Singular.h"

#include "foundation/StaticResets.h"
#include "platform/core/TypeRegistry.h"

namespace ZarvikEngine::Analytics {
namespace {

struct Statics {
    bool isInitialized = false;
    platform::Event<> onInitialized;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

}  // namespace

// Hands out a reference to the shared event, so subscribers added through it join the ones
// SetGlobalProperty adds.
platform::Event<>& AnalyticsSystem_Singular::onInitialized() {
    return S().onInitialized;
}

bool AnalyticsSystem_Singular::_pIsInitialized() {
    return S().isInitialized;
}

// Subscribers pile up: three calls while the flag is false add three.
void AnalyticsSystem_Singular::SetGlobalProperty(const std::string&, const std::string&) {
    if (!S().isInitialized) S().onInitialized.Add([] {});
}

}  // namespace ZarvikEngine::Analytics

VEMLAK_REGISTER_TYPE(ZarvikEngine::Analytics::AnalyticsSystem_Singular, "AnalyticsSystem_Singular",
                     "ZarvikEngine.Analytics.AnalyticsSystem_Singular") {
    using T = ZarvikEngine::Analytics::AnalyticsSystem_Singular;
    type.Base<platform::Behaviour>()
        .Field("_facebookAppID", &T::_facebookAppID)
        .Field("_enableSKAN", &T::_enableSKAN);
}
