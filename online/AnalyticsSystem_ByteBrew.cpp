/*
 * Answers events through one handler shared by all instances and checks global values without
 * storing them. The handler sits in a resettable static, so it can be set before a component
 * exists, and setting another replaces it.
 */
#include "online/AnalyticsSystem_ByteBrew.h"

#include <fmt/format.h>

#include "platform/core/TypeRegistry.h"
#include "platform/text/InvariantText.h"

namespace ZarvikEngine::Analytics {
namespace {

struct Statics {
    DCustomEventHandler handler;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

}  // namespace

void AnalyticsSystem_ByteBrew::SetCustomEventHandler(DCustomEventHandler handler) {
    S().handler = std::move(handler);
}

// Each pair ends with its own semicolon, the last included: a=1 and b=x give "a=1;b=x;", and empty
// data gives an empty text.
std::string AnalyticsSystem_ByteBrew::ParseEventValues(const EventData& values) {
    std::string text;
    for (const auto& [key, value] : values)
        text += platform::InvariantText::Format("{0}={1};", key, value.ToString());
    return text;
}

void AnalyticsSystem_ByteBrew::SetGlobalData(const std::string&, const EventValue& value) {
    using Kind = EventValue::Kind;
    if (value.isNone()) {
        platform::Debug::LogError(fmt::format("{}SetGlobalData: Unexpected null value", LOG_TAG),
                                  this);
        return;
    }
    // The numeric kinds have no case of their own; they reach the default branch, where isNumber
    // lets them pass before the error is logged.
    switch (value.kind()) {
        case Kind::Text:
        case Kind::Bool:
        case Kind::Char:
        case Kind::DateTime:
        case Kind::Enum:
            return;
        default:
            if (value.isNumber()) return;
            platform::Debug::LogError(
                fmt::format("{}SetGlobalData: Unexpected value: {}", LOG_TAG, value.ToString()),
                this);
    }
}

// The handler is tested first, so without one the answer is false and nothing is called.
bool AnalyticsSystem_ByteBrew::CustomEvent(const std::string& eventId, const EventData& eventData) {
    return S().handler && S().handler(eventId, eventData);
}

}  // namespace ZarvikEngine::Analytics

VEMLAK_REGISTER_TYPE(ZarvikEngine::Analytics::AnalyticsSystem_ByteBrew, "AnalyticsSystem_ByteBrew",
                     "ZarvikEngine.Analytics.AnalyticsSystem_ByteBrew") {
    type.Base<platform::Behaviour>();
}
