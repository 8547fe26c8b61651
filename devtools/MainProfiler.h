#pragma once

#include "devtools/DebugProfilerBase.h"

namespace ZarvikEngine {

// The process-wide profiler that the debug menu's main page switches on and off. Made on
// first access as "ZarvikEngine.MainProfiler", disabled, kept across scene loads.
class MainProfiler final : public DebugProfilerBase {
public:
    static constexpr const char* LOG_TAG = "[MainProfiler] ";

    static MainProfiler* _pInstance();
};

}  // namespace ZarvikEngine
