/*
 * Flattens event data into pairs of key and text, one for each entry and in iteration order, so
 * none values keep their place.
 */
#include "online/AnalyticsSystemBase.h"

namespace ZarvikEngine::Analytics {

std::vector<std::pair<std::string, std::string>> AnalyticsSystemBase::CopyEventDataFrom(
    const EventData& eventData) {
    std::vector<std::pair<std::string, std::string>> copy;
    copy.reserve(eventData.Count());
    for (const auto& [key, value] : eventData) copy.emplace_back(key, value.ToString());
    return copy;
}

}  // namespace ZarvikEngine::Analytics
