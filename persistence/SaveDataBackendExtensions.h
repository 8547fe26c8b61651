#pragma once

#include <string>

#include "persistence/ISaveDataBackend.h"
#include "platform/text/DateTime.h"

namespace ZarvikEngine {

// Date-times on any back-end, kept as text through its string operations, in the texts of
// LocalStoreUtils. Save groups keep their DATE_TIME keys this way.
class SaveDataBackendExtensions {
public:
    // A missing, empty or unreadable text gives the default.
    static platform::DateTime GetDateTime(const ISaveDataBackend& backend, const std::string& key,
                                          platform::DateTime defaultValue);
    // "MM/dd/yyyy HH:mm:ss".
    static void SetDateTime(ISaveDataBackend& backend, const std::string& key,
                            platform::DateTime value);
    // "MM/dd/yyyy".
    static void SetDate(ISaveDataBackend& backend, const std::string& key,
                        platform::DateTime value);
};

}  // namespace ZarvikEngine
