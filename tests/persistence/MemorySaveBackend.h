/*
 * Provides two save back-ends for tests. One keeps typed entries in a map and lets a test decide
 * when loads and saves answer and whether they succeed; requests are either answered inside the
 * call or queued until the test completes them. The other is the device store's real back-end with
 * a counter and a hook placed in front of each save. Their state is public, so that tests can
 * prepare and inspect it directly.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "persistence/ISaveDataBackend.h"
#include "persistence/SaveDataBackend_LocalStore.h"
#include "platform/core/Event.h"
#include "platform/io/KeyValueStore.h"

// A save back-end held in memory for tests: typed entries (a typed read of another type gives
// the default), loads and saves that answer at once or when told, that can fail, an
// accessibility flag with its event, and counters.
class MemorySaveBackend : public ZarvikEngine::ISaveDataBackend {
public:
    using Value = std::variant<bool, int, std::int64_t, std::uint64_t, float, double, std::string>;

    explicit MemorySaveBackend(std::string id = "Memory") : id_(std::move(id)) {}

    // Tests may fill or read this map directly; doing so does not run onWrite.
    std::map<std::string, Value> entries;
    bool accessible = true;
    // With this set, Load only queues its callback, and nothing is answered until CompleteLoads is
    // called.
    bool asyncLoad = false;
    bool asyncSave = false;
    // Applies only to loads answered at once; a queued load takes its result from the argument of
    // CompleteLoads.
    bool failLoad = false;
    bool failSave = false;
    // Counts calls at the moment they are made, so queued and failing loads are included.
    int loads = 0;
    int saves = 0;
    std::vector<ZarvikEngine::DOnLoadSaveResult> pendingLoads;
    std::vector<ZarvikEngine::DOnLoadSaveResult> pendingSaves;
    // Runs inside every typed write, after the value is stored.
    std::function<void(const std::string& key)> onWrite;

    // Raises the event even when the value stays the same. Assigning the field directly changes
    // the state without telling the handlers.
    void SetAccessible(bool value) {
        accessible = value;
        accessibleChanged_.Invoke();
    }
    // Lets a test check that a subscriber has removed its handler again.
    std::size_t AccessibleHandlers() const { return accessibleChanged_.Count(); }

    // Answers the loads (or saves) waiting, oldest first.
    void CompleteLoads(bool success) {
        // The queue is emptied before the callbacks run, so a callback that starts another load
        // adds to a fresh queue. That load waits for the next call, and the loop's vector does not
        // change underneath it.
        auto pending = std::move(pendingLoads);
        pendingLoads.clear();
        for (auto& onResult : pending)
            if (onResult) onResult(success);
    }
    void CompleteSaves(bool success) {
        auto pending = std::move(pendingSaves);
        pendingSaves.clear();
        for (auto& onResult : pending)
            if (onResult) onResult(success);
    }

    template <typename T>
    std::optional<T> Entry(const std::string& key) const {
        // The type must match exactly: an int entry is not found as a 64-bit integer, and a
        // missing key gives the same empty result.
        auto it = entries.find(key);
        if (it == entries.end()) return std::nullopt;
        if (const T* value = std::get_if<T>(&it->second)) return *value;
        return std::nullopt;
    }

    std::string _pSaveDataBackendId() const override { return id_; }
    bool _pIsAccessible() const override { return accessible; }
    void Add_pOnAccessibleStateChanged(const DOnAccessibleStateChanged& handler) override {
        accessibleChanged_.Add(handler);
    }
    void Remove_pOnAccessibleStateChanged(const DOnAccessibleStateChanged& handler) override {
        accessibleChanged_.Remove(handler);
    }

    // Looks at the key alone, so it can be true while a typed read of that key still gives the
    // default.
    bool HasKey(const std::string& key) const override { return entries.count(key) != 0; }

    bool GetBool(const std::string& key, bool d) const override { return Get(key, d); }
    int GetInt(const std::string& key, int d) const override { return Get(key, d); }
    std::int64_t GetLong(const std::string& key, std::int64_t d) const override {
        return Get(key, d);
    }
    std::uint64_t GetULong(const std::string& key, std::uint64_t d) const override {
        return Get(key, d);
    }
    float GetFloat(const std::string& key, float d) const override { return Get(key, d); }
    double GetDouble(const std::string& key, double d) const override { return Get(key, d); }
    std::optional<std::string> GetString(const std::string& key,
                                         const std::optional<std::string>& d) const override {
        // The default may itself be none, so a caller can tell a missing entry from an empty text.
        if (auto value = Entry<std::string>(key)) return value;
        return d;
    }

    void SetBool(const std::string& key, bool v) override { Set(key, v); }
    void SetInt(const std::string& key, int v) override { Set(key, v); }
    void SetLong(const std::string& key, std::int64_t v) override { Set(key, v); }
    void SetULong(const std::string& key, std::uint64_t v) override { Set(key, v); }
    void SetFloat(const std::string& key, float v) override { Set(key, v); }
    void SetDouble(const std::string& key, double v) override { Set(key, v); }
    void SetString(const std::string& key, const std::optional<std::string>& v) override {
        // No text is stored as an empty one, so it reads back as "" and the key exists afterwards.
        Set(key, v.value_or(std::string()));
    }

    void DeleteKey(const std::string& key) override { entries.erase(key); }

    void Load(const ZarvikEngine::DOnLoadSaveResult& onResult) override {
        ++loads;
        if (asyncLoad) {
            // An empty callback is queued too; the completion step skips it.
            pendingLoads.push_back(onResult);
        } else if (onResult) {
            onResult(!failLoad);
        }
    }
    void Save(const ZarvikEngine::DOnLoadSaveResult& onResult) override {
        ++saves;
        if (asyncSave) {
            pendingSaves.push_back(onResult);
        } else if (onResult) {
            onResult(!failSave);
        }
    }

private:
    template <typename T>
    T Get(const std::string& key, T defaultValue) const {
        return Entry<T>(key).value_or(defaultValue);
    }
    template <typename T>
    void Set(const std::string& key, T value) {
        // The entry takes the type of the latest write: after SetInt and then SetString on one
        // key, GetInt returns its default.
        entries[key] = Value(std::move(value));
        if (onWrite) onWrite(key);
    }

    std::string id_;
    platform::Event<> accessibleChanged_;
};

// The device store's back-end, counting its saves (each one flush) and telling a trace.
class CountingLocalStore : public ZarvikEngine::SaveData::SaveDataBackend_LocalStore {
public:
    int saves = 0;
    std::function<void()> onSave;

    void Save(const ZarvikEngine::DOnLoadSaveResult& onResult) override {
        ++saves;
        // The hook runs after the count goes up and before the base class saves, so a trace
        // records the save ahead of its result callback.
        if (onSave) onSave();
        SaveDataBackend_LocalStore::Save(onResult);
    }
};
