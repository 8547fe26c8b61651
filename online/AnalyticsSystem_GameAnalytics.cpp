/*
 * Builds design-event names from optional segments and passes custom events to a handler supplied
 * from outside. The handler sits in resettable statics, so SetCustomEventHandler has to run before
 * SendCustomEvent can reach it.
 */
#include "online/AnalyticsSystem_GameAnalytics.h"

#include "platform/core/TypeRegistry.h"
#include "platform/text/Utf16.h"

namespace ZarvikEngine::Analytics {
namespace {

struct Statics {
    DCustomEventHandler handler;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

}  // namespace

void AnalyticsSystem_GameAnalytics::SetCustomEventHandler(DCustomEventHandler handler) {
    S().handler = std::move(handler);
}

std::optional<std::string> AnalyticsSystem_GameAnalytics::GetDesignEventName(
    const Segment& eventNameSeg1, const Segment& eventNameSeg2, const Segment& eventNameSeg3,
    const Segment& eventNameSeg4, const Segment& eventNameSeg5) {
    // Stays none until a segment is kept, which also tells the first segment, taken without a
    // colon, from the later ones.
    std::optional<std::string> name;
    for (const Segment* segment :
         {&eventNameSeg1, &eventNameSeg2, &eventNameSeg3, &eventNameSeg4, &eventNameSeg5}) {
        if (!*segment || (*segment)->empty()) continue;
        std::string kept = **segment;
        // A segment of 20 units is cut to its first 16.
        if (platform::Utf16::Utf16Length(kept) > MAX_DESIGN_EVENT_NAME_SEG_LENGTH)
            kept = platform::Utf16::Utf16Substring(kept, 0, MAX_DESIGN_EVENT_NAME_SEG_LENGTH);
        // The segments "level", none, "", "boss" and none give "level:boss".
        name = name ? *name + ":" + kept : kept;
    }
    return name;
}

bool AnalyticsSystem_GameAnalytics::SendCustomEvent(const std::string& eventId,
                                                    const EventData& eventData) {
    // Tested first, so that an empty handler is not called.
    return S().handler && S().handler(eventId, eventData);
}

}  // namespace ZarvikEngine::Analytics

VEMLAK_REGISTER_TYPE(ZarvikEngine::Analytics::AnalyticsSystem_GameAnalytics,
                     "AnalyticsSystem_GameAnalytics",
                     "ZarvikEngine.Analytics.AnalyticsSystem_GameAnalytics") {
    using T = ZarvikEngine::Analytics::AnalyticsSystem_GameAnalytics;
    type.Base<platform::Behaviour>().Field("_setCustomID", &T::_setCustomID);
}
