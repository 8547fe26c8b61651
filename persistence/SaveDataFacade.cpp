/*
 * Routes typed reads and writes, saving, loading and group management to save groups, with its
 * state in one FacadeState reached through S(). A call without a group means the global group for
 * single keys, but every group for DeleteAll, CountKeys and CopyTo. Save raises the save event
 * before asking the groups to save; loading asks the groups first and raises the loaded event only
 * if all succeed. Both collect answers in a Gather, so results may arrive after the call returns.
 * An exclusive accessor locks out ordinary writes, saves and loads. First use of the global group
 * creates it and its default back-end.
 */
#include "persistence/SaveDataFacade.h"

#include <algorithm>
#include <utility>

#include "foundation/JobCounter.h"
#include "foundation/StaticResets.h"
#include "persistence/SaveDataBackend_LocalStore.h"
#include "platform/core/Debug.h"
#include "platform/core/LoadHooks.h"

namespace ZarvikEngine::SaveData {

namespace {

using platform::Debug;

using Registry = std::vector<std::pair<std::string, std::shared_ptr<SaveDataGroup>>>;

// Held in one object so that a static reset can replace everything at once. A reference from S()
// is good only until such a reset, so code that has run callbacks must fetch it again.
struct FacadeState {
    // Null until InitGlobalData runs. It is kept apart from extGroups, so code that means every
    // group must go through AllGroups.
    std::shared_ptr<SaveDataGroup> globalData;
    std::unique_ptr<Registry> extGroups;
    std::string cachedGroupID;
    std::shared_ptr<SaveDataGroup> cachedGroup;
    platform::Event<> onSave;
    platform::Event<> onLoaded;
    // Used only as an identity: its address is compared and never dereferenced. Null means
    // unlocked.
    const void* exclusiveAccessor = nullptr;
    std::shared_ptr<ISaveDataBackend> defaultBackend;
    bool hasLoaded = false;
    std::shared_ptr<ZarvikDebugMenu> debugMenu;
    // The app events that RuntimeInitOnLoad hooked, for the first open to unhook itself.
    SaveDataFacade::AppEvents appEvents;
    // While the save event is raised: the result callbacks of the saves that joined it.
    bool isRaisingSave = false;
    std::vector<DOnLoadSaveResult> joinedSaves;
};

// Never destroyed: holders of events and groups may outlive the statics at exit.
FacadeState*& StatePtr() {
    // Returned by reference to the pointer, so the reset below can swap the state. As a
    // function-local static it is ready on first call, whatever the order in which other statics
    // are initialized.
    static FacadeState* state = new FacadeState();
    return state;
}

FacadeState& S() {
    return *StatePtr();
}

// The initializer runs for its side effect, registering the reset; the bool only gives it
// something to initialize. After a reset there are no listeners, no lock and no groups, and the
// next use builds the defaults anew.
[[maybe_unused]] const bool s_resetRegistered = [] {
    StaticResets::Register([] {
        delete StatePtr();
        StatePtr() = new FacadeState();
    });
    return true;
}();

Registry& Groups() {
    FacadeState& s = S();
    if (!s.extGroups) s.extGroups = std::make_unique<Registry>();
    return *s.extGroups;
}

// Logs and answers true when the caller must stop. Writers ask before they resolve the group, so a
// refused write does not create the global group either.
bool RefusedWhileLocked(const char* operation) {
    if (!SaveDataFacade::_pIsLocked()) return false;
    Debug::LogError(SaveDataFacade::LOG_TAG + operation + ": Save data is locked!");
    return true;
}

}  // namespace

const std::string SaveDataFacade::LOG_TAG = "[SaveDataFacade] ";
const std::string SaveDataFacade::GLOBAL_GROUP_ID = "global";

// Gathers the answers of all groups: a guard job keeps the count above zero until every group
// has been asked, so the end runs once however many answer within the call.
struct SaveDataFacade::Gather {
    // The counter's callback captures this, so a Gather must keep its address. Save and DoLoad
    // hold it in a shared_ptr that their partial callback shares, which keeps it alive until the
    // last answer.
    explicit Gather(platform::Delegate<void(bool)> onEnd)
        : jobs(JobCounter::DCallback([this, onEnd = std::move(onEnd)] { onEnd(result); })) {}

    // Starts true and is only ever and-ed with answers, so one failed group makes the whole result
    // false, whatever the order of the answers.
    bool result = true;
    JobCounter jobs;
};

SaveDataGroup& SaveDataFacade::Resolve(SaveDataGroup* group) {
    return group ? *group : _pGlobalData();
}

// Goes through the whole of InitOnLoad, so the default back-end is in place before the group is
// built, even when a caller comes ahead of the load hook.
SaveDataGroup& SaveDataFacade::_pGlobalData() {
    if (!S().globalData) InitOnLoad();
    return *S().globalData;
}

// Returns a copy with the global group first and the others in order of creation. Loops over it
// are not disturbed when a callback creates or deletes a group, and the shared pointers keep the
// groups alive meanwhile.
std::vector<std::shared_ptr<SaveDataGroup>> SaveDataFacade::AllGroups() {
    _pGlobalData();
    std::vector<std::shared_ptr<SaveDataGroup>> groups{S().globalData};
    for (const auto& entry : Groups()) groups.push_back(entry.second);
    return groups;
}

// ---- typed access ----

bool SaveDataFacade::HasKey(const std::string& key, SaveDataGroup* group) {
    return Resolve(group).HasKey(key);
}

// Reads, here and in the other getters, are not refused while the data is locked; only changes
// are.
bool SaveDataFacade::GetBool(const std::string& key, bool defaultValue, SaveDataGroup* group) {
    return Resolve(group).GetBool(key, defaultValue);
}

int SaveDataFacade::GetInt(const std::string& key, int defaultValue, SaveDataGroup* group) {
    return Resolve(group).GetInt(key, defaultValue);
}

std::int64_t SaveDataFacade::GetLong(const std::string& key, std::int64_t defaultValue,
                                     SaveDataGroup* group) {
    return Resolve(group).GetLong(key, defaultValue);
}

std::uint64_t SaveDataFacade::GetULong(const std::string& key, std::uint64_t defaultValue,
                                       SaveDataGroup* group) {
    return Resolve(group).GetULong(key, defaultValue);
}

float SaveDataFacade::GetFloat(const std::string& key, float defaultValue, SaveDataGroup* group) {
    return Resolve(group).GetFloat(key, defaultValue);
}

double SaveDataFacade::GetDouble(const std::string& key, double defaultValue,
                                 SaveDataGroup* group) {
    return Resolve(group).GetDouble(key, defaultValue);
}

std::optional<std::string> SaveDataFacade::GetString(const std::string& key,
                                                     std::optional<std::string> defaultValue,
                                                     SaveDataGroup* group) {
    return Resolve(group).GetString(key, defaultValue);
}

platform::DateTime SaveDataFacade::GetDateTime(const std::string& key,
                                               platform::DateTime defaultValue,
                                               SaveDataGroup* group) {
    return Resolve(group).GetDateTime(key, defaultValue);
}

void SaveDataFacade::SetBool(const std::string& key, bool value, SaveDataGroup* group) {
    if (RefusedWhileLocked("SetBool")) return;
    Resolve(group).SetBool(key, value);
}

void SaveDataFacade::SetInt(const std::string& key, int value, SaveDataGroup* group) {
    if (RefusedWhileLocked("SetInt")) return;
    Resolve(group).SetInt(key, value);
}

void SaveDataFacade::SetLong(const std::string& key, std::int64_t value, SaveDataGroup* group) {
    if (RefusedWhileLocked("SetLong")) return;
    Resolve(group).SetLong(key, value);
}

void SaveDataFacade::SetULong(const std::string& key, std::uint64_t value, SaveDataGroup* group) {
    if (RefusedWhileLocked("SetULong")) return;
    Resolve(group).SetULong(key, value);
}

void SaveDataFacade::SetFloat(const std::string& key, float value, SaveDataGroup* group) {
    if (RefusedWhileLocked("SetFloat")) return;
    Resolve(group).SetFloat(key, value);
}

void SaveDataFacade::SetDouble(const std::string& key, double value, SaveDataGroup* group) {
    if (RefusedWhileLocked("SetDouble")) return;
    Resolve(group).SetDouble(key, value);
}

void SaveDataFacade::SetString(const std::string& key, std::optional<std::string> value,
                               SaveDataGroup* group) {
    if (RefusedWhileLocked("SetString")) return;
    Resolve(group).SetString(key, value);
}

void SaveDataFacade::SetDateTime(const std::string& key, platform::DateTime value,
                                 SaveDataGroup* group) {
    if (RefusedWhileLocked("SetDateTime")) return;
    Resolve(group).SetDateTime(key, value);
}

void SaveDataFacade::DeleteKey(const std::string& key, SaveDataGroup* group) {
    if (RefusedWhileLocked("DeleteKey")) return;
    Resolve(group).DeleteKey(key);
}

void SaveDataFacade::DeleteAll(SaveDataGroup* group) {
    if (RefusedWhileLocked("DeleteAll")) return;
    if (group) {
        group->DeleteAll();
        return;
    }
    // No group means all of them here, the global one included, unlike the single-key calls, where
    // it means the global group alone.
    for (const auto& g : AllGroups()) g->DeleteAll();
}

// The counterpart for the lock's holder: it demands that a lock exists and that the given address
// is the one that took it. With no lock it refuses as well, so a holder that has already released
// cannot wipe data by mistake.
void SaveDataFacade::DeleteAll(const void* exclusiveAccessor, SaveDataGroup* group) {
    if (!_pIsLocked()) {
        Debug::LogError(LOG_TAG + "DeleteAll: Save data is not locked!");
        return;
    }
    if (S().exclusiveAccessor != exclusiveAccessor) {
        Debug::LogError(LOG_TAG + "DeleteAll: Save data is locked to another accessor");
        return;
    }
    if (group) {
        group->DeleteAll();
        return;
    }
    for (const auto& g : AllGroups()) g->DeleteAll();
}

void SaveDataFacade::CountKeys(int& countOut, SaveDataGroup* group) {
    if (group) {
        group->CountKeys(countOut);
        return;
    }
    // Summed apart and assigned at the end, so whatever countOut held before does not enter the
    // total: groups with 3 and 2 keys give 5.
    int total = 0;
    for (const auto& g : AllGroups()) {
        int count = 0;
        g->CountKeys(count);
        total += count;
    }
    countOut = total;
}

void SaveDataFacade::CopyTo(std::shared_ptr<ISaveDataBackend> copyToBackend,
                            bool isPrefixKeysInCopyToBackend, SaveDataGroup* group) {
    if (group) {
        group->CopyTo(std::move(copyToBackend), isPrefixKeysInCopyToBackend);
        return;
    }
    // Passed by copy, not moved as above, because each group in the loop needs the same back-end.
    for (const auto& g : AllGroups()) g->CopyTo(copyToBackend, isPrefixKeysInCopyToBackend);
}

// ---- saving and loading ----

void SaveDataFacade::Save(DOnLoadSaveResult onResult) {
    FacadeState& s = S();
    if (_pIsLocked()) {
        Debug::LogError(LOG_TAG + "Save: Save data is locked!");
        if (onResult) onResult(false);
        return;
    }
    if (s.isRaisingSave) {
        // A holder saving from inside the save event would raise it again, without end for
        // values that change with time: it rides on the save under way instead.
        if (onResult) s.joinedSaves.push_back(std::move(onResult));
        return;
    }
    // Set before the event, since listeners run inside Invoke and any Save of theirs must find it
    // set.
    s.isRaisingSave = true;
    try {
        s.onSave.Invoke();
    } catch (...) {
        // Without this a throwing listener would leave the flag up, and each later Save would only
        // queue its callback and return. The queued callbacks are dropped uncalled and the
        // exception goes on to the caller.
        S().isRaisingSave = false;
        S().joinedSaves.clear();
        throw;
    }
    // Fetched again because listeners have run: had one of them caused a static reset, s would
    // refer to a deleted state.
    FacadeState& after = S();
    after.isRaisingSave = false;
    std::vector<DOnLoadSaveResult> callbacks;
    if (onResult) callbacks.push_back(std::move(onResult));
    // The outer caller's callback comes first, then the joined ones in the order they arrived:
    // Save(A) with B and C saving during the event reports to A, B, C, all with the same result.
    for (DOnLoadSaveResult& joined : after.joinedSaves) callbacks.push_back(std::move(joined));
    after.joinedSaves.clear();

    auto gather = std::make_shared<Gather>(
        platform::Delegate<void(bool)>([callbacks = std::move(callbacks)](bool result) {
            for (const DOnLoadSaveResult& callback : callbacks) callback(result);
        }));
    // Handed to every group, and each must call it exactly once. A missing answer would hold the
    // count above zero for good, a second one would end a job that is not its own.
    DOnLoadSaveResult partial([gather](bool success) {
        gather->result = gather->result && success;
        gather->jobs.EndJob();
    });
    // With two groups that answer at once the count goes 1, 2, 1, 2, 1 and reaches 0 only at the
    // EndJob after the loop. Without this first job it would reach 0 after the first group and
    // report too early.
    gather->jobs.BeginJob();
    for (const auto& group : AllGroups()) {
        gather->jobs.BeginJob();
        group->Save(partial);
    }
    gather->jobs.EndJob();
}

void SaveDataFacade::Load(DOnLoadSaveResult onResult) {
    if (_pIsLocked()) {
        Debug::LogError(LOG_TAG + "Load: Save data is locked!");
        if (onResult) onResult(false);
        return;
    }
    DoLoad(std::move(onResult));
}

// Load for the lock's holder, with the same two checks as its DeleteAll. A refusal still answers
// onResult with false, so a caller waiting for the result is not left hanging.
void SaveDataFacade::Load(const void* exclusiveAccessor, DOnLoadSaveResult onResult) {
    if (!_pIsLocked()) {
        Debug::LogError(LOG_TAG + "Load: Save data is not locked!");
        if (onResult) onResult(false);
        return;
    }
    if (S().exclusiveAccessor != exclusiveAccessor) {
        Debug::LogError(LOG_TAG + "Load: Save data is locked to another accessor");
        if (onResult) onResult(false);
        return;
    }
    DoLoad(std::move(onResult));
}

// Does no lock check itself; both Load overloads have done theirs before they come here.
void SaveDataFacade::DoLoad(DOnLoadSaveResult onResult) {
    auto gather = std::make_shared<Gather>(
        platform::Delegate<void(bool)>([onResult = std::move(onResult)](bool result) {
            if (result) {
                // Set before the event so that listeners already see _pHasLoaded as true, and the
                // event comes before the caller's own callback. A failed load skips both steps and
                // leaves the flag of an earlier success standing. S() is looked up here, not
                // captured, because the answer may come long after the call.
                S().hasLoaded = true;
                S().onLoaded.Invoke();
            }
            if (onResult) onResult(result);
        }));
    DOnLoadSaveResult partial([gather](bool success) {
        gather->result = gather->result && success;
        gather->jobs.EndJob();
    });
    gather->jobs.BeginJob();
    for (const auto& group : AllGroups()) {
        gather->jobs.BeginJob();
        group->Load(partial);
    }
    gather->jobs.EndJob();
}

void SaveDataFacade::TriggerOnLoadedEvent() {
    // Raises the event alone: hasLoaded stays as it is and nothing is read.
    S().onLoaded.Invoke();
}

platform::Event<>& SaveDataFacade::_pOnSave() {
    return S().onSave;
}

platform::Event<>& SaveDataFacade::_pOnLoaded() {
    return S().onLoaded;
}

bool SaveDataFacade::_pHasLoaded() {
    return S().hasLoaded;
}

// ---- groups ----

std::shared_ptr<SaveDataGroup> SaveDataFacade::FindSaveDataGroup(const std::string& groupID) {
    FacadeState& s = S();
    // Remembers the last group found. The test for a non-null group matters, because a cleared
    // cache has an empty ID that would otherwise match a search for an empty one.
    if (s.cachedGroup && groupID == s.cachedGroupID) return s.cachedGroup;
    for (const auto& entry : Groups()) {
        if (entry.first == groupID) {
            s.cachedGroupID = groupID;
            s.cachedGroup = entry.second;
            return entry.second;
        }
    }
    return nullptr;
}

std::shared_ptr<SaveDataGroup> SaveDataFacade::CreateSaveDataGroup(const std::string& groupID) {
    return CreateSaveDataGroup(groupID, BackendParams::DEFAULT_GROUP, nullptr);
}

std::shared_ptr<SaveDataGroup> SaveDataFacade::CreateSaveDataGroup(
    const std::string& groupID, const BackendParams& backendParams,
    const std::vector<BackendParams>* backendHistory) {
    // The lock is checked before the search, so while locked even an existing ID gives null.
    if (RefusedWhileLocked("CreateSaveDataGroup")) return nullptr;
    // A repeated ID is logged as an error, yet the caller gets the existing group; the back-end
    // parameters passed in are ignored. FindOrCreateSaveDataGroup is the call that applies them.
    if (std::shared_ptr<SaveDataGroup> existing = FindSaveDataGroup(groupID)) {
        Debug::LogError(LOG_TAG + "CreateSaveDataGroup: Group already exists:" + groupID);
        return existing;
    }
    _pGlobalData();  // the default back-end comes with it
    auto group = std::make_shared<SaveDataGroup>(groupID, backendParams, backendHistory);
    Groups().emplace_back(groupID, group);
    return group;
}

std::shared_ptr<SaveDataGroup> SaveDataFacade::FindOrCreateSaveDataGroup(
    const std::string& groupID, const DOnCreateGroup& onCreate) {
    return FindOrCreateSaveDataGroup(groupID, BackendParams::DEFAULT_GROUP, nullptr, onCreate);
}

std::shared_ptr<SaveDataGroup> SaveDataFacade::FindOrCreateSaveDataGroup(
    const std::string& groupID, const BackendParams& backendParams,
    const std::vector<BackendParams>* backendHistory, const DOnCreateGroup& onCreate) {
    std::shared_ptr<SaveDataGroup> group = FindSaveDataGroup(groupID);
    if (!group) {
        group = CreateSaveDataGroup(groupID, backendParams, backendHistory);
        // Runs only for a group made just now, and after it was registered, so the callback can
        // already find it by ID. The group is null when creation was refused by the lock.
        if (group && onCreate) onCreate(group);
        return group;
    }
    // An existing group moves to the requested back-end only when the parameters differ, so
    // repeated calls with the same ones do not switch it. The history and onCreate play no part in
    // this case.
    if (!BackendParams::Equals(group->_pBackendParams(), backendParams))
        group->SetBackend(backendParams);
    return group;
}

void SaveDataFacade::DeleteSaveDataGroup(const std::string& groupID) {
    if (_pIsLocked()) {
        Debug::LogError(LOG_TAG + "Save data is locked!");
        return;
    }
    // This shared pointer keeps the group alive through the erase below, where the registry and
    // then the cache give up theirs. Other holders may still keep the group after it has left the
    // registry.
    std::shared_ptr<SaveDataGroup> group = FindSaveDataGroup(groupID);
    if (!group) return;
    group->DeleteAll();
    Registry& groups = Groups();
    groups.erase(std::remove_if(groups.begin(), groups.end(),
                                [&group](const auto& entry) { return entry.second == group; }),
                 groups.end());
    // The search above has just put this group into the cache; left there, the next search for its
    // ID would return a group that is no longer registered.
    S().cachedGroupID.clear();
    S().cachedGroup = nullptr;
}

// ---- back-ends ----

const std::shared_ptr<ISaveDataBackend>& SaveDataFacade::_pDefaultBackend() {
    return S().defaultBackend;
}

void SaveDataFacade::_pDefaultBackend(std::shared_ptr<ISaveDataBackend> backend) {
    SetDefaultBackend(std::move(backend));
}

void SaveDataFacade::SetDefaultBackend(std::shared_ptr<ISaveDataBackend> backend) {
    FacadeState& s = S();
    // Setting the same object again is no change, so the groups are not told.
    if (backend == s.defaultBackend) return;
    // Stored before the groups are notified, so one that asks for the default back-end during the
    // notice gets the new one.
    s.defaultBackend = std::move(backend);
    // No global group yet is fine: InitDefaultBackend leaves a back-end that is already set, so
    // the group is later created with this one as the default.
    if (s.globalData) s.globalData->OnDefaultBackendChanged();
    for (const auto& entry : Groups()) {
        std::shared_ptr<SaveDataGroup> group = entry.second;
        group->OnDefaultBackendChanged();
    }
}

void SaveDataFacade::SetGlobalBackend(const BackendParams& backendParams) {
    _pGlobalData().SetBackend(backendParams);
}

// ---- exclusive access ----

bool SaveDataFacade::RequestExclusiveAccess(const void* accessor) {
    if (!accessor) {
        Debug::LogError(LOG_TAG + "RequestExclusiveAccess: Null accessor");
        return false;
    }
    FacadeState& s = S();
    // The lock is not counted. A holder that asks twice gets true both times, and a single release
    // frees it; another accessor gets false until then.
    if (!s.exclusiveAccessor) {
        s.exclusiveAccessor = accessor;
        return true;
    }
    return s.exclusiveAccessor == accessor;
}

bool SaveDataFacade::ReleaseExclusiveAccess(const void* accessor) {
    if (!accessor) {
        Debug::LogError(LOG_TAG + "ReleaseExclusiveAccess: Null accessor");
        return false;
    }
    FacadeState& s = S();
    if (s.exclusiveAccessor == accessor) {
        s.exclusiveAccessor = nullptr;
        return true;
    }
    // The answer tells whether the data is unlocked after the call: true also when nobody held the
    // lock, false when someone else does, whose lock stays untouched.
    return s.exclusiveAccessor == nullptr;
}

bool SaveDataFacade::_pIsLocked() {
    return S().exclusiveAccessor != nullptr;
}

const std::shared_ptr<ZarvikDebugMenu>& SaveDataFacade::_pDebugMenu() {
    return S().debugMenu;
}

void SaveDataFacade::_pDebugMenu(std::shared_ptr<ZarvikDebugMenu> debugMenu) {
    S().debugMenu = std::move(debugMenu);
}

// ---- load-time hooks and app events ----

void SaveDataFacade::InitOnLoad() {
    // The back-end comes before the global group, which relies on it. Each step does nothing when
    // its part exists already, so the load hook and an early first use may both run this.
    InitDefaultBackend();
    InitGlobalData();
    InitExternalGroups();
}

void SaveDataFacade::InitDefaultBackend() {
    if (!S().defaultBackend) S().defaultBackend = std::make_shared<SaveDataBackend_LocalStore>();
}

void SaveDataFacade::InitGlobalData() {
    if (S().globalData) return;
    // Repeated here so that the group has its default back-end even when this step is called on
    // its own.
    InitDefaultBackend();
    S().globalData =
        std::make_shared<SaveDataGroup>(GLOBAL_GROUP_ID, BackendParams::DEFAULT_GLOBAL, nullptr);
}

void SaveDataFacade::InitExternalGroups() {
    // Called only for its side effect of creating the empty registry.
    Groups();
}

void SaveDataFacade::RuntimeInitOnLoad(const AppEvents& appEvents) {
    // Kept before anything is hooked, because OnFirstAppOpen takes removeOnAppOpen from here.
    S().appEvents = appEvents;
    if (appEvents.hasHandledAppOpen()) {
        Debug::LogError(LOG_TAG + "RuntimeInitOnLoad: Unexpected already handled app open");
        // The open event will not come for this start any more, so the load it would have
        // triggered happens now.
        Load(nullptr);
    } else {
        appEvents.addOnAppOpen(DAppListener(&OnFirstAppOpen));
    }
    appEvents.addOnAppClose(DAppListener(&OnAppClose));
}

void SaveDataFacade::OnFirstAppOpen() {
    // Unhooks before loading, so that a later open does not load again over values changed since.
    // The delegate is built over the same function as the one that was added.
    if (S().appEvents.removeOnAppOpen) S().appEvents.removeOnAppOpen(DAppListener(&OnFirstAppOpen));
    Load(nullptr);
}

void SaveDataFacade::OnAppClose() {
    // Goes through the ordinary Save, so listeners of the save event can still write their values
    // first. While an accessor holds the lock, this save is refused like any other.
    Save(nullptr);
}

}  // namespace ZarvikEngine::SaveData

// The facade comes first in both phases; the app shell's load hook (same order, just before
// the first scene) hooks it to the app events, ahead of the safe timers and the frame relay.
VEMLAK_LOAD_HOOK(platform::LoadHookPhase::AfterStartup, 0, "SaveDataFacade.InitOnLoad") {
    // Finds nothing left to do if a call during startup has already brought up the global group.
    ZarvikEngine::SaveData::SaveDataFacade::InitOnLoad();
}
