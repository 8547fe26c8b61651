#pragma once

#include <optional>
#include <string>

#include "platform/core/Delegate.h"

namespace ZarvikEngine::SaveData {

// The app's tracking user id, which the remote back-end reads as the current user when it
// has no sign-in service. The user-tracking facade of the online layer sits above the save
// data, so it installs itself here as the provider; until then there is no id.
class TrackingUserId {
public:
    using DProvider = platform::Delegate<std::optional<std::string>()>;

    // None removes the provider.
    static void SetProvider(DProvider provider);
    static bool HasProvider();
    static std::optional<std::string> Get();
};

}  // namespace ZarvikEngine::SaveData
