#pragma once

#include <optional>
#include <string>

#include "persistence/ISaveDataBackend.h"

namespace ZarvikEngine::SaveData {

// The default back-end: the device's key-value store, with the encodings of LocalStoreUtils.
// It holds nothing itself, so every instance sees the same data. Writes reach the store at
// once and disk at the next Save, which flushes the store once.
class SaveDataBackend_LocalStore : public ISaveDataBackend {
public:
    std::string _pSaveDataBackendId() const override { return "LocalStore"; }
    bool _pIsAccessible() const override { return true; }
    // The store never goes out of reach, so there is nothing to wait for: both throw
    // std::logic_error("LocalStore is always accessible").
    void Add_pOnAccessibleStateChanged(const DOnAccessibleStateChanged& handler) override;
    void Remove_pOnAccessibleStateChanged(const DOnAccessibleStateChanged& handler) override;

    bool HasKey(const std::string& key) const override;

    bool GetBool(const std::string& key, bool defaultValue) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const override;
    std::uint64_t GetULong(const std::string& key, std::uint64_t defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    double GetDouble(const std::string& key, double defaultValue) const override;
    // An int or float entry counts as missing.
    std::optional<std::string> GetString(
        const std::string& key, const std::optional<std::string>& defaultValue) const override;

    void SetBool(const std::string& key, bool value) override;
    void SetInt(const std::string& key, int value) override;
    void SetLong(const std::string& key, std::int64_t value) override;
    void SetULong(const std::string& key, std::uint64_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetDouble(const std::string& key, double value) override;
    void SetString(const std::string& key, const std::optional<std::string>& value) override;

    void DeleteKey(const std::string& key) override;

    // The store is always readable: reports true at once.
    void Load(const DOnLoadSaveResult& onResult) override;
    // Flushes the store, then reports at once whether the flush reached disk.
    void Save(const DOnLoadSaveResult& onResult) override;
};

}  // namespace ZarvikEngine::SaveData
