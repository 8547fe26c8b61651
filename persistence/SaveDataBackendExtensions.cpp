/*
 * Stores date-times on a back-end by turning them into text with LocalStoreUtils and passing that
 * text to the back-end's string calls.
 */
#include "persistence/SaveDataBackendExtensions.h"

#include "persistence/LocalStoreUtils.h"

namespace ZarvikEngine {

platform::DateTime SaveDataBackendExtensions::GetDateTime(const ISaveDataBackend& backend,
                                                          const std::string& key,
                                                          platform::DateTime defaultValue) {
    // Asking with no default keeps a missing key apart from a stored text, so the parser runs on
    // stored text only.
    const std::optional<std::string> text = backend.GetString(key, std::nullopt);
    platform::DateTime value;
    if (!text || !LocalStoreUtils::TryParseDateTime(*text, value)) return defaultValue;
    return value;
}

void SaveDataBackendExtensions::SetDateTime(ISaveDataBackend& backend, const std::string& key,
                                            platform::DateTime value) {
    backend.SetString(key, LocalStoreUtils::DateTimeToString(value));
}

void SaveDataBackendExtensions::SetDate(ISaveDataBackend& backend, const std::string& key,
                                        platform::DateTime value) {
    // The time of day is dropped from the stored text.
    backend.SetString(key, LocalStoreUtils::DateToString(value));
}

}  // namespace ZarvikEngine
