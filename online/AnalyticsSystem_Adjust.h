/*
 * Describes a back-end that adds only settings, an ID and a global data mode to what it inherits.
 * Start-up, consent, global data and events fall through to the base class, which ignores or
 * refuses them.
 */
#pragma once

#include <array>
#include <string>

#include "online/AnalyticsSystemBase.h"
#include "platform/core/EnumTable.h"

namespace ZarvikEngine::Analytics {

// A shell for the Adjust service: it keeps its settings and sends nothing.
class AnalyticsSystem_Adjust : public AnalyticsSystemBase {
public:
    enum class EAdjustEnvironment { SANDBOX = 0, PRODUCTION = 1 };

    static constexpr const char* LOG_TAG = "[AnalyticsSystem_Adjust] ";

    // Designer-set.
    std::string _appToken_Android;
    std::string _appToken_iOS;
    EAdjustEnvironment _envInternal = EAdjustEnvironment::SANDBOX;
    EAdjustEnvironment _envSubmission = EAdjustEnvironment::PRODUCTION;

    static void InitAdjust(const std::string&) {}

    std::string _pSystemID() const override { return "Adjust"; }
    EGlobalDataHandling _pGlobalDataHandling() const override {
        return EGlobalDataHandling::SET_ONE;
    }
};

}  // namespace ZarvikEngine::Analytics

// Pairs each enumerator with its text. A new enumerator needs a row here and a larger array size,
// as a third row in an array of two does not compile.
template <>
struct platform::EnumTable<ZarvikEngine::Analytics::AnalyticsSystem_Adjust::EAdjustEnvironment> {
    using E = ZarvikEngine::Analytics::AnalyticsSystem_Adjust::EAdjustEnvironment;
    static constexpr std::array<EnumEntry<E>, 2> entries{
        {{E::SANDBOX, "SANDBOX"}, {E::PRODUCTION, "PRODUCTION"}}};
};
