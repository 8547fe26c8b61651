/*
 * Keeps one group of typed key/value data on a replaceable back-end, next to a key list that
 * records which keys exist and with what type. The typed getters and setters funnel into Read and
 * Write, which pick the back-end and list to use: those of a running copy if set, else the group's
 * own. Copies and migration reuse that path by setting the copy fields for a while. A back-end
 * switch runs from SetBackendNow through Load, OnSwitchLoadResult and perhaps MigrateFrom to
 * CompleteSwitch, which starts the next queued one. Callbacks handed to a back-end carry the
 * shared _alive flag, since the group may be gone when they run.
 */
#include "persistence/SaveDataGroup.h"

#include <algorithm>
#include <atomic>
#include <unordered_set>
#include <utility>

#include "persistence/LocalStoreUtils.h"
#include "persistence/SaveDataBackendExtensions.h"
#include "persistence/SaveDataGroupKeyList.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"
#include "platform/text/InvariantText.h"

namespace ZarvikEngine::SaveData {

namespace {

using platform::Debug;
using platform::InvariantText;
using EValueType = SaveDataGroup::EValueType;

struct TypeName {
    EValueType type;
    const char* name;
};

// These names are also the type ids written into copy texts, through s_valueTypeData, so renaming
// one makes texts written earlier unreadable.
constexpr TypeName kTypeNames[] = {
    {EValueType::UNKNOWN, "UNKNOWN"}, {EValueType::NULL_, "NULL"},
    {EValueType::INT, "INT"},         {EValueType::FLOAT, "FLOAT"},
    {EValueType::STRING, "STRING"},   {EValueType::BOOL, "BOOL"},
    {EValueType::LONG, "LONG"},       {EValueType::ULONG, "ULONG"},
    {EValueType::DOUBLE, "DOUBLE"},   {EValueType::DATE_TIME, "DATE_TIME"},
};

// The lines of a copy text; LF, CR, CRLF and LFCR each end a line, and a break at the very
// end opens no further line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    // The views point into the caller's text, which has to outlive them. "a\r\nb\n" gives "a" and
    // "b"; "a\n\nb" gives "a", an empty line and "b".
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\n' && c != '\r') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        // Only the opposite break character pairs up with this one. Two equal ones in a row
        // therefore stay two breaks with an empty line between them, while CRLF is stepped over as
        // one.
        const char other = c == '\n' ? '\r' : '\n';
        i += (i + 1 < text.size() && text[i + 1] == other) ? 2 : 1;
        start = i;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// A back-end object's default text: its full type name.
std::string DefaultText(const ISaveDataBackend& backend) {
    // typeid on a reference to a polymorphic object looks at the object itself, so the log names
    // the concrete back-end class and not the interface.
    return platform::TypeRegistry::CppName(typeid(backend));
}

}  // namespace

// ---- Value types ----

std::string SaveDataGroup::EValueTypeName(EValueType type) {
    for (const TypeName& entry : kTypeNames)
        if (entry.type == type) return entry.name;
    // A value outside the table comes out as its number, so a log line still shows what was met.
    return std::to_string(static_cast<std::int32_t>(type));
}

bool SaveDataGroup::TryParseEValueType(std::string_view name, EValueType& type) {
    // The match is exact and case-sensitive: "INT" is found, "int" is not. A failed search
    // overwrites the caller's type with UNKNOWN instead of leaving it as it was.
    for (const TypeName& entry : kTypeNames) {
        if (name == entry.name) {
            type = entry.type;
            return true;
        }
    }
    type = EValueType::UNKNOWN;
    return false;
}

const std::string SaveDataGroup::S_LOG_TAG = "[SaveDataGroup] ";
// The group stores its own key list under this key, so Write refuses it to callers. With another
// value here, lists already stored would no longer be found.
const std::string SaveDataGroup::KEY_LIST_KEY = "SDGKLK";

const std::vector<SaveDataGroup::ValueTypeData>& SaveDataGroup::s_valueTypeData() {
    // Built once, on first use, and constant from then on, so the pointers that GetValueTypeData
    // hands out stay valid. NULL_ has no row and is refused at the lookup; UNKNOWN has one, so it
    // passes the lookup and is refused later by GetValue or SetValue.
    static const std::vector<ValueTypeData> table = [] {
        std::vector<ValueTypeData> t;
        for (EValueType type : {EValueType::UNKNOWN, EValueType::INT, EValueType::FLOAT,
                                EValueType::STRING, EValueType::BOOL, EValueType::LONG,
                                EValueType::ULONG, EValueType::DOUBLE, EValueType::DATE_TIME})
            t.push_back({type, EValueTypeName(type)});
        return t;
    }();
    return table;
}

const SaveDataGroup::ValueTypeData* SaveDataGroup::GetValueTypeData(EValueType valueType) {
    for (const ValueTypeData& data : s_valueTypeData())
        if (data._valueType == valueType) return &data;
    return nullptr;
}

const SaveDataGroup::ValueTypeData* SaveDataGroup::GetValueTypeData(
    const std::optional<std::string>& serializedId) {
    // An absent id is simply not found. Callers need to check for nullptr in both overloads.
    if (!serializedId) return nullptr;
    for (const ValueTypeData& data : s_valueTypeData())
        if (data._serializedTypeId == *serializedId) return &data;
    return nullptr;
}

bool SaveDataGroup::HasSeparator(const std::string& key) {
    return key.find(KEY_LIST_KEY_SEPARATOR) != std::string::npos ||
           key.find(KEY_LIST_TYPE_SEPARATOR) != std::string::npos;
}

// Logs and answers false, leaving the consequence to the caller. Write asks HasSeparator directly
// instead, because it still stores such a key.
bool SaveDataGroup::ValidateKey(const std::string& key) {
    if (!HasSeparator(key)) return true;
    Debug::LogError("Invalid save data key: " + key);
    return false;
}

// ---- Group: construction ----

SaveDataGroup::SaveDataGroup(std::string groupId, BackendParams backendParams,
                             const std::vector<BackendParams>* backendHistory)
    : _groupId(std::move(groupId)),
      _logTag("[SaveDataGroup(" + _groupId + ")] "),
      _keyList(std::make_shared<KeyList>(
          this, KeyList::DOnChanged(this, &SaveDataGroup::OnKeyListChanged))),
      _loadJobs(JobCounter::DCallback([this] { _hasLoaded = false; }),
                JobCounter::DCallback([this] {
                    // Set ahead of both events, so a handler that asks for the loaded state
                    // already sees it.
                    _hasLoaded = true;
                    // A one-shot may let go of the group (a slot deleted once its list is back).
                    const std::shared_ptr<bool> alive = _alive;
                    _onNextLoaded.InvokeOnce();
                    // The local copy of the pointer keeps the flag itself in existence, so it can
                    // be read even when a one-shot handler has just destroyed the group.
                    if (*alive) _onLoaded.Invoke();
                })) {
    // With a history the older choices are queued in the given order and the current one last, so
    // data can travel forward step by step. For history {A, B} and choice C, A loads first, B
    // takes over A's keys if it has none of its own, then C does the same with B.
    if (!backendHistory || backendHistory->empty()) {
        SetBackendNow(backendParams);
        return;
    }
    SetBackendsLater(backendHistory);
    SetBackendLater(backendParams);
    // The two calls above only queue, so the chain has to be started by hand. From here each
    // finished switch starts the next.
    CheckSetNextBackend();
}

// Copies of this flag sit in callbacks that back-ends may still hold. Clearing it tells them that
// the captured this no longer points to a group.
SaveDataGroup::~SaveDataGroup() {
    *_alive = false;
}

// InitKeyData replaces the list object on each successful load, so this reference is not to be
// kept across a load or a back-end switch.
const SaveDataGroup::KeyList& SaveDataGroup::_pKeyList() const {
    return *_keyList;
}

// ---- Group: sides and typed access ----

SaveDataGroup::Side SaveDataGroup::ReadSide() const {
    // Back-end and list are overridden independently. A migration sets both, while CopyFrom with a
    // bare back-end sets only the back-end, so the group's own list then says which keys to read
    // there.
    Side side;
    std::shared_ptr<ISaveDataBackend> copyBackend = _copyFromBackendParams._pBackend();
    // The parameters are chosen before the next line, which moves copyBackend away and leaves it
    // empty.
    side.params = copyBackend ? _copyFromBackendParams : _backendParams;
    side.backend = copyBackend ? std::move(copyBackend) : _backendParams._pBackend();
    side.list = _copyFromKeyList ? _copyFromKeyList : _keyList;
    return side;
}

SaveDataGroup::Side SaveDataGroup::WriteSide() const {
    // The mirror of ReadSide on separate fields. That separation lets a copy read from one
    // back-end and write to another in the same step: while copying from elsewhere, this still
    // yields the group's own back-end.
    Side side;
    std::shared_ptr<ISaveDataBackend> copyBackend = _copyToBackendParams._pBackend();
    side.params = copyBackend ? _copyToBackendParams : _backendParams;
    side.backend = copyBackend ? std::move(copyBackend) : _backendParams._pBackend();
    side.list = _copyToKeyList ? _copyToKeyList : _keyList;
    return side;
}

// The default comes back when there is no back-end or the key can't be found. The full key is
// built with the chosen side's parameters, because the same key may be prefixed in one back-end
// and bare in another. The Side holds shared pointers, so back-end and list outlive the call even
// if the group's fields are replaced meanwhile.
template <typename T, typename ReadFn>
T SaveDataGroup::Read(const std::string& key, T defaultValue, ReadFn read) {
    Side side = ReadSide();
    if (!side.backend) return defaultValue;
    std::shared_ptr<KeyData> keyData = side.list->FindKeyData(key, side.params);
    if (!keyData) return defaultValue;
    return read(*side.backend, side.list->GetFullKey(keyData->_key, side.params), defaultValue);
}

// The opening serves only the log text. The fromCaller flag separates the public setters from the
// group's internal writes (WriteKeyList and SetValue), which may touch the reserved list key.
template <typename WriteFn>
void SaveDataGroup::Write(std::string_view opening, const std::string& key, EValueType valueType,
                          bool fromCaller, WriteFn write) {
    Side side = WriteSide();
    if (!side.backend) {
        // For group "slots" and a SetInt of "coins" this reads "[SaveDataGroup(slots)] SetInt(
        // coins ): No backend".
        Debug::LogError(_logTag + std::string(opening) + key + " ): No backend");
        return;
    }
    if (fromCaller && key == KEY_LIST_KEY) {
        // The group's own list lives there.
        Debug::LogError(_logTag + "Invalid save data key: " + key);
        return;
    }
    std::shared_ptr<KeyData> keyData;
    if (HasSeparator(key)) {
        // Written, so it reads back by adoption, but kept out of the list text it would break.
        Debug::LogError(_logTag + "Invalid save data key: " + key);
        keyData = side.list->NewKeyData(key, valueType, side.params);
    } else {
        // The key is recorded before its value is written. A new key changes the list, which can
        // run OnKeyListChanged and with it a nested Write of the list text, so this value may
        // reach the back-end after the list that names it.
        keyData = side.list->EnsureKeyData(key, valueType, side.params);
    }
    write(*side.backend, side.list->GetFullKey(keyData->_key, side.params));
}

bool SaveDataGroup::HasKey(const std::string& key) {
    // Asks the group's own list and back-end and not ReadSide, so a running copy does not alter
    // the answer. The local pointer keeps the list alive during the search.
    std::shared_ptr<KeyList> list = _keyList;
    return list->FindKeyData(key, _backendParams) != nullptr;
}

// The typed getters differ only in the back-end call they hand to Read. The recorded type is not
// compared with the requested one, so reading a key as another type gives whatever the back-end
// makes of it.
bool SaveDataGroup::GetBool(const std::string& key, bool defaultValue) {
    return Read(key, defaultValue,
                [](ISaveDataBackend& b, const std::string& k, bool d) { return b.GetBool(k, d); });
}

int SaveDataGroup::GetInt(const std::string& key, int defaultValue) {
    return Read(key, defaultValue,
                [](ISaveDataBackend& b, const std::string& k, int d) { return b.GetInt(k, d); });
}

std::int64_t SaveDataGroup::GetLong(const std::string& key, std::int64_t defaultValue) {
    return Read(key, defaultValue, [](ISaveDataBackend& b, const std::string& k, std::int64_t d) {
        return b.GetLong(k, d);
    });
}

std::uint64_t SaveDataGroup::GetULong(const std::string& key, std::uint64_t defaultValue) {
    return Read(key, defaultValue, [](ISaveDataBackend& b, const std::string& k, std::uint64_t d) {
        return b.GetULong(k, d);
    });
}

float SaveDataGroup::GetFloat(const std::string& key, float defaultValue) {
    return Read(key, defaultValue, [](ISaveDataBackend& b, const std::string& k, float d) {
        return b.GetFloat(k, d);
    });
}

double SaveDataGroup::GetDouble(const std::string& key, double defaultValue) {
    return Read(key, defaultValue, [](ISaveDataBackend& b, const std::string& k, double d) {
        return b.GetDouble(k, d);
    });
}

std::optional<std::string> SaveDataGroup::GetString(
    const std::string& key, const std::optional<std::string>& defaultValue) {
    // With std::nullopt as the default, a missing key can be told apart from a stored empty text.
    // GetValue depends on that to leave out a string it could not read.
    return Read(key, defaultValue,
                [](ISaveDataBackend& b, const std::string& k, const std::optional<std::string>& d) {
                    return b.GetString(k, d);
                });
}

platform::DateTime SaveDataGroup::GetDateTime(const std::string& key,
                                              const platform::DateTime& defaultValue) {
    return Read(key, defaultValue,
                [](ISaveDataBackend& b, const std::string& k, const platform::DateTime& d) {
                    // Date-times take the helper in both directions; SetDateTime and SetValue
                    // write through its counterpart, so the two have to agree on the stored form.
                    return SaveDataBackendExtensions::GetDateTime(b, k, d);
                });
}

// The typed setters all pass true for fromCaller, so the reserved list key is refused whichever
// type is used. The type given here is what the key list records and what a later copy goes by.
void SaveDataGroup::SetBool(const std::string& key, bool value) {
    Write("SetBool( ", key, EValueType::BOOL, true,
          [value](ISaveDataBackend& b, const std::string& k) { b.SetBool(k, value); });
}

void SaveDataGroup::SetInt(const std::string& key, int value) {
    Write("SetInt( ", key, EValueType::INT, true,
          [value](ISaveDataBackend& b, const std::string& k) { b.SetInt(k, value); });
}

void SaveDataGroup::SetLong(const std::string& key, std::int64_t value) {
    Write("SetLong( ", key, EValueType::LONG, true,
          [value](ISaveDataBackend& b, const std::string& k) { b.SetLong(k, value); });
}

void SaveDataGroup::SetULong(const std::string& key, std::uint64_t value) {
    Write("SetULong( ", key, EValueType::ULONG, true,
          [value](ISaveDataBackend& b, const std::string& k) { b.SetULong(k, value); });
}

void SaveDataGroup::SetFloat(const std::string& key, float value) {
    Write("SetFloat( ", key, EValueType::FLOAT, true,
          [value](ISaveDataBackend& b, const std::string& k) { b.SetFloat(k, value); });
}

void SaveDataGroup::SetDouble(const std::string& key, double value) {
    Write("SetDouble( ", key, EValueType::DOUBLE, true,
          [value](ISaveDataBackend& b, const std::string& k) { b.SetDouble(k, value); });
}

void SaveDataGroup::SetString(const std::string& key, const std::optional<std::string>& value) {
    // Capturing by reference is enough, as Write runs the function before it returns. An empty
    // optional goes to the back-end as it is, and the key is recorded all the same.
    Write("SetString( ", key, EValueType::STRING, true,
          [&value](ISaveDataBackend& b, const std::string& k) { b.SetString(k, value); });
}

void SaveDataGroup::SetDateTime(const std::string& key, const platform::DateTime& value) {
    Write("SetDateTime( ", key, EValueType::DATE_TIME, true,
          [&value](ISaveDataBackend& b, const std::string& k) {
              SaveDataBackendExtensions::SetDateTime(b, k, value);
          });
}

void SaveDataGroup::WriteKeyList(const std::string& text) {
    // Passing false gets the reserved key past the check in Write. As the target comes from
    // WriteSide, a list rewritten during a copy-to goes to the copy's back-end.
    Write("SetString( ", KEY_LIST_KEY, EValueType::STRING, false,
          [&text](ISaveDataBackend& b, const std::string& k) { b.SetString(k, text); });
}

void SaveDataGroup::DeleteKey(const std::string& key) {
    // Works on the group's own back-end and list, even while a copy redirects reads and writes.
    // Without a back-end, or for a key that isn't found, nothing happens and nothing is logged.
    std::shared_ptr<ISaveDataBackend> backend = _backendParams._pBackend();
    if (!backend) return;
    std::shared_ptr<KeyList> list = _keyList;
    std::shared_ptr<KeyData> keyData = list->FindKeyData(key, _backendParams);
    if (!keyData) return;
    // The back-end loses the value first; the list is changed afterwards, and that change can
    // store the shortened list.
    backend->DeleteKey(keyData->_fullKey);
    list->RemoveKeyData(key);
}

void SaveDataGroup::DeleteAll() {
    std::shared_ptr<KeyList> list = _keyList;
    // Without a back-end the list is still emptied. Once the list has been stored, its own key is
    // one of the entries, so the stored list text is deleted along with the values. The list is
    // cleared only after the loop, which would otherwise have nothing left to walk.
    if (std::shared_ptr<ISaveDataBackend> backend = _backendParams._pBackend()) {
        for (const std::shared_ptr<KeyData>& keyData : list->Entries())
            backend->DeleteKey(list->GetFullKey(keyData->_key, _backendParams));
    }
    // The emptied list serializes to nothing, so no list is written back.
    list->RemoveAllKeyData();
}

void SaveDataGroup::CountKeys(int& countOut) {
    std::shared_ptr<KeyList> list = _keyList;
    countOut = list->GetKeyCount(_backendParams);
}

// ---- Group: key list persistence ----

void SaveDataGroup::OnKeyListChanged() {
    const std::string text = _keyList->Serialize();
    // An empty list leaves the stored text alone; removing that text is up to the deletion of its
    // key, as in DeleteAll.
    if (text.empty()) return;
    // The first time this records "SDGKLK" itself, which is a change of its own: the nested
    // call writes the longer list, then this write stores the text made before it.
    WriteKeyList(text);
}

std::optional<std::string> SaveDataGroup::TryReadKeyList(
    const std::shared_ptr<ISaveDataBackend>& backend) {
    // Asks the back-end directly, because Read would look the key up in the list first, and
    // InitKeyData has just replaced that with a new one. A missing text and an empty one both
    // count as no list.
    std::optional<std::string> text =
        backend->GetString(_keyList->GetFullKey(KEY_LIST_KEY, _backendParams), std::nullopt);
    if (!text || text->empty()) return std::nullopt;
    return text;
}

void SaveDataGroup::InitKeyData() {
    // Starts from a new list object, so whoever still holds the former one keeps it unchanged.
    // Without a back-end or a stored text the group ends up with this empty list.
    _keyList = std::make_shared<KeyList>(
        this, KeyList::DOnChanged(this, &SaveDataGroup::OnKeyListChanged));
    std::shared_ptr<ISaveDataBackend> backend = _backendParams._pBackend();
    if (!backend) return;
    std::optional<std::string> text = TryReadKeyList(backend);
    if (!text) return;
    std::shared_ptr<KeyList> list = _keyList;
    // The bracket holds back the rewrite while entries come in one by one. Without it a half-read
    // list could overwrite the stored text it is being read from.
    list->BeginChange();
    list->Deserialize(*text, _backendParams);
    list->Validate(_backendParams);
    // Closing rewrites the cleaned list (nothing for an empty one).
    list->EndChange();
}

// ---- Group: load and save ----

void SaveDataGroup::Save(DOnLoadSaveResult onResult) {
    std::shared_ptr<ISaveDataBackend> backend = _backendParams._pBackend();
    // Having nowhere to save counts as a failure, unlike in Load, and is answered at once. The
    // save event is not raised in this case.
    if (!backend) {
        _isSaving = false;
        if (onResult) onResult(false);
        _onSaveResult.Invoke(false);
        return;
    }
    // Raised before the back-end is asked, so values that handlers set here are part of this save.
    _onSave.Invoke();
    _isSaving = true;
    std::shared_ptr<bool> alive = _alive;
    // The answer may come during this call or much later. The lambda therefore carries its own
    // copy of the flag and checks it before touching any member.
    backend->Save(DOnLoadSaveResult([this, alive, onResult](bool success) {
        if (!*alive) {
            // Deleted while its back-end saved: the caller (a facade save gathering every
            // group) still waits for this answer.
            if (onResult) onResult(success);
            return;
        }
        // Cleared before the caller's callback, so that a new save started in there is not marked
        // as finished by this one.
        _isSaving = false;
        if (onResult) onResult(success);
        // The callback may have destroyed the group, so the flag is checked again before the event
        // is raised.
        if (*alive) _onSaveResult.Invoke(success);
    }));
}

void SaveDataGroup::Load(DOnLoadSaveResult onResult) {
    std::shared_ptr<ISaveDataBackend> backend = _backendParams._pBackend();
    // No back-end counts as a successful load of nothing: the list is emptied and the caller gets
    // true. A group can thus be switched to no back-end without an error.
    if (!backend) {
        _isLoading = false;
        InitKeyData();
        if (onResult) onResult(true);
        return;
    }
    _isLoading = true;
    std::shared_ptr<bool> alive = _alive;
    backend->Load(DOnLoadSaveResult([this, alive, onResult](bool success) {
        if (!*alive) {
            if (onResult) onResult(success);  // as for a save: the caller still waits
            return;
        }
        // Has to be cleared before onResult runs. During a switch the callback leads to
        // CheckSetNextBackend, which starts nothing while _isLoading is set, and the queue would
        // stay where it is.
        _isLoading = false;
        if (success) {
            // The new list has to be in place before the caller hears of the success, since
            // OnSwitchLoadResult counts its keys to decide on a migration.
            InitKeyData();
            if (onResult) onResult(true);
            return;
        }
        Debug::LogError(_logTag + "Load.OnResult: " + InvariantText::ToString(success));
        if (onResult) onResult(false);
    }));
}

// ---- Group: back-end switches ----

void SaveDataGroup::SetBackend(const BackendParams& backendParams) {
    // A waiting queue defers the request even if nothing is loading right now. Otherwise it would
    // overtake the earlier ones, and the group would end on an older choice than the latest.
    if (_isLoading || !_backendParamsQueue.empty()) {
        SetBackendLater(backendParams);
    } else {
        SetBackendNow(backendParams);
    }
}

void SaveDataGroup::SetBackendNow(const BackendParams& backendParams) {
    // The same choice is no switch: no job is opened, nothing is loaded and no loaded event
    // follows.
    if (BackendParams::Equals(_backendParams, backendParams)) return;
    // This job is closed by CompleteSwitch, which each outcome in OnSwitchLoadResult has to reach;
    // a path without it would leave the group never loaded.
    _loadJobs.BeginJob();
    BackendParams oldParams;
    std::shared_ptr<KeyList> oldList;
    if (std::shared_ptr<ISaveDataBackend> oldBackend = _backendParams._pBackend()) {
        // Names the back-end object itself even if the old choice followed the default, because
        // that choice would lead to another object as soon as the default changes. The list is
        // duplicated since the Load below replaces _keyList.
        oldParams = BackendParams::NonDefaultBackend(oldBackend, _backendParams._pIsPrefixKeys());
        oldList = std::make_shared<KeyList>(this, _keyList.get(), nullptr);
    }
    // Kept beside oldParams for the way back: after a failed load the group returns to its choice
    // in the original form, following the default if it did before.
    const BackendParams previousChoice = _backendParams;
    // Load takes its back-end from this field, so the new choice has to be in force first.
    _backendParams = backendParams;
    std::shared_ptr<bool> alive = _alive;
    Load(DOnLoadSaveResult([this, alive, oldParams, oldList, previousChoice](bool success) {
        if (!*alive) return;
        OnSwitchLoadResult(success, oldParams, oldList, previousChoice);
    }));
}

void SaveDataGroup::OnSwitchLoadResult(bool success, const BackendParams& oldParams,
                                       const std::shared_ptr<KeyList>& oldList,
                                       const BackendParams& previousChoice) {
    if (!success) {
        Debug::LogError(_logTag + "SetBackend.OnLoadResult: " + InvariantText::ToString(success));
        // The failed load kept the old key list; with the old choice the data stays reachable.
        _backendParams = previousChoice;
        CompleteSwitch();
        return;
    }
    int count = 0;
    CountKeys(count);
    // Data moves only into an empty back-end, so existing data is not overwritten. With 12 keys in
    // the old and 0 in the new one they are migrated; with 12 and 3 the group shows the 3 and the
    // old back-end keeps its 12. A switch to no back-end moves nothing.
    const bool migrate = _backendParams._pBackend() && count == 0 && oldParams._pBackend() &&
                         oldList && oldList->GetKeyCount(oldParams) >= 1;
    if (!migrate) {
        CompleteSwitch();
        return;
    }
    std::shared_ptr<bool> alive = _alive;
    // The switch stays open until the migration has answered, so the group does not report itself
    // loaded while its values are still on the way.
    MigrateFrom(oldList, oldParams, DOnLoadSaveResult([this, alive](bool migrated) {
                    if (!*alive) return;
                    if (!migrated)
                        Debug::LogError(_logTag + "SetBackend.OnMigrateResult: " +
                                        InvariantText::ToString(migrated));
                    // A failed migration keeps the new choice: the old back-end still holds
                    // every key, as deletion only follows a successful save.
                    CompleteSwitch();
                }));
}

void SaveDataGroup::CompleteSwitch() {
    // The next switch begins before this one lets go of its job, so a chain keeps
    // _pHasLoaded false until its end.
    CheckSetNextBackend();
    // With one more request waiting and a back-end that answers later, the count goes from 2 (this
    // switch and the queued request) to 3 when the next switch opens its job, to 2 when the queued
    // request's job ends, and to 1 here. The end of that next switch brings it to 0.
    _loadJobs.EndJob();
}

void SaveDataGroup::SetBackendLater(const BackendParams& backendParams) {
    // Compared with the last request: the group has to end on the latest one.
    if (!_backendParamsQueue.empty() &&
        BackendParams::Equals(_backendParamsQueue.back(), backendParams))
        return;
    // A request holds a job from the moment it is queued, so the group does not count as loaded
    // while one is waiting. With A and B queued, another B is dropped but another A is added.
    _loadJobs.BeginJob();
    _backendParamsQueue.push_back(backendParams);
}

void SaveDataGroup::SetBackendsLater(const std::vector<BackendParams>* backends) {
    if (!backends) return;
    for (const BackendParams& params : *backends) SetBackendLater(params);
}

void SaveDataGroup::CheckSetNextBackend() {
    const std::shared_ptr<bool> alive = _alive;
    while (!_isLoading && !_backendParamsQueue.empty()) {
        // Copied out first, because pop_front destroys the element.
        BackendParams next = _backendParamsQueue.front();
        _backendParamsQueue.pop_front();
        if (!BackendParams::Equals(_backendParams, next)) {
            SetBackendNow(next);
            // Ends the job of the queued request only now, after SetBackendNow has opened one for
            // the switch itself, so the count does not touch zero between them. The loop stops
            // here because CompleteSwitch comes back for the rest.
            _loadJobs.EndJob();
            return;
        }
        // Already in force, so it starts no switch that would apply the ones behind it.
        _loadJobs.EndJob();
        // Ending the last job raises the loaded events, and a handler may destroy the group. The
        // loop condition would then read members that are gone.
        if (!*alive) return;
    }
}

void SaveDataGroup::OnDefaultBackendChanged() {
    // A group with a back-end of its own is not affected by a new default.
    if (!_backendParams._pUseDefaultBackend()) return;
    // Pinned to the old default, which it resolved last, then moved to the new one.
    _backendParams.SetToNonDefaultBackend();
    // Without the pinning, the old and the new choice would both say "default", and SetBackendNow
    // could take them for equal and move nothing. The prefix setting is carried over unchanged.
    SetBackend(BackendParams::DefaultBackend(_backendParams._pIsPrefixKeys()));
}

// ---- Group: migration ----

void SaveDataGroup::MigrateFrom(std::shared_ptr<KeyList> migrateFromKeyList,
                                const BackendParams& migrateFromBackendParams,
                                DOnLoadSaveResult onResult) {
    // One migration at a time, as there is a single set of copy-from fields. The refused caller
    // still gets its answer, so a switch waiting for it can complete.
    if (_isMigrating) {
        Debug::LogError(_logTag + "MigrateFrom: Already migrating");
        if (onResult) onResult(false);
        return;
    }
    // Begun before the checks, so that each path out of here can end it through FinishMigration.
    BeginMigration();
    std::shared_ptr<ISaveDataBackend> backend = migrateFromBackendParams._pBackend();
    if (!backend || !migrateFromKeyList) {
        FinishMigration(false, onResult);
        return;
    }
    if (backend->_pIsAccessible()) {
        Migrate(migrateFromKeyList, migrateFromBackendParams, onResult);
        return;
    }
    // Wait for the old back-end. The check holds it weakly (it lives in that back-end's own
    // event) and takes itself off once it has run.
    static std::atomic<std::uintptr_t> s_nextCheckKey{1};
    // Gives each wait an identity of its own, so that taking one check off the event does not
    // remove another one of the same group.
    const std::uintptr_t checkKey = s_nextCheckKey.fetch_add(1);
    std::weak_ptr<ISaveDataBackend> waitedOn = backend;
    // Only these two settings are captured and not the whole parameters, which could hold the
    // back-end strongly and undo the weak reference above.
    const bool followsDefault = migrateFromBackendParams._pUseDefaultBackend();
    const bool isPrefixKeys = migrateFromBackendParams._pIsPrefixKeys();
    std::shared_ptr<bool> alive = _alive;
    backend->Add_pOnAccessibleStateChanged(ISaveDataBackend::DOnAccessibleStateChanged::Keyed(
        this, checkKey,
        [this, alive, checkKey, waitedOn, followsDefault, isPrefixKeys, migrateFromKeyList,
         onResult] {
            std::shared_ptr<ISaveDataBackend> subscribedTo = waitedOn.lock();
            if (!subscribedTo) return;
            // Rebuilt when the event fires. If the old choice followed the default, this means the
            // default of that moment, which can be another object than the one subscribed to.
            const BackendParams params =
                followsDefault ? BackendParams::DefaultBackend(isPrefixKeys)
                               : BackendParams::NonDefaultBackend(subscribedTo, isPrefixKeys);
            // While the group lives, a back-end that is still not accessible leaves the check
            // subscribed for the next change. If the group is gone there is nothing to wait for,
            // so the check goes straight on to removing itself.
            if (*alive) {
                const std::shared_ptr<ISaveDataBackend>& resolved = params._pBackend();
                if (!resolved || !resolved->_pIsAccessible()) return;
            }
            // The delegate is matched by owner and key, so an empty function will do. Removing it
            // before Migrate keeps a further state change from starting the same migration twice.
            subscribedTo->Remove_pOnAccessibleStateChanged(
                ISaveDataBackend::DOnAccessibleStateChanged::Keyed(this, checkKey, [] {}));
            if (*alive) Migrate(migrateFromKeyList, params, onResult);
        }));
}

void SaveDataGroup::Migrate(const std::shared_ptr<KeyList>& fromList,
                            const BackendParams& fromParams, const DOnLoadSaveResult& onResult) {
    // A copy-from in progress refuses this one with its message; nothing is copied then.
    const bool refused = static_cast<bool>(_copyFromBackendParams._pBackend());
    std::vector<std::string> copied;
    if (refused) {
        CopyFrom(fromList, fromParams);
    } else {
        // From here SerializeEntry reads the old back-end through ReadSide, while the writes go to
        // the group's current one. Both fields are reset right after the copy, or later reads of
        // the group would still go to the old back-end.
        _copyFromBackendParams = fromParams;
        _copyFromKeyList = fromList;
        copied = CopyEntries();
        _copyFromBackendParams = BackendParams::NULL_;
        _copyFromKeyList = nullptr;
    }
    std::shared_ptr<bool> alive = _alive;
    // The new back-end has to confirm its save before anything is deleted from the old one. If it
    // fails, the old data is untouched and the migration reports false.
    Save(DOnLoadSaveResult([this, alive, fromList, fromParams, copied, onResult](bool saved) {
        if (!*alive) return;
        if (!saved) {
            FinishMigration(false, onResult);
            return;
        }
        // Only what was copied leaves the old back-end; the rest stays there with a line.
        const std::unordered_set<std::string> wasCopied(copied.begin(), copied.end());
        // A temporary list of what may be deleted. If a and c were copied and b was not, it holds
        // a and c, and b is logged and stays where it was.
        KeyList deleted(this, nullptr, nullptr);
        for (const std::shared_ptr<KeyData>& keyData : fromList->Entries()) {
            if (wasCopied.count(keyData->_key) != 0) {
                deleted.AddKeyData(keyData);
            } else {
                Debug::LogError(_logTag + "MigrateFrom: Key not copied, kept in the old backend: " +
                                keyData->_key);
            }
        }
        DeleteAllFromBackend(deleted, fromParams);
        std::shared_ptr<ISaveDataBackend> oldBackend = fromParams._pBackend();
        if (!oldBackend) {
            FinishMigration(false, onResult);
            return;
        }
        // The deletions need a save of the old back-end as well, and its result becomes that of
        // the migration. A false here can therefore mean that the values did arrive and only the
        // clean-up was not stored.
        oldBackend->Save(DOnLoadSaveResult([this, alive, onResult](bool oldSaved) {
            if (!*alive) return;
            FinishMigration(oldSaved, onResult);
        }));
    }));
}

void SaveDataGroup::FinishMigration(bool success, const DOnLoadSaveResult& onResult) {
    // Ended before the callback, which may start the next queued switch and with it another
    // migration; MigrateFrom would refuse that one while this one still counted as running.
    EndMigration(success);
    if (onResult) onResult(success);
}

void SaveDataGroup::DeleteAllFromBackend(const KeyList& deleteFromKeyList,
                                         const BackendParams& deleteFromBackendParams) {
    // Touches only the back-end's values: the given list keeps its entries, and saving the
    // back-end is left to the caller.
    std::shared_ptr<ISaveDataBackend> backend = deleteFromBackendParams._pBackend();
    if (!backend) return;
    for (const std::shared_ptr<KeyData>& keyData : deleteFromKeyList.Entries())
        backend->DeleteKey(deleteFromKeyList.GetFullKey(keyData->_key, deleteFromBackendParams));
}

// ---- Group: copies ----

std::vector<std::string> SaveDataGroup::CopyEntries() {
    // One line at a time, so a value holding a line break travels whole.
    const std::shared_ptr<KeyList> readList = _copyFromKeyList ? _copyFromKeyList : _keyList;
    const std::shared_ptr<KeyList> writeList = _copyToKeyList ? _copyToKeyList : _keyList;
    // A copy of the entries, because source and target list can be the same object and writing may
    // change it during the loop.
    const std::vector<std::shared_ptr<KeyData>> entries = readList->Entries();
    std::vector<std::string> copied;
    // Gathers the list changes of the whole copy into one rewrite at EndChange, instead of one for
    // each new key.
    writeList->BeginChange();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& key = entries[i]->_key;
        // Each value goes through its text form and back, so the copy uses the normal getters and
        // setters and follows the sides they pick. An entry that fails is logged and skipped
        // without stopping the others, and is missing from the returned keys.
        std::optional<std::string> line = SerializeEntry(key);
        if (!line || line->empty()) {
            Debug::LogError(_logTag + "Serialize: Failed to serialize entry: " + std::to_string(i) +
                            ": " + key);
            continue;
        }
        if (DeserializeEntry(*line)) {
            copied.push_back(key);
        } else {
            Debug::LogError(_logTag + "Deserialize: Failed to deserialize entry: " + *line);
        }
    }
    writeList->EndChange();
    return copied;
}

void SaveDataGroup::CopyTo(std::shared_ptr<ISaveDataBackend> copyToBackend,
                           bool isPrefixKeysInCopyToBackend) {
    // A target already set means a copy is running, for example when a back-end or list callback
    // asks for another. Replacing it would send the rest of the first copy to the wrong place.
    if (const std::shared_ptr<ISaveDataBackend>& busy = _copyToBackendParams._pBackend()) {
        Debug::LogError(_logTag + "CopyTo: Already copying to: " + DefaultText(*busy));
        return;
    }
    _copyToBackendParams =
        BackendParams::NonDefaultBackend(std::move(copyToBackend), isPrefixKeysInCopyToBackend);
    CopyEntries();
    // Reset only after CopyEntries has closed its bracket, so a list rewrite set off there still
    // goes to the copy's target.
    _copyToBackendParams = BackendParams::NULL_;
}

void SaveDataGroup::CopyFrom(std::shared_ptr<ISaveDataBackend> copyFromBackend,
                             bool isPrefixKeysInCopyFromBackend) {
    if (const std::shared_ptr<ISaveDataBackend>& busy = _copyFromBackendParams._pBackend()) {
        Debug::LogError(_logTag + "CopyFrom: Already copying from: " + DefaultText(*busy));
        return;
    }
    // Only the back-end is overridden, so the keys walked are those in the group's own list. A key
    // that just the source knows is not copied this way; the overload taking a key list covers
    // that.
    _copyFromBackendParams =
        BackendParams::NonDefaultBackend(std::move(copyFromBackend), isPrefixKeysInCopyFromBackend);
    CopyEntries();
    _copyFromBackendParams = BackendParams::NULL_;
}

void SaveDataGroup::CopyTo(std::shared_ptr<KeyList> copyToKeyList,
                           const BackendParams& copyToBackendParams) {
    if (_copyToBackendParams._pBackend()) {
        Debug::LogError(_logTag + "CopyTo: Already copying to: " + _copyToBackendParams.ToString());
        return;
    }
    // Back-end and list form a pair here: values go to the given back-end and keys are recorded in
    // the given list, leaving the group's own list as it is. Both are reset together, or later
    // writes would still be redirected.
    _copyToBackendParams = copyToBackendParams;
    _copyToKeyList = std::move(copyToKeyList);
    CopyEntries();
    _copyToBackendParams = BackendParams::NULL_;
    _copyToKeyList = nullptr;
}

void SaveDataGroup::CopyFrom(std::shared_ptr<KeyList> copyFromKeyList,
                             const BackendParams& copyFromBackendParams) {
    if (_copyFromBackendParams._pBackend()) {
        Debug::LogError(_logTag +
                        "CopyFrom: Already copying from: " + _copyFromBackendParams.ToString());
        return;
    }
    // The given list decides which keys are walked, and its entries supply the types by which the
    // values are read.
    _copyFromBackendParams = copyFromBackendParams;
    _copyFromKeyList = std::move(copyFromKeyList);
    CopyEntries();
    _copyFromBackendParams = BackendParams::NULL_;
    _copyFromKeyList = nullptr;
}

// ---- Group: copy text ----

std::string SaveDataGroup::Serialize() {
    // Gives one line per entry, each closed by LF: an INT coins of 5 and a STRING name of Bo
    // become "coins|INT|5\nname|STRING|Bo\n". Entries that can't be turned into text are logged
    // and left out, and an empty list gives an empty text.
    const std::shared_ptr<KeyList> readList = _copyFromKeyList ? _copyFromKeyList : _keyList;
    const std::vector<std::shared_ptr<KeyData>> entries = readList->Entries();
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& key = entries[i]->_key;
        std::optional<std::string> line = SerializeEntry(key);
        if (!line || line->empty()) {
            Debug::LogError(_logTag + "Serialize: Failed to serialize entry: " + std::to_string(i) +
                            ": " + key);
            continue;
        }
        text += *line;
        text += '\n';
    }
    return text;
}

void SaveDataGroup::Deserialize(const std::string& serialized) {
    const std::shared_ptr<KeyList> writeList = _copyToKeyList ? _copyToKeyList : _keyList;
    // One bracket around all lines, so the key list is stored once at the end. A line that fails,
    // a blank one included, is logged and the following lines are still taken.
    writeList->BeginChange();
    for (std::string_view line : SplitLines(serialized)) {
        const std::string entry(line);
        if (!DeserializeEntry(entry))
            Debug::LogError(_logTag + "Deserialize: Failed to deserialize entry: " + entry);
    }
    writeList->EndChange();
}

std::optional<std::string> SaveDataGroup::SerializeEntry(const std::string& key) {
    // The group needs a back-end of its own even when the value would be read from a copy source.
    if (!_backendParams._pBackend()) return std::nullopt;
    Side side = ReadSide();
    std::shared_ptr<KeyData> keyData = side.list->FindKeyData(key, side.params);
    if (!keyData) {
        Debug::Log(_logTag + "SerializeEntry: Failed to find key: " + key);
        return std::nullopt;
    }
    const ValueTypeData* typeData = GetValueTypeData(keyData->_valueType);
    if (!typeData) {
        Debug::Log(_logTag + "SerializeEntry: Failed to find value type data for type: " +
                   EValueTypeName(keyData->_valueType));
        return std::nullopt;
    }
    // GetValue calls the typed getter, which picks its side anew. No copy field may change in
    // between, or key and value would come from different places.
    std::optional<std::string> valueStr = GetValue(key, *typeData);
    if (!valueStr) {
        Debug::Log(_logTag + "SerializeEntry: Failed to get value string for key: " + key);
        return std::nullopt;
    }
    return SerializeEntry(key, *typeData, *valueStr);
}

std::string SaveDataGroup::SerializeEntry(const std::string& key,
                                          const ValueTypeData& valueTypeData,
                                          const std::string& valueStr) {
    // Nothing is escaped. The value may contain '|' because the reader splits at the first two
    // only; a key containing one would be cut short on the way back.
    return key + "|" + valueTypeData._serializedTypeId + "|" + valueStr;
}

bool SaveDataGroup::DeserializeEntry(const std::string& serialized) {
    std::optional<std::string> key;
    const ValueTypeData* typeData = nullptr;
    std::optional<std::string> valueStr;
    if (!DeserializeEntry(serialized, key, typeData, valueStr)) {
        Debug::LogError(_logTag + "DeserializeEntry: Failed to deserialize entry: " + serialized);
        return false;
    }
    if (!typeData) {
        Debug::LogError(_logTag +
                        "DeserializeEntry: Failed to get value type data for entry: " + serialized);
        return false;
    }
    // Both optionals are filled whenever the parse has returned true, so they can be dereferenced
    // without another check.
    return SetValue(*key, *valueStr, *typeData);
}

bool SaveDataGroup::DeserializeEntry(const std::string& serialized,
                                     std::optional<std::string>& keyOut,
                                     const ValueTypeData*& valueTypeDataOut,
                                     std::optional<std::string>& valueStrOut) {
    // Cleared first, so a caller that gets false never sees leftovers from an earlier entry.
    keyOut.reset();
    valueTypeDataOut = nullptr;
    valueStrOut.reset();
    const std::size_t first = serialized.find('|');
    // A separator at position 0 means an empty key, which is refused like a missing separator.
    if (first == std::string::npos || first == 0) {
        Debug::LogError(S_LOG_TAG +
                        "DeserializeEntry: Failed to find key string in entry: " + serialized);
        return false;
    }
    const std::size_t second = serialized.find('|', first + 1);
    if (second == std::string::npos || second == first + 1) {
        Debug::LogError(
            S_LOG_TAG +
            "DeserializeEntry: Failed to find value type string in entry: " + serialized);
        return false;
    }
    // For "note|STRING|a|b" the separators are at 4 and 11, so the type is the 6 characters from
    // 5, "STRING", and the value is everything from 12, "a|b".
    const std::string typeName = serialized.substr(first + 1, second - first - 1);
    const ValueTypeData* typeData = GetValueTypeData(typeName);
    if (!typeData) {
        Debug::LogError(S_LOG_TAG + "DeserializeEntry: Failed to find value type: '" + typeName +
                        "' for entry '" + serialized + "'");
        return false;
    }
    keyOut = serialized.substr(0, first);
    valueTypeDataOut = typeData;
    // An empty value is allowed: in "name|STRING|" the start position equals the length, for which
    // substr gives an empty string.
    valueStrOut = serialized.substr(second + 1);
    return true;
}

std::optional<std::string> SaveDataGroup::GetValue(const std::string& key,
                                                   const ValueTypeData& valueTypeData) {
    // Invariant texts with round-trip digits: a migration must not alter values.
    switch (valueTypeData._valueType) {
        // The zero defaults do not hide missing keys, since SerializeEntry has already found the
        // key before it calls this.
        case EValueType::INT:
            return InvariantText::ToString(GetInt(key, 0));
        case EValueType::FLOAT:
            return LocalStoreUtils::FloatToString(GetFloat(key, 0.0f));
        case EValueType::STRING:
            return GetString(key, std::nullopt);
        case EValueType::BOOL:
            return InvariantText::ToString(GetBool(key, false));
        case EValueType::LONG:
            return InvariantText::ToString(GetLong(key, 0));
        case EValueType::ULONG:
            return InvariantText::ToString(GetULong(key, 0));
        case EValueType::DOUBLE:
            return LocalStoreUtils::DoubleToString(GetDouble(key, 0.0));
        case EValueType::DATE_TIME:
            return LocalStoreUtils::DateTimeToString(GetDateTime(key, platform::DateTime()));
        // An entry recorded as UNKNOWN ends up here, because that type has a row in the table but
        // no getter.
        default:
            Debug::LogError(_logTag + "GetValue: Unexpected value type: " +
                            EValueTypeName(valueTypeData._valueType));
            return std::nullopt;
    }
}

bool SaveDataGroup::SetValue(const std::string& key, const std::string& valueStr,
                             const ValueTypeData& valueTypeData) {
    // A text that does not parse is logged and nothing is written, so neither the value nor the
    // key list changes.
    auto failed = [&](const char* what) {
        Debug::LogError(_logTag + "SetValue: Failed to parse value as " + what + ": " + valueStr);
        return false;
    };
    // Through the inner write, so a copied "SDGKLK" is taken like any string; the list's own
    // rewrite replaces it when the copy's bracket closes.
    auto write = [&](EValueType type, const char* opening, auto writeFn) {
        Write(opening, key, type, false, writeFn);
        // True means that the text was parsed and handed to Write, which logs its own refusals.
        return true;
    };
    switch (valueTypeData._valueType) {
        case EValueType::INT: {
            int v = 0;
            if (!InvariantText::TryParseInt(valueStr, v)) return failed("int");
            return write(EValueType::INT, "SetInt( ",
                         [v](ISaveDataBackend& b, const std::string& k) { b.SetInt(k, v); });
        }
        case EValueType::FLOAT: {
            float v = 0.0f;
            if (!InvariantText::TryParseFloat(valueStr, v)) return failed("float");
            return write(EValueType::FLOAT, "SetFloat( ",
                         [v](ISaveDataBackend& b, const std::string& k) { b.SetFloat(k, v); });
        }
        // A string needs no parsing and is taken as it stands, the empty one included.
        case EValueType::STRING:
            return write(EValueType::STRING, "SetString( ",
                         [&valueStr](ISaveDataBackend& b, const std::string& k) {
                             b.SetString(k, valueStr);
                         });
        case EValueType::BOOL: {
            bool v = false;
            if (!InvariantText::TryParseBool(valueStr, v)) return failed("bool");
            return write(EValueType::BOOL, "SetBool( ",
                         [v](ISaveDataBackend& b, const std::string& k) { b.SetBool(k, v); });
        }
        case EValueType::LONG: {
            std::int64_t v = 0;
            if (!InvariantText::TryParseInt64(valueStr, v)) return failed("long");
            return write(EValueType::LONG, "SetLong( ",
                         [v](ISaveDataBackend& b, const std::string& k) { b.SetLong(k, v); });
        }
        // Kept apart from LONG because the upper half of the range, up to 18446744073709551615,
        // does not fit a signed 64-bit number.
        case EValueType::ULONG: {
            std::uint64_t v = 0;
            if (!InvariantText::TryParseUInt64(valueStr, v)) return failed("ulong");
            return write(EValueType::ULONG, "SetULong( ",
                         [v](ISaveDataBackend& b, const std::string& k) { b.SetULong(k, v); });
        }
        case EValueType::DOUBLE: {
            double v = 0.0;
            if (!InvariantText::TryParseDouble(valueStr, v)) return failed("double");
            return write(EValueType::DOUBLE, "SetDouble( ",
                         [v](ISaveDataBackend& b, const std::string& k) { b.SetDouble(k, v); });
        }
        case EValueType::DATE_TIME: {
            platform::DateTime v;
            // Reads back what DateTimeToString wrote in GetValue, so the two formats have to
            // change together.
            if (!LocalStoreUtils::TryParseDateTime(valueStr, v)) return failed("DateTime");
            return write(EValueType::DATE_TIME, "SetDateTime( ",
                         [v](ISaveDataBackend& b, const std::string& k) {
                             SaveDataBackendExtensions::SetDateTime(b, k, v);
                         });
        }
        // Reached by a line such as "x|UNKNOWN|1", whose type is in the table. "x|NULL|1" does not
        // get this far, as DeserializeEntry finds no row for it.
        default:
            Debug::LogError(_logTag + "SetValue: Unexpected value type: " +
                            EValueTypeName(valueTypeData._valueType));
            return false;
    }
}

// ---- Group: server placeholders ----

void SaveDataGroup::UploadToServer(const std::string&,
                                   const platform::Delegate<void()>& onComplete) {
    if (onComplete) onComplete();
}

void SaveDataGroup::SearchServer(const std::string&, const std::string&, const std::string&, int,
                                 int, const platform::Delegate<void()>& onResult) {
    if (onResult) onResult();
}

void SaveDataGroup::DownloadFromServer(int, const platform::Delegate<void()>& onComplete) {
    if (onComplete) onComplete();
}

}  // namespace ZarvikEngine::SaveData
