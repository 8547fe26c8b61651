#include "persistence/TrackingUserId.h"

namespace ZarvikEngine::SaveData {

namespace {

TrackingUserId::DProvider& Provider() {
    static TrackingUserId::DProvider provider;
    return provider;
}

}  // namespace

void TrackingUserId::SetProvider(DProvider provider) {
    Provider() = std::move(provider);
}

bool TrackingUserId::HasProvider() {
    return static_cast<bool>(Provider());
}

std::optional<std::string> TrackingUserId::Get() {
    return Provider() ? Provider()() : std::nullopt;
}

}  // namespace ZarvikEngine::SaveData
