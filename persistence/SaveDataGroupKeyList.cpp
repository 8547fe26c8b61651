/*
 * Keeps a group's key records in an ordered list and a map, and turns them to and from the key
 * list text. Lookups go to the map first and then to the back-end, from which an unlisted key can
 * be adopted, so even a lookup may change the list. Changes to the containers run between
 * BeginChange and EndChange, and bulk work wraps many of them in one outer bracket so that the
 * callback waits for the end.
 */
#include "persistence/SaveDataGroupKeyList.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "persistence/SimpleDataSerializer.h"
#include "platform/core/Debug.h"

namespace ZarvikEngine::SaveData {

namespace {

using platform::Debug;
using EValueType = SaveDataGroup::EValueType;

const SimpleDataSerializer& KeyListSerializer() {
    // Its calls return fresh text, so the nested rewrite of a first key list can use it too.
    static const SimpleDataSerializer s_keyListSerializer(u';', u':', std::string("null"));
    return s_keyListSerializer;
}

}  // namespace

SaveDataGroup::KeyList::KeyList(SaveDataGroup* group, DOnChanged onChanged)
    : KeyList(group, nullptr, std::move(onChanged)) {}

// _onChanged takes a copy because the counter, initialised after it, moves the delegate away.
SaveDataGroup::KeyList::KeyList(SaveDataGroup* group, const KeyList* copyList, DOnChanged onChanged)
    : _group(group), _onChanged(onChanged), _keyListChanges(std::move(onChanged)) {
    if (!copyList) return;
    // Only the pointers are copied: both lists share the records, so a type filled in through one
    // shows in the other.
    _keyDataList = copyList->_keyDataList;
    _keyDataDict = copyList->_keyDataDict;
}

std::shared_ptr<SaveDataGroup::KeyData> SaveDataGroup::KeyList::FindKeyData(
    const std::string& key, const BackendParams& backendParams) {
    if (auto it = _keyDataDict.find(key); it != _keyDataDict.end()) return it->second;
    const std::shared_ptr<ISaveDataBackend>& backend = backendParams._pBackend();
    // Without a back-end, only keys already in the map can be found.
    if (!backend) return nullptr;
    if (!backend->HasKey(GetFullKey(key, backendParams))) return nullptr;
    // Adoption: a key written by other means joins the list on first use. A key the list
    // text cannot carry is served without joining it.
    std::shared_ptr<KeyData> keyData = NewKeyData(key, EValueType::UNKNOWN, backendParams);
    // A key left out of the list gets a new UNKNOWN record at each lookup, so a type set on one is
    // not remembered by the next.
    if (!HasSeparator(key)) AddKeyData(keyData);
    return keyData;
}

// Has three outcomes for a found record: UNKNOWN takes the requested type in place, an equal type
// is returned as it is, and a different type is logged and replaced by a new record. A key found
// nowhere is created.
std::shared_ptr<SaveDataGroup::KeyData> SaveDataGroup::KeyList::EnsureKeyData(
    const std::string& key, EValueType valueType, const BackendParams& backendParams) {
    std::shared_ptr<KeyData> keyData = FindKeyData(key, backendParams);
    if (keyData) {
        if (keyData->_valueType == EValueType::UNKNOWN) {
            // Not a change of the list: the stored text keeps UNKNOWN until the next change.
            keyData->_valueType = valueType;
            return keyData;
        }
        if (keyData->_valueType == valueType) return keyData;
        Debug::LogError(_group->LOG_TAG() + "EnsureKeyData: Value type mismatch for key: " + key +
                        "(" + EValueTypeName(keyData->_valueType) +
                        " != " + EValueTypeName(valueType) + ")");
        // The old record must go first, or the list would hold the key twice and Serialize would
        // write both. Removal and creation are separate brackets, so without an outer one the
        // callback runs once between them, while the key is absent.
        RemoveKeyData(key);
    }
    return CreateKeyData(key, valueType, backendParams);
}

std::shared_ptr<SaveDataGroup::KeyData> SaveDataGroup::KeyList::CreateKeyData(
    const std::string& key, EValueType valueType, const BackendParams& backendParams) {
    std::shared_ptr<KeyData> keyData = NewKeyData(key, valueType, backendParams);
    AddKeyData(keyData);
    return keyData;
}

std::shared_ptr<SaveDataGroup::KeyData> SaveDataGroup::KeyList::NewKeyData(
    const std::string& key, EValueType valueType, const BackendParams& backendParams) const {
    return std::make_shared<KeyData>(KeyData{key, GetFullKey(key, backendParams), valueType});
}

void SaveDataGroup::KeyList::AddKeyData(std::shared_ptr<KeyData> keyData) {
    BeginChange();
    // The map takes its copy before the move below empties keyData. Adding a key again redirects
    // the map to the newer record but leaves the older one in the list.
    _keyDataDict[keyData->_key] = keyData;
    _keyDataList.push_back(std::move(keyData));
    EndChange();
}

void SaveDataGroup::KeyList::RemoveKeyData(const std::string& key) {
    auto it = _keyDataDict.find(key);
    if (it == _keyDataDict.end()) return;
    BeginChange();
    // This copy keeps the record alive after the map entry is erased, and the search below needs
    // its pointer, as it compares records and not keys.
    std::shared_ptr<KeyData> keyData = it->second;
    _keyDataDict.erase(it);
    auto pos = std::find(_keyDataList.begin(), _keyDataList.end(), keyData);
    if (pos != _keyDataList.end()) _keyDataList.erase(pos);
    EndChange();
}

void SaveDataGroup::KeyList::RemoveKeyData(int keyIdx) {
    if (keyIdx < 0 || keyIdx >= Count()) return;
    BeginChange();
    std::shared_ptr<KeyData> keyData = _keyDataList[static_cast<std::size_t>(keyIdx)];
    _keyDataList.erase(_keyDataList.begin() + keyIdx);
    // The map entry goes only if it refers to this very record. With "a" listed twice, the map
    // points to the later one, so removing the earlier index leaves the lookup intact.
    if (auto it = _keyDataDict.find(keyData->_key);
        it != _keyDataDict.end() && it->second == keyData)
        _keyDataDict.erase(it);
    EndChange();
}

void SaveDataGroup::KeyList::RemoveAllKeyData() {
    // An empty list opens no bracket, so clearing it again does not run the callback.
    if (_keyDataList.empty() && _keyDataDict.empty()) return;
    BeginChange();
    _keyDataList.clear();
    _keyDataDict.clear();
    EndChange();
}

int SaveDataGroup::KeyList::GetKeyCount(const BackendParams& backendParams) {
    int count = Count();
    if (FindKeyData(KEY_LIST_KEY, backendParams)) --count;
    return count;
}

// With prefixing on, group "g" and key "hp" give "g_hp"; otherwise the key is used unchanged.
std::string SaveDataGroup::KeyList::GetFullKey(const std::string& key,
                                               const BackendParams& backendParams) const {
    return backendParams._pIsPrefixKeys() ? _group->_pGroupId() + "_" + key : key;
}

std::string SaveDataGroup::KeyList::Serialize() const {
    // Taken by value: the text is built before any write that could change the list.
    const std::vector<std::shared_ptr<KeyData>> entries = _keyDataList;
    return KeyListSerializer().SerializePairs(
        static_cast<int>(entries.size()),
        [&entries](int i) -> std::optional<std::string> { return entries[i]->_key; },
        [this, &entries](int i) -> std::optional<std::string> {
            const EValueType type = entries[i]->_valueType;
            if (const ValueTypeData* data = GetValueTypeData(type)) return data->_serializedTypeId;
            Debug::LogError(_group->LOG_TAG() +
                            "SerializeKeyList: Failed to find value type data for value type: " +
                            EValueTypeName(type));
            return std::nullopt;  // written as the null text
        });
}

void SaveDataGroup::KeyList::Deserialize(const std::string& serialized,
                                         const BackendParams& backendParams) {
    // Existing entries are merged with the text, not cleared first. The outer bracket also matters
    // for adopted keys: each joins as UNKNOWN and gets its type just afterwards, so a callback run
    // at the inner EndChange would see the unfinished record.
    BeginChange();
    KeyListSerializer().DeserializePairs(
        serialized, nullptr,
        [this, &backendParams](int, const std::string& key,
                               const std::optional<std::string>& typeName) {
            // A pair with an unrecognised type is logged and skipped, and the pairs after it are
            // still read.
            if (const ValueTypeData* data = GetValueTypeData(typeName)) {
                EnsureKeyData(key, data->_valueType, backendParams);
            } else {
                Debug::LogError(_group->LOG_TAG() +
                                "DeserializeKeyList: Failed to find value type data for "
                                "deserialized value type: " +
                                typeName.value_or(""));
            }
        });
    EndChange();
}

void SaveDataGroup::KeyList::Validate(const BackendParams& backendParams) {
    const std::shared_ptr<ISaveDataBackend>& backend = backendParams._pBackend();
    // With no back-end there is nothing to check against, so every entry stays.
    if (!backend) return;
    BeginChange();
    // The index advances only past kept entries, since a removal slides the next one into its
    // place. For a, b, c with b missing, index 1 is removed, c moves to 1 and is checked next, and
    // Count() falls to 2.
    for (int i = 0; i < Count();) {
        if (backend->HasKey(
                GetFullKey(_keyDataList[static_cast<std::size_t>(i)]->_key, backendParams))) {
            ++i;
        } else {
            RemoveKeyData(i);
        }
    }
    EndChange();
}

}  // namespace ZarvikEngine::SaveData
