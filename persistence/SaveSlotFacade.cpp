/*
 * Keeps one save slot live at a time and sends typed reads, writes and saves to that slot's group.
 * One heap-held SlotState carries the back-end choice, the stored current index, the stored index
 * list with its parsed copy, and the events. Typed calls go through _pCurrSlotData, which makes
 * the group when it is missing, while the status queries just look it up. SetCurrentSlot stores
 * the new index before it moves back-ends and relays, because a slot's back-end is chosen by
 * comparing the slot with the stored index. A delete may have to wait until the group has loaded.
 */
#include "persistence/SaveSlotFacade.h"

#include <algorithm>

#include "foundation/StaticResets.h"
#include "persistence/LocalStoreValue.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/Debug.h"
#include "platform/io/KeyValueStore.h"
#include "platform/text/InvariantText.h"

namespace ZarvikEngine::SaveData {

namespace {

using platform::Debug;
using platform::KeyValueStore;

int GetStoreInt(const std::string& key, int defaultValue) {
    return KeyValueStore::Device().GetInt(key, defaultValue);
}
void SetStoreInt(const std::string& key, int value) {
    KeyValueStore::Device().SetInt(key, value);
}
std::string GetStoreString(const std::string& key, std::string defaultValue) {
    return KeyValueStore::Device().GetString(key, defaultValue);
}
void SetStoreString(const std::string& key, std::string value) {
    KeyValueStore::Device().SetString(key, value);
}

struct SlotState {
    SaveDataGroup::BackendParams backendParams = SaveDataGroup::BackendParams::DEFAULT_GROUP;
    std::vector<SaveDataGroup::BackendParams> backendHistory;
    LocalStoreValue<int> currSlotIdx{"SDF_CSI", &GetStoreInt, &SetStoreInt, -1, true};
    LocalStoreValue<std::string> slotIdxListAsStr{"SDF_SIL", &GetStoreString, &SetStoreString,
                                                  std::string(), true};
    // Parsed form of slotIdxListAsStr. No value means not parsed yet; an empty vector means
    // parsed, with no slots in it.
    std::optional<std::vector<int>> slotIdxList;
    platform::Event<> onSaveCurrentSlot;
    platform::Event<bool> onSaveCurrentSlotResult;
    platform::Event<> onCurrentSlotLoaded;
};

// Never destroyed, like the save facade's state.
SlotState*& StatePtr() {
    static SlotState* state = new SlotState();
    return state;
}

SlotState& S() {
    return *StatePtr();
}

// Registers while statics are initialised. After a reset the new events have no subscribers, and
// references taken earlier from _pSlotIdxList or the event getters must be fetched again, as the
// state they pointed into is deleted.
[[maybe_unused]] const bool s_resetRegistered = [] {
    StaticResets::Register([] {
        delete StatePtr();
        StatePtr() = new SlotState();
    });
    return true;
}();

}  // namespace

const std::string SaveSlotFacade::LOG_TAG = "[SaveSlotFacade] ";

int SaveSlotFacade::_pCurrentSlot() {
    return _pCurrSlotIdx();
}

int SaveSlotFacade::_pCurrSlotIdx() {
    return S().currSlotIdx._pValue();
}

// Returns null quietly when no slot is current: the index is tested here because
// FindOrCreateSlotData would log an error for a negative one.
std::shared_ptr<SaveDataGroup> SaveSlotFacade::_pCurrSlotData() {
    const int index = _pCurrSlotIdx();
    if (index < 0) return nullptr;
    return FindOrCreateSlotData(index);
}

// Looks the group up without making it, as the two queries below do, so asking for status creates
// no group and stores no index.
bool SaveSlotFacade::_pHasCurrentSlotLoaded() {
    std::shared_ptr<SaveDataGroup> group = FindSlotData(_pCurrSlotIdx());
    return group && group->_pHasLoaded();
}

bool SaveSlotFacade::_pIsCurrentSlotLoading() {
    std::shared_ptr<SaveDataGroup> group = FindSlotData(_pCurrSlotIdx());
    return group && group->_pIsLoading();
}

bool SaveSlotFacade::_pIsCurrentSlotSaving() {
    std::shared_ptr<SaveDataGroup> group = FindSlotData(_pCurrSlotIdx());
    return group && group->_pIsSaving();
}

// Parses the stored text once, then serves the cached vector. For "2|5" the first bar is at 1,
// which gives "2" and moves start to 2; no further bar is found, so the rest, "5", is taken and
// the loop ends.
const std::vector<int>& SaveSlotFacade::_pSlotIdxList() {
    SlotState& s = S();
    if (s.slotIdxList) return *s.slotIdxList;
    // Filled in before the parse, so that an empty text is cached as an empty list too.
    s.slotIdxList.emplace();
    const std::string text = s.slotIdxListAsStr._pValue();
    if (text.empty()) return *s.slotIdxList;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        const std::string piece = text.substr(start, bar == std::string::npos ? bar : bar - start);
        int index = 0;
        // A bad or negative piece is logged and skipped while its neighbours are kept. The stored
        // text is not corrected here.
        if (!platform::InvariantText::TryParseInt(piece, index)) {
            Debug::LogError(LOG_TAG + "get__pSlotIdxList: Unexpected idxStr: " + piece);
        } else if (index < 0) {
            Debug::LogError(LOG_TAG +
                            "get__pSlotIdxList: Unexpected idx: " + std::to_string(index));
        } else {
            s.slotIdxList->push_back(index);
        }
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return *s.slotIdxList;
}

std::string SaveSlotFacade::_pSlotIdxListAsStr() {
    return S().slotIdxListAsStr._pValue();
}

void SaveSlotFacade::_pSlotIdxListAsStr(const std::string& text) {
    S().slotIdxListAsStr._pValue(text);
    S().slotIdxList.reset();  // parsed again from the new text on next use
}

// Subscribers attach to the facade's events and not to a group, so they stay subscribed while
// SetCurrentSlot moves the relays.
platform::Event<>& SaveSlotFacade::_OnSaveCurrentSlot() {
    return S().onSaveCurrentSlot;
}

platform::Event<bool>& SaveSlotFacade::_OnSaveCurrentSlotResult() {
    return S().onSaveCurrentSlotResult;
}

platform::Event<>& SaveSlotFacade::_OnCurrentSlotLoaded() {
    return S().onCurrentSlotLoaded;
}

void SaveSlotFacade::SetBackendHistory(const std::vector<BackendParams>* backendHistory) {
    S().backendHistory = backendHistory ? *backendHistory : std::vector<BackendParams>();
}

// Moves just the current slot's group. Parked slots get the new back-end when they become current,
// and a group not made yet gets it on creation through GetBackendParamsForSlot.
void SaveSlotFacade::SetBackend(const BackendParams& backendParams) {
    if (BackendParams::Equals(S().backendParams, backendParams)) return;
    S().backendParams = backendParams;
    if (std::shared_ptr<SaveDataGroup> group = FindSlotData(_pCurrSlotIdx()))
        group->SetBackend(backendParams);
}

// Going from 2 to 5 stores 5, takes the relays off slot 2 and parks it, then puts slot 5 on the
// slot back-end and attaches the relays there. With a negative index the last steps find no group.
// An index restored from the store counts as unchanged, so it takes forceChanged to attach its
// relays.
void SaveSlotFacade::SetCurrentSlot(int newSlotIdx, bool forceChanged) {
    const int oldSlotIdx = _pCurrSlotIdx();
    if (newSlotIdx == oldSlotIdx && !forceChanged) return;
    // Must come before the two refreshes: RefreshSlotBackend asks _pCurrSlotIdx which slot is
    // live, and with the old index still stored it would park the new slot.
    S().currSlotIdx._pValue(newSlotIdx);
    // With forceChanged and an unchanged index, old and new are the same group; detaching first
    // keeps the relays from being attached twice.
    if (std::shared_ptr<SaveDataGroup> oldGroup = FindSlotData(oldSlotIdx)) DetachRelays(*oldGroup);
    RefreshSlotBackend(oldSlotIdx);
    RefreshSlotBackend(newSlotIdx);
    if (std::shared_ptr<SaveDataGroup> newGroup = FindSlotData(newSlotIdx)) {
        AttachRelays(*newGroup);
        // The relays went on after the back-end was set, so a load already finished by then is
        // announced here.
        if (newGroup->_pHasLoaded()) S().onCurrentSlotLoaded.Invoke();
    }
}

bool SaveSlotFacade::HasSlotData(int slotIdx) {
    const std::vector<int>& list = _pSlotIdxList();
    return std::find(list.begin(), list.end(), slotIdx) != list.end();
}

void SaveSlotFacade::DeleteSlotData(int slotIdx) {
    std::shared_ptr<SaveDataGroup> group = FindSlotData(slotIdx);
    // CreateSaveDataGroup is called directly because CreateSlotData would park a slot that is not
    // current and add its index to the list.
    if (!group && slotIdx >= 0) {
        // Not made in this run, its keys may still be stored by an earlier one, to come back
        // when the slot is made again: make its group on the slot back-end so they go too.
        group = SaveDataFacade::CreateSaveDataGroup(SlotGroupId(slotIdx), S().backendParams,
                                                    &S().backendHistory);
        // Refused while the facade is locked: the keys stay, and so does the index.
        if (!group) return;
    } else if (group && slotIdx != _pCurrSlotIdx()) {
        // Parked on no back-end, its list is empty and deleting it would leave its keys
        // behind, to come back when the slot is made again: bring it back first.
        group->SetBackend(S().backendParams);
    }
    // The stored keys have to be loaded before they can be deleted, so the delete waits for the
    // next load. The handler captures the index, not the group, and DeleteSlotGroup goes by the
    // group id when it runs.
    if (group && !group->_pHasLoaded()) {
        group->_OnNextLoaded().Add(
            platform::Delegate<void()>([slotIdx] { DeleteSlotGroup(slotIdx); }));
        return;
    }
    DeleteSlotGroup(slotIdx);
}

// Looking the group up afterwards tells whether the delete worked. The index is dropped last, so a
// slot whose group was kept stays listed.
void SaveSlotFacade::DeleteSlotGroup(int slotIdx) {
    SaveDataFacade::DeleteSaveDataGroup(SlotGroupId(slotIdx));
    if (FindSlotData(slotIdx)) {
        // The facade kept it (locked): it keeps its index, and a slot that is not current
        // goes back to its parking place.
        RefreshSlotBackend(slotIdx);
        return;
    }
    ForgetSlotIdx(slotIdx);
}

std::string SaveSlotFacade::SlotGroupId(int slotIdx) {
    return "slot" + std::to_string(slotIdx);
}

// Gives null for a negative index without asking the facade, so callers can pass the current index
// untested.
std::shared_ptr<SaveDataGroup> SaveSlotFacade::FindSlotData(int slotIdx) {
    if (slotIdx < 0) return nullptr;
    return SaveDataFacade::FindSaveDataGroup(SlotGroupId(slotIdx));
}

std::shared_ptr<SaveDataGroup> SaveSlotFacade::CreateSlotData(int slotIdx) {
    BackendParams params;
    if (!GetBackendParamsForSlot(slotIdx, params)) {
        Debug::LogError(LOG_TAG + "CreateSlotData: Failed to get backend params for slot: " +
                        std::to_string(slotIdx));
        return nullptr;
    }
    std::shared_ptr<SaveDataGroup> group =
        SaveDataFacade::CreateSaveDataGroup(SlotGroupId(slotIdx), params, &S().backendHistory);
    if (group) RememberSlotIdx(slotIdx);
    return group;
}

// The index is remembered only when a group comes back. Repeated calls do not rewrite the list, as
// RememberSlotIdx ignores an index already in it.
std::shared_ptr<SaveDataGroup> SaveSlotFacade::FindOrCreateSlotData(int slotIdx) {
    BackendParams params;
    if (!GetBackendParamsForSlot(slotIdx, params)) {
        Debug::LogError(LOG_TAG + "FindOrCreateSlotData: Failed to get backend params for slot: " +
                        std::to_string(slotIdx));
        return nullptr;
    }
    std::shared_ptr<SaveDataGroup> group = SaveDataFacade::FindOrCreateSaveDataGroup(
        SlotGroupId(slotIdx), params, &S().backendHistory);
    if (group) RememberSlotIdx(slotIdx);
    return group;
}

std::shared_ptr<SaveDataGroup> SaveSlotFacade::EnsureSlotData(int slotIdx) {
    return FindOrCreateSlotData(slotIdx);
}

// With slot 2 current, slot 2 gets the chosen back-end and slot 5 gets NO_BACKEND. A negative
// index gives NULL_ and false.
bool SaveSlotFacade::GetBackendParamsForSlot(int slotIdx, BackendParams& backendParamsOut) {
    if (slotIdx < 0) {
        backendParamsOut = BackendParams::NULL_;
        return false;
    }
    backendParamsOut = slotIdx == _pCurrSlotIdx() ? S().backendParams : BackendParams::NO_BACKEND;
    return true;
}

void SaveSlotFacade::RefreshSlotBackend(int slotIdx) {
    if (slotIdx < 0) return;
    if (slotIdx == _pCurrSlotIdx()) {
        // SetBackend is still needed after the lookup, because a group that already existed may be
        // parked on no back-end.
        if (std::shared_ptr<SaveDataGroup> group = FindOrCreateSlotData(slotIdx))
            group->SetBackend(S().backendParams);
        return;
    }
    if (std::shared_ptr<SaveDataGroup> group = FindSlotData(slotIdx))
        group->SetBackend(BackendParams::NO_BACKEND);
}

// Appends, so the list keeps first-use order. HasSlotData also runs the parse, without which
// slotIdxList could not be dereferenced here.
void SaveSlotFacade::RememberSlotIdx(int slotIdx) {
    if (HasSlotData(slotIdx)) return;
    S().slotIdxList->push_back(slotIdx);
    SaveSlotIdxList();
}

void SaveSlotFacade::ForgetSlotIdx(int slotIdx) {
    // Called for its effect: it fills slotIdxList, which is dereferenced next.
    _pSlotIdxList();
    std::vector<int>& list = *S().slotIdxList;
    auto it = std::find(list.begin(), list.end(), slotIdx);
    if (it == list.end()) return;
    list.erase(it);
    SaveSlotIdxList();
}

// Joins the list with bars, so 2 and 5 become "2|5". It writes to the stored value directly, as
// the text setter would drop the parsed list, which is already right.
void SaveSlotFacade::SaveSlotIdxList() {
    std::string text;
    for (int index : _pSlotIdxList()) {
        if (!text.empty()) text += '|';
        text += std::to_string(index);
    }
    S().slotIdxListAsStr._pValue(text);
}

// ---- relays ----

void SaveSlotFacade::AttachRelays(SaveDataGroup& group) {
    // Attach and detach must name the same functions: DetachRelays builds new delegates over them
    // to take these off again.
    group._OnSave().Add(platform::Delegate<void()>(&RelayOnSave));
    group._OnSaveResult().Add(platform::Delegate<void(bool)>(&RelayOnSaveResult));
    group._OnLoaded().Add(platform::Delegate<void()>(&RelayOnLoaded));
}

void SaveSlotFacade::DetachRelays(SaveDataGroup& group) {
    group._OnSave().Remove(platform::Delegate<void()>(&RelayOnSave));
    group._OnSaveResult().Remove(platform::Delegate<void(bool)>(&RelayOnSaveResult));
    group._OnLoaded().Remove(platform::Delegate<void()>(&RelayOnLoaded));
}

void SaveSlotFacade::RelayOnSave() {
    S().onSaveCurrentSlot.Invoke();
}

void SaveSlotFacade::RelayOnSaveResult(bool success) {
    S().onSaveCurrentSlotResult.Invoke(success);
}

void SaveSlotFacade::RelayOnLoaded() {
    S().onCurrentSlotLoaded.Invoke();
}

// ---- typed access on the current slot ----

bool SaveSlotFacade::HasKey(const std::string& key) {
    // Even a read goes through _pCurrSlotData, so the first typed call can make the group and
    // store its index.
    std::shared_ptr<SaveDataGroup> group = _pCurrSlotData();
    return group && group->HasKey(key);
}

bool SaveSlotFacade::GetBool(const std::string& key, bool defaultValue) {
    std::shared_ptr<SaveDataGroup> group = _pCurrSlotData();
    return group ? group->GetBool(key, defaultValue) : defaultValue;
}

int SaveSlotFacade::GetInt(const std::string& key, int defaultValue) {
    std::shared_ptr<SaveDataGroup> group = _pCurrSlotData();
    return group ? group->GetInt(key, defaultValue) : defaultValue;
}

std::int64_t SaveSlotFacade::GetLong(const std::string& key, std::int64_t defaultValue) {
    std::shared_ptr<SaveDataGroup> group = _pCurrSlotData();
    return group ? group->GetLong(key, defaultValue) : defaultValue;
}

std::uint64_t SaveSlotFacade::GetULong(const std::string& key, std::uint64_t defaultValue) {
    std::shared_ptr<SaveDataGroup> group = _pCurrSlotData();
    return group ? group->GetULong(key, defaultValue) : defaultValue;
}

float SaveSlotFacade::GetFloat(const std::string& key, float defaultValue) {
    std::shared_ptr<SaveDataGroup> group = _pCurrSlotData();
    return group ? group->GetFloat(key, defaultValue) : defaultValue;
}

double SaveSlotFacade::GetDouble(const std::string& key, double defaultValue) {
    std::shared_ptr<SaveDataGroup> group = _pCurrSlotData();
    return group ? group->GetDouble(key, defaultValue) : defaultValue;
}

std::optional<std::string> SaveSlotFacade::GetString(
    const std::string& key, const std::optional<std::string>& defaultValue) {
    std::shared_ptr<SaveDataGroup> group = _pCurrSlotData();
    return group ? group->GetString(key, defaultValue) : defaultValue;
}

platform::DateTime SaveSlotFacade::GetDateTime(const std::string& key,
                                               const platform::DateTime& defaultValue) {
    std::shared_ptr<SaveDataGroup> group = _pCurrSlotData();
    return group ? group->GetDateTime(key, defaultValue) : defaultValue;
}

// Without a group the value is dropped silently, here and in the setters below.
void SaveSlotFacade::SetBool(const std::string& key, bool value) {
    if (std::shared_ptr<SaveDataGroup> group = _pCurrSlotData()) group->SetBool(key, value);
}

void SaveSlotFacade::SetInt(const std::string& key, int value) {
    if (std::shared_ptr<SaveDataGroup> group = _pCurrSlotData()) group->SetInt(key, value);
}

void SaveSlotFacade::SetLong(const std::string& key, std::int64_t value) {
    if (std::shared_ptr<SaveDataGroup> group = _pCurrSlotData()) group->SetLong(key, value);
}

void SaveSlotFacade::SetULong(const std::string& key, std::uint64_t value) {
    if (std::shared_ptr<SaveDataGroup> group = _pCurrSlotData()) group->SetULong(key, value);
}

void SaveSlotFacade::SetFloat(const std::string& key, float value) {
    if (std::shared_ptr<SaveDataGroup> group = _pCurrSlotData()) group->SetFloat(key, value);
}

void SaveSlotFacade::SetDouble(const std::string& key, double value) {
    if (std::shared_ptr<SaveDataGroup> group = _pCurrSlotData()) group->SetDouble(key, value);
}

void SaveSlotFacade::SetString(const std::string& key, const std::optional<std::string>& value) {
    if (std::shared_ptr<SaveDataGroup> group = _pCurrSlotData()) group->SetString(key, value);
}

void SaveSlotFacade::SetDateTime(const std::string& key, const platform::DateTime& value) {
    if (std::shared_ptr<SaveDataGroup> group = _pCurrSlotData()) group->SetDateTime(key, value);
}

void SaveSlotFacade::DeleteAll() {
    if (std::shared_ptr<SaveDataGroup> group = _pCurrSlotData()) group->DeleteAll();
}

void SaveSlotFacade::DeleteKey(const std::string& key) {
    if (std::shared_ptr<SaveDataGroup> group = _pCurrSlotData()) group->DeleteKey(key);
}

// onResult may be empty. Without a group it is called with false before this function returns;
// otherwise it is moved into the group's Save.
void SaveSlotFacade::SaveCurrentSlot(DOnLoadSaveResult onResult) {
    std::shared_ptr<SaveDataGroup> group = _pCurrSlotData();
    if (!group) {
        if (onResult) onResult(false);
        return;
    }
    group->Save(std::move(onResult));
}

}  // namespace ZarvikEngine::SaveData
