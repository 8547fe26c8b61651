#pragma once

#include <array>
#include <optional>
#include <string>

#include "online/AnalyticsSystemBase.h"
#include "platform/core/EnumTable.h"

namespace ZarvikEngine::Analytics {

// A shell for the ByteBrew service: events are answered by a custom handler, and global
// values are checked for the kinds the service takes.
class AnalyticsSystem_ByteBrew : public AnalyticsSystemBase {
public:
    enum class EProgressionType { STARTED = 0, COMPLETED = 1, FAILED = 2 };

    static constexpr const char* LOG_TAG = "[AnalyticsSystem_ByteBrew] ";

    static void SetCustomEventHandler(DCustomEventHandler handler);
    // Every pair as "{0}={1};" in order.
    static std::string ParseEventValues(const EventData& values);
    static bool SendCustomEvent(const std::string&) { return false; }
    static bool SendCustomEvent(const std::string&, const std::string&,
                                std::optional<float> = std::nullopt) {
        return false;
    }
    static bool SendCustomEvent(const std::string&, float) { return false; }
    static bool SendProgressionEvent(EProgressionType, const std::string&, const std::string&) {
        return false;
    }
    static bool SendProgressionEvent(EProgressionType, const std::string&, const std::string&,
                                     const std::string&, std::optional<float> = std::nullopt) {
        return false;
    }
    static bool SendProgressionEvent(EProgressionType, const std::string&, const std::string&,
                                     float) {
        return false;
    }

    std::string _pSystemID() const override { return "ByteBrew"; }
    EGlobalDataHandling _pGlobalDataHandling() const override {
        return EGlobalDataHandling::SET_ONE;
    }
    // Logs a none value, or one that is not a text, truth value, character, number, date or
    // enumeration member.
    void SetGlobalData(const std::string& key, const EventValue& value) override;
    // The handler's answer; false without one.
    bool CustomEvent(const std::string& eventId, const EventData& eventData) override;
};

}  // namespace ZarvikEngine::Analytics

template <>
struct platform::EnumTable<ZarvikEngine::Analytics::AnalyticsSystem_ByteBrew::EProgressionType> {
    using E = ZarvikEngine::Analytics::AnalyticsSystem_ByteBrew::EProgressionType;
    static constexpr std::array<EnumEntry<E>, 3> entries{
        {{E::STARTED, "STARTED"}, {E::COMPLETED, "COMPLETED"}, {E::FAILED, "FAILED"}}};
};
