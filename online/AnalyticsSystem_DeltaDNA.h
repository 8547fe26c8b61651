/*
 * Declares an analytics system that supplies only its identifier and its global-data mode;
 * starting, consent and events are left to AnalyticsSystemBase.
 */
#pragma once

#include <string>

#include "online/AnalyticsSystemBase.h"

namespace ZarvikEngine::Analytics {

// A shell for the DeltaDNA service.
class AnalyticsSystem_DeltaDNA : public AnalyticsSystemBase {
public:
    static constexpr const char* LOG_TAG = "[AnalyticsSystem_DeltaDNA] ";

    std::string _pSystemID() const override { return "DeltaDNA"; }
    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::NONE; }
};

}  // namespace ZarvikEngine::Analytics
