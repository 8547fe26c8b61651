#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/JobCounter.h"
#include "persistence/SaveDataGroup.h"
#include "platform/core/Delegate.h"

namespace ZarvikEngine::SaveData {

// The keys of a group in the order they were added, with a map for lookups. Every change
// runs inside a bracket on a job counter; the list's change callback runs whenever the
// count returns to zero, nested brackets included.
class SaveDataGroup::KeyList {
public:
    using DOnChanged = platform::Delegate<void()>;

    KeyList(SaveDataGroup* group, DOnChanged onChanged);
    // The same entries as copyList (none: empty), in new containers.
    KeyList(SaveDataGroup* group, const KeyList* copyList, DOnChanged onChanged);
    KeyList(const KeyList&) = delete;
    KeyList& operator=(const KeyList&) = delete;

    int Count() const { return static_cast<int>(_keyDataList.size()); }
    const KeyData& operator[](int index) const { return *_keyDataList.at(index); }
    const std::vector<std::shared_ptr<KeyData>>& Entries() const { return _keyDataList; }
    bool HasChangeCallback() const { return static_cast<bool>(_onChanged); }

    void BeginChange() { _keyListChanges.BeginJob(); }
    void EndChange() { _keyListChanges.EndJob(); }

    // Lookup; a key the back-end holds but the list lacks is adopted as UNKNOWN.
    std::shared_ptr<KeyData> FindKeyData(const std::string& key,
                                         const BackendParams& backendParams);
    // Records the key with the type; another recorded type is replaced at the end.
    std::shared_ptr<KeyData> EnsureKeyData(const std::string& key, EValueType valueType,
                                           const BackendParams& backendParams);
    std::shared_ptr<KeyData> CreateKeyData(const std::string& key, EValueType valueType,
                                           const BackendParams& backendParams);
    std::shared_ptr<KeyData> NewKeyData(const std::string& key, EValueType valueType,
                                        const BackendParams& backendParams) const;
    void AddKeyData(std::shared_ptr<KeyData> keyData);
    void RemoveKeyData(const std::string& key);
    void RemoveKeyData(int keyIdx);
    void RemoveAllKeyData();
    // Entries, less one when a lookup of "SDGKLK" finds it.
    int GetKeyCount(const BackendParams& backendParams);
    std::string GetFullKey(const std::string& key, const BackendParams& backendParams) const;

    // key:TYPE pairs joined by ';'.
    std::string Serialize() const;
    // Records every pair of the text, in one bracket.
    void Deserialize(const std::string& serialized, const BackendParams& backendParams);
    // Drops the entries whose full key the back-end lacks, in one bracket.
    void Validate(const BackendParams& backendParams);

private:
    SaveDataGroup* _group;
    std::vector<std::shared_ptr<KeyData>> _keyDataList;
    std::unordered_map<std::string, std::shared_ptr<KeyData>> _keyDataDict;
    DOnChanged _onChanged;
    JobCounter _keyListChanges;
};

}  // namespace ZarvikEngine::SaveData
