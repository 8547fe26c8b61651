#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "persistence/DOnLoadSaveResult.h"
#include "platform/core/Delegate.h"

namespace ZarvikEngine {

// Where a save group keeps its values: typed values by full key (prefixes included), loaded
// and saved asynchronously, possibly out of reach for a while. Values written are readable
// at once, before any Save. Load and Save call their callback exactly once, on the main
// thread, within the call or later.
class ISaveDataBackend {
public:
    // A handler of the accessibility event: called on each change of _pIsAccessible().
    using DOnAccessibleStateChanged = platform::Delegate<void()>;

    virtual ~ISaveDataBackend() = default;

    virtual std::string _pSaveDataBackendId() const = 0;
    virtual bool _pIsAccessible() const = 0;
    // Add to and remove from the event _pOnAccessibleStateChanged. A back-end that never
    // changes its accessibility throws std::logic_error for both.
    virtual void Add_pOnAccessibleStateChanged(const DOnAccessibleStateChanged& handler) = 0;
    virtual void Remove_pOnAccessibleStateChanged(const DOnAccessibleStateChanged& handler) = 0;

    virtual bool HasKey(const std::string& key) const = 0;

    // A missing key, or one that cannot be read as the asked type, gives the default.
    virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const = 0;
    virtual std::uint64_t GetULong(const std::string& key, std::uint64_t defaultValue) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual double GetDouble(const std::string& key, double defaultValue) const = 0;
    // None when the key is missing and the default is none.
    virtual std::optional<std::string> GetString(
        const std::string& key, const std::optional<std::string>& defaultValue) const = 0;

    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetLong(const std::string& key, std::int64_t value) = 0;
    virtual void SetULong(const std::string& key, std::uint64_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetDouble(const std::string& key, double value) = 0;
    // A none value is stored as the empty string.
    virtual void SetString(const std::string& key, const std::optional<std::string>& value) = 0;

    virtual void DeleteKey(const std::string& key) = 0;

    // onResult (may be none) is called once the values are readable, with the outcome.
    virtual void Load(const DOnLoadSaveResult& onResult) = 0;
    // onResult (may be none) is called once the values are persisted, with the outcome.
    virtual void Save(const DOnLoadSaveResult& onResult) = 0;
};

}  // namespace ZarvikEngine
