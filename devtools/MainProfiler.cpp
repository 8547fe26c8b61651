/*
 * Hands out one shared profiler, made at the first request and kept across scene loads.
 */
#include "devtools/MainProfiler.h"

#include "foundation/StaticResets.h"
#include "platform/core/TypeRegistry.h"

namespace ZarvikEngine {

VEMLAK_REGISTER_TYPE(MainProfiler, "MainProfiler", "ZarvikEngine.MainProfiler") {
    type.Base<DebugProfilerBase>();
}

namespace {
struct MainProfilerStatics {
    platform::Ref<MainProfiler> instance;
};
}  // namespace

MainProfiler* MainProfiler::_pInstance() {
    auto& instance = ResettableStatic<MainProfilerStatics>().instance;
    // A newly made instance is inactive, so its section calls do nothing until it is enabled.
    MainProfiler* profiler = EnsureInstance(instance);
    platform::Object::DontDestroyOnLoad(profiler->gameObject());
    return profiler;
}

}  // namespace ZarvikEngine
