/*
 * Serves typed reads and writes from the device's key-value store. Int, float and string calls go
 * straight to that store, while bool, 64-bit integer and double calls pass through
 * LocalStoreUtils, which holds their encoding. Setters change the store only; Save flushes it and
 * hands the outcome to the callback, and Load has nothing to fetch and reports true. Both
 * callbacks run before the call returns.
 */
#include "persistence/SaveDataBackend_LocalStore.h"

#include <stdexcept>
#include <string_view>

#include "persistence/LocalStoreUtils.h"
#include "platform/io/KeyValueStore.h"

namespace ZarvikEngine::SaveData {

namespace {

// Looked up on each call, so the back-end keeps no reference to the store.
platform::KeyValueStore& Store() {
    return platform::KeyValueStore::Device();
}

}  // namespace

void SaveDataBackend_LocalStore::Add_pOnAccessibleStateChanged(const DOnAccessibleStateChanged&) {
    throw std::logic_error("LocalStore is always accessible");
}

void SaveDataBackend_LocalStore::Remove_pOnAccessibleStateChanged(
    const DOnAccessibleStateChanged&) {
    throw std::logic_error("LocalStore is always accessible");
}

bool SaveDataBackend_LocalStore::HasKey(const std::string& key) const {
    return Store().HasKey(key);
}

// Read and write of one type must take the same route: a bool written by LocalStoreUtils::SetBool
// has to be read by its GetBool, not by the store's own calls.
bool SaveDataBackend_LocalStore::GetBool(const std::string& key, bool defaultValue) const {
    return LocalStoreUtils::GetBool(key, defaultValue);
}

int SaveDataBackend_LocalStore::GetInt(const std::string& key, int defaultValue) const {
    return Store().GetInt(key, defaultValue);
}

std::int64_t SaveDataBackend_LocalStore::GetLong(const std::string& key,
                                                 std::int64_t defaultValue) const {
    return LocalStoreUtils::GetLong(key, defaultValue);
}

std::uint64_t SaveDataBackend_LocalStore::GetULong(const std::string& key,
                                                   std::uint64_t defaultValue) const {
    return LocalStoreUtils::GetULong(key, defaultValue);
}

float SaveDataBackend_LocalStore::GetFloat(const std::string& key, float defaultValue) const {
    return Store().GetFloat(key, defaultValue);
}

double SaveDataBackend_LocalStore::GetDouble(const std::string& key, double defaultValue) const {
    return LocalStoreUtils::GetDouble(key, defaultValue);
}

std::optional<std::string> SaveDataBackend_LocalStore::GetString(
    const std::string& key, const std::optional<std::string>& defaultValue) const {
    // The store's GetString takes a plain text as default, so a call without one goes to
    // TryGetString, whose empty optional tells the caller that no text is there.
    if (defaultValue) return Store().GetString(key, *defaultValue);
    return Store().TryGetString(key);
}

void SaveDataBackend_LocalStore::SetBool(const std::string& key, bool value) {
    LocalStoreUtils::SetBool(key, value);
}

void SaveDataBackend_LocalStore::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}

void SaveDataBackend_LocalStore::SetLong(const std::string& key, std::int64_t value) {
    LocalStoreUtils::SetLong(key, value);
}

void SaveDataBackend_LocalStore::SetULong(const std::string& key, std::uint64_t value) {
    LocalStoreUtils::SetULong(key, value);
}

void SaveDataBackend_LocalStore::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}

void SaveDataBackend_LocalStore::SetDouble(const std::string& key, double value) {
    LocalStoreUtils::SetDouble(key, value);
}

void SaveDataBackend_LocalStore::SetString(const std::string& key,
                                           const std::optional<std::string>& value) {
    // None and an empty text are both handed to the store as an empty text, so use DeleteKey to
    // remove an entry.
    Store().SetString(key, value ? std::string_view(*value) : std::string_view());
}

void SaveDataBackend_LocalStore::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}

// The callbacks are copied first: a callback may drop the object that holds the one given.
void SaveDataBackend_LocalStore::Load(const DOnLoadSaveResult& onResult) {
    const DOnLoadSaveResult callback = onResult;
    if (callback) callback(true);
}

void SaveDataBackend_LocalStore::Save(const DOnLoadSaveResult& onResult) {
    // A failed flush keeps the changes pending for the next one and has been logged by the
    // store; the caller learns of it too instead of being told the values are on disk.
    const DOnLoadSaveResult callback = onResult;
    // Flushed before the callback runs, so that the callback gets the real outcome. The flush
    // covers the whole device store, including changes made through other instances.
    const bool flushed = Store().Flush();
    if (callback) callback(flushed);
}

}  // namespace ZarvikEngine::SaveData
