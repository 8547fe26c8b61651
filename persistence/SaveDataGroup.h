#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/JobCounter.h"
#include "persistence/DOnLoadSaveResult.h"
#include "persistence/ISaveDataBackend.h"
#include "persistence/SaveDataGroupBackendParams.h"
#include "platform/core/Delegate.h"
#include "platform/core/Event.h"
#include "platform/text/DateTime.h"

namespace ZarvikEngine::SaveData {

// A named set of typed keys on one back-end. The group keeps the list of its keys and their
// types in the back-end itself, under "SDGKLK", so that it can be reloaded, counted, deleted,
// copied and migrated without asking the back-end to enumerate keys.
//
// Groups do not separate their keys beyond the prefix: the global key "TEC_D" and key "D" of
// group "TEC" are the same stored key, and so are "a" + "b_c" and "a_b" + "c".
class SaveDataGroup {
public:
    enum class EValueType : std::int32_t {
        UNKNOWN = -1,
        NULL_ = 0,
        INT = 1,
        FLOAT = 2,
        STRING = 3,
        BOOL = 4,
        LONG = 5,
        ULONG = 6,
        DOUBLE = 7,
        DATE_TIME = 8,
    };
    // The enumerator's name ("NULL" for NULL_), or the number for a value outside the enum.
    static std::string EValueTypeName(EValueType type);
    static bool TryParseEValueType(std::string_view name, EValueType& type);

    // A type and the name written for it in key lists and copy texts.
    struct ValueTypeData {
        EValueType _valueType;
        std::string _serializedTypeId;
    };

    // One key of a group. Shared by a list and its copies, so a re-typing shows in both.
    struct KeyData {
        std::string _key;
        std::string _fullKey;  // the key in the back-end, fixed when the entry is made
        EValueType _valueType;
    };

    // Defined in SaveDataGroupBackendParams.h: the group holds it by value, so it is complete
    // before the group.
    using BackendParams = SaveDataGroupBackendParams;
    // Defined in SaveDataGroupKeyList.h.
    class KeyList;

    static const std::string S_LOG_TAG;
    static const std::string KEY_LIST_KEY;
    static constexpr char KEY_LIST_KEY_SEPARATOR = ';';
    static constexpr char KEY_LIST_TYPE_SEPARATOR = ':';
    // Every type but NULL_, in table order.
    static const std::vector<ValueTypeData>& s_valueTypeData();
    static const ValueTypeData* GetValueTypeData(EValueType valueType);
    static const ValueTypeData* GetValueTypeData(const std::optional<std::string>& serializedId);
    // False, with an error line, for a key holding ':' or ';', which the key-list text cannot
    // carry.
    static bool ValidateKey(const std::string& key);

    using DOnGroupEvent = platform::Delegate<void()>;
    using DOnSaveResult = platform::Delegate<void(bool)>;

    // Applies backendParams at once, or passes through the history first (oldest first).
    SaveDataGroup(std::string groupId, BackendParams backendParams,
                  const std::vector<BackendParams>* backendHistory = nullptr);
    ~SaveDataGroup();
    // Callbacks given out hold on to the group.
    SaveDataGroup(const SaveDataGroup&) = delete;
    SaveDataGroup& operator=(const SaveDataGroup&) = delete;

    const std::string& _pGroupId() const { return _groupId; }
    const BackendParams& _pBackendParams() const { return _backendParams; }
    std::shared_ptr<ISaveDataBackend> _pBackend() const { return _backendParams._pBackend(); }
    bool _pHasLoaded() const { return _hasLoaded; }
    bool _pIsLoading() const { return _isLoading; }
    bool _pIsSaving() const { return _isSaving; }
    bool _pIsMigrating() const { return _isMigrating; }
    const std::string& LOG_TAG() const { return _logTag; }
    // The group's own key list; replaced by every load.
    const KeyList& _pKeyList() const;

    bool HasKey(const std::string& key);

    bool GetBool(const std::string& key, bool defaultValue);
    int GetInt(const std::string& key, int defaultValue);
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
    std::uint64_t GetULong(const std::string& key, std::uint64_t defaultValue);
    float GetFloat(const std::string& key, float defaultValue);
    double GetDouble(const std::string& key, double defaultValue);
    std::optional<std::string> GetString(const std::string& key,
                                         const std::optional<std::string>& defaultValue);
    platform::DateTime GetDateTime(const std::string& key, const platform::DateTime& defaultValue);

    // A key holding ':' or ';' is written but left out of the key list; "SDGKLK" is refused.
    void SetBool(const std::string& key, bool value);
    void SetInt(const std::string& key, int value);
    void SetLong(const std::string& key, std::int64_t value);
    void SetULong(const std::string& key, std::uint64_t value);
    void SetFloat(const std::string& key, float value);
    void SetDouble(const std::string& key, double value);
    void SetString(const std::string& key, const std::optional<std::string>& value);
    void SetDateTime(const std::string& key, const platform::DateTime& value);

    void DeleteKey(const std::string& key);
    void DeleteAll();
    void CountKeys(int& countOut);

    void Save(DOnLoadSaveResult onResult = nullptr);
    // Reloads the key list; opens no load job and raises no loaded event.
    void Load(DOnLoadSaveResult onResult = nullptr);

    // Just before the back-end saves.
    platform::Event<>& _OnSave() { return _onSave; }
    platform::Event<bool>& _OnSaveResult() { return _onSaveResult; }
    // Every time all back-end switches have completed.
    platform::Event<>& _OnLoaded() { return _onLoaded; }
    // The next time all back-end switches have completed; cleared before it is called.
    platform::Event<>& _OnNextLoaded() { return _onNextLoaded; }

    // Back-end switches. SetBackend queues while a load runs or switches wait.
    void SetBackend(const BackendParams& backendParams);
    void SetBackendNow(const BackendParams& backendParams);
    void SetBackendLater(const BackendParams& backendParams);
    void SetBackendsLater(const std::vector<BackendParams>* backends);
    void CheckSetNextBackend();
    // Called by the facade after its default back-end changed.
    void OnDefaultBackendChanged();
    // Copies the listed keys over from another back-end, saves, and deletes from the old
    // back-end the keys that were copied. Waits for the old back-end to become accessible.
    void MigrateFrom(std::shared_ptr<KeyList> migrateFromKeyList,
                     const BackendParams& migrateFromBackendParams, DOnLoadSaveResult onResult);
    void BeginMigration() { _isMigrating = true; }
    void EndMigration(bool /*success*/) { _isMigrating = false; }

    // Copies, entry by entry, through one copy side.
    void CopyTo(std::shared_ptr<ISaveDataBackend> copyToBackend, bool isPrefixKeysInCopyToBackend);
    void CopyFrom(std::shared_ptr<ISaveDataBackend> copyFromBackend,
                  bool isPrefixKeysInCopyFromBackend);
    void CopyTo(std::shared_ptr<KeyList> copyToKeyList, const BackendParams& copyToBackendParams);
    void CopyFrom(std::shared_ptr<KeyList> copyFromKeyList,
                  const BackendParams& copyFromBackendParams);

    // The copy text: one "key|TYPE|value" line per key of the read side.
    std::string Serialize();
    void Deserialize(const std::string& serialized);
    std::optional<std::string> SerializeEntry(const std::string& key);
    static std::string SerializeEntry(const std::string& key, const ValueTypeData& valueTypeData,
                                      const std::string& valueStr);
    bool DeserializeEntry(const std::string& serialized);
    static bool DeserializeEntry(const std::string& serialized, std::optional<std::string>& keyOut,
                                 const ValueTypeData*& valueTypeDataOut,
                                 std::optional<std::string>& valueStrOut);
    std::optional<std::string> GetValue(const std::string& key, const ValueTypeData& valueTypeData);
    bool SetValue(const std::string& key, const std::string& valueStr,
                  const ValueTypeData& valueTypeData);
    void DeleteAllFromBackend(const KeyList& deleteFromKeyList,
                              const BackendParams& deleteFromBackendParams);

    // Placeholders of a server store: each only calls back.
    void UploadToServer(const std::string& tag, const platform::Delegate<void()>& onComplete);
    void SearchServer(const std::string& deviceID, const std::string& userID,
                      const std::string& tag, int resultsPerPage, int pageIdx,
                      const platform::Delegate<void()>& onResult);
    void DownloadFromServer(int saveDataId, const platform::Delegate<void()>& onComplete);

    std::string ToString() const { return "SaveDataGroup:" + _groupId; }

private:
    // ':' or ';', which the key-list text cannot carry.
    static bool HasSeparator(const std::string& key);

    struct Side {
        BackendParams params;
        std::shared_ptr<ISaveDataBackend> backend;
        std::shared_ptr<KeyList> list;
    };
    Side ReadSide() const;
    Side WriteSide() const;

    template <typename T, typename ReadFn>
    T Read(const std::string& key, T defaultValue, ReadFn read);
    template <typename WriteFn>
    void Write(std::string_view opening, const std::string& key, EValueType valueType,
               bool fromCaller, WriteFn write);
    void WriteKeyList(const std::string& text);

    void OnKeyListChanged();
    void InitKeyData();
    std::optional<std::string> TryReadKeyList(const std::shared_ptr<ISaveDataBackend>& backend);

    void OnSwitchLoadResult(bool success, const BackendParams& oldParams,
                            const std::shared_ptr<KeyList>& oldList,
                            const BackendParams& previousChoice);
    void CompleteSwitch();
    void Migrate(const std::shared_ptr<KeyList>& fromList, const BackendParams& fromParams,
                 const DOnLoadSaveResult& onResult);
    void FinishMigration(bool success, const DOnLoadSaveResult& onResult);
    // Copies every key of the read list to the write side, one line at a time; returns the
    // keys that were written.
    std::vector<std::string> CopyEntries();

    std::string _groupId;
    std::string _logTag;
    BackendParams _backendParams;
    std::deque<BackendParams> _backendParamsQueue;
    std::shared_ptr<KeyList> _keyList;
    JobCounter _loadJobs;
    BackendParams _copyFromBackendParams;
    BackendParams _copyToBackendParams;
    std::shared_ptr<KeyList> _copyFromKeyList;
    std::shared_ptr<KeyList> _copyToKeyList;
    bool _isLoading = false;
    bool _isSaving = false;
    platform::Event<> _onSave;
    platform::Event<bool> _onSaveResult;
    platform::Event<> _onLoaded;
    platform::Event<> _onNextLoaded;
    bool _hasLoaded = false;
    bool _isMigrating = false;
    // Cleared when the group goes, so late back-end callbacks find it gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace ZarvikEngine::SaveData
