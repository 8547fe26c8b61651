#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/DOnLoadSaveResult.h"
#include "persistence/ISaveDataBackend.h"
#include "persistence/SaveDataGroup.h"
#include "platform/core/Delegate.h"
#include "platform/core/Event.h"
#include "platform/text/DateTime.h"

class ZarvikDebugMenu;

namespace ZarvikEngine::SaveData {

// The static entry point of the save data: the default back-end, the global group "global"
// (keys unprefixed), the named groups (keys prefixed with their id) in the order they were
// made, the save and loaded events and an exclusive-access lock. A group of none means the
// global group. Loads once at the first app-open and saves at every app-close.
class SaveDataFacade {
public:
    using BackendParams = SaveDataGroup::BackendParams;
    using DOnCreateGroup = platform::Delegate<void(const std::shared_ptr<SaveDataGroup>&)>;
    using DAppListener = platform::Delegate<void()>;

    // The app shell's open and close events, handed in by the app shell's load hook: the save
    // data sits below the app shell and does not include it.
    struct AppEvents {
        platform::Delegate<bool()> hasHandledAppOpen;
        platform::Delegate<void(const DAppListener&)> addOnAppOpen;
        platform::Delegate<void(const DAppListener&)> removeOnAppOpen;
        platform::Delegate<void(const DAppListener&)> addOnAppClose;
    };

    static const std::string LOG_TAG;
    static const std::string GLOBAL_GROUP_ID;

    // ---- typed access (setters, DeleteKey and DeleteAll are refused while locked) ----
    static bool HasKey(const std::string& key, SaveDataGroup* group = nullptr);
    static bool GetBool(const std::string& key, bool defaultValue, SaveDataGroup* group = nullptr);
    static int GetInt(const std::string& key, int defaultValue, SaveDataGroup* group = nullptr);
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue,
                                SaveDataGroup* group = nullptr);
    static std::uint64_t GetULong(const std::string& key, std::uint64_t defaultValue,
                                  SaveDataGroup* group = nullptr);
    static float GetFloat(const std::string& key, float defaultValue,
                          SaveDataGroup* group = nullptr);
    static double GetDouble(const std::string& key, double defaultValue,
                            SaveDataGroup* group = nullptr);
    static std::optional<std::string> GetString(const std::string& key,
                                                std::optional<std::string> defaultValue,
                                                SaveDataGroup* group = nullptr);
    static platform::DateTime GetDateTime(const std::string& key, platform::DateTime defaultValue,
                                          SaveDataGroup* group = nullptr);

    static void SetBool(const std::string& key, bool value, SaveDataGroup* group = nullptr);
    static void SetInt(const std::string& key, int value, SaveDataGroup* group = nullptr);
    static void SetLong(const std::string& key, std::int64_t value, SaveDataGroup* group = nullptr);
    static void SetULong(const std::string& key, std::uint64_t value,
                         SaveDataGroup* group = nullptr);
    static void SetFloat(const std::string& key, float value, SaveDataGroup* group = nullptr);
    static void SetDouble(const std::string& key, double value, SaveDataGroup* group = nullptr);
    static void SetString(const std::string& key, std::optional<std::string> value,
                          SaveDataGroup* group = nullptr);
    static void SetDateTime(const std::string& key, platform::DateTime value,
                            SaveDataGroup* group = nullptr);

    static void DeleteKey(const std::string& key, SaveDataGroup* group = nullptr);
    // Without a group: the global group, then every named group; they stay registered.
    static void DeleteAll(SaveDataGroup* group = nullptr);
    // For the lock's holder only.
    static void DeleteAll(const void* exclusiveAccessor, SaveDataGroup* group);
    // Without a group: the sum over all groups.
    static void CountKeys(int& countOut, SaveDataGroup* group = nullptr);
    static void CopyTo(std::shared_ptr<ISaveDataBackend> copyToBackend,
                       bool isPrefixKeysInCopyToBackend, SaveDataGroup* group = nullptr);

    // ---- saving and loading ----
    // Raises the save event, then saves every group (global first, then in creation order);
    // onResult gets the AND of all groups once, after the last has answered. A Save asked for
    // while the save event is being raised joins that save and gets its result.
    static void Save(DOnLoadSaveResult onResult = nullptr);
    // Loads every group, even after one failed; only when all succeed is _pHasLoaded set
    // and the loaded event raised, both before onResult.
    static void Load(DOnLoadSaveResult onResult = nullptr);
    // For the lock's holder only.
    static void Load(const void* exclusiveAccessor, DOnLoadSaveResult onResult);
    static void TriggerOnLoadedEvent();
    static platform::Event<>& _pOnSave();
    static platform::Event<>& _pOnLoaded();
    static bool _pHasLoaded();

    // ---- groups ----
    // A named group; the global group is not among them.
    static std::shared_ptr<SaveDataGroup> FindSaveDataGroup(const std::string& groupID);
    static std::shared_ptr<SaveDataGroup> CreateSaveDataGroup(const std::string& groupID);
    // None while locked; an existing id logs and gives the existing group.
    static std::shared_ptr<SaveDataGroup> CreateSaveDataGroup(
        const std::string& groupID, const BackendParams& backendParams,
        const std::vector<BackendParams>* backendHistory = nullptr);
    static std::shared_ptr<SaveDataGroup> FindOrCreateSaveDataGroup(
        const std::string& groupID, const DOnCreateGroup& onCreate = nullptr);
    // An existing group with another back-end choice is switched to this one (also while
    // locked); the history serves only a new group.
    static std::shared_ptr<SaveDataGroup> FindOrCreateSaveDataGroup(
        const std::string& groupID, const BackendParams& backendParams,
        const std::vector<BackendParams>* backendHistory = nullptr,
        const DOnCreateGroup& onCreate = nullptr);
    // Deletes the group's keys and forgets the group.
    static void DeleteSaveDataGroup(const std::string& groupID);
    // The global group; made on first use if the load-time hook has not run.
    static SaveDataGroup& _pGlobalData();

    // ---- back-ends ----
    static const std::shared_ptr<ISaveDataBackend>& _pDefaultBackend();
    // The same as SetDefaultBackend: a silent swap would strand the groups' key lists.
    static void _pDefaultBackend(std::shared_ptr<ISaveDataBackend> backend);
    // When it is another object: store it, then move the global group and every named group
    // that follows the default over to it.
    static void SetDefaultBackend(std::shared_ptr<ISaveDataBackend> backend);
    static void SetGlobalBackend(const BackendParams& backendParams);

    // ---- exclusive access (an identity token, not a thread lock) ----
    static bool RequestExclusiveAccess(const void* accessor);
    static bool ReleaseExclusiveAccess(const void* accessor);
    static bool _pIsLocked();

    // Kept for the developer tools; the facade neither makes nor reads it.
    static const std::shared_ptr<ZarvikDebugMenu>& _pDebugMenu();
    static void _pDebugMenu(std::shared_ptr<ZarvikDebugMenu> debugMenu);

    // ---- load-time hooks and app events ----
    // Right after the code is loaded; each part is made only when missing.
    static void InitOnLoad();
    static void InitDefaultBackend();
    static void InitGlobalData();
    static void InitExternalGroups();
    // Just before the first scene loads: hooks the app open and close events.
    static void RuntimeInitOnLoad(const AppEvents& appEvents);
    static void OnFirstAppOpen();
    static void OnAppClose();

private:
    struct Gather;
    static void DoLoad(DOnLoadSaveResult onResult);
    static std::vector<std::shared_ptr<SaveDataGroup>> AllGroups();
    static SaveDataGroup& Resolve(SaveDataGroup* group);
};

}  // namespace ZarvikEngine::SaveData
