#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/DOnLoadSaveResult.h"
#include "persistence/SaveDataGroup.h"
#include "platform/core/Event.h"
#include "platform/text/DateTime.h"

namespace ZarvikEngine::SaveData {

// Numbered save slots over the save facade: slot N is the named group "slot" + N. Only the
// current slot's group sits on a back-end; the others are parked on none, their data left
// where it was stored. The current index ("SDF_CSI", an int entry, -1 for none) and the
// indices in use ("SDF_SIL", e.g. "2|5", in first-use order) live directly in the key-value
// store, flushed on every change. The typed operations go to the slot group directly, so the
// facade's lock does not hold them back.
//
// Every parked slot makes a facade save report false, as a group on no back-end cannot save.
class SaveSlotFacade {
public:
    using BackendParams = SaveDataGroup::BackendParams;

    static const std::string LOG_TAG;

    static int _pCurrentSlot();
    static int _pCurrSlotIdx();
    // Makes the current slot's group on first use and remembers its index, attaching no
    // relays.
    static std::shared_ptr<SaveDataGroup> _pCurrSlotData();
    static bool _pHasCurrentSlotLoaded();
    static bool _pIsCurrentSlotLoading();
    static bool _pIsCurrentSlotSaving();
    static const std::vector<int>& _pSlotIdxList();
    static std::string _pSlotIdxListAsStr();
    static void _pSlotIdxListAsStr(const std::string& text);

    // Relayed from the current slot's group.
    static platform::Event<>& _OnSaveCurrentSlot();
    static platform::Event<bool>& _OnSaveCurrentSlotResult();
    // Also raised at once when a loaded slot becomes current.
    static platform::Event<>& _OnCurrentSlotLoaded();

    static void SetBackendHistory(const std::vector<BackendParams>* backendHistory);
    static void SetBackend(const BackendParams& backendParams);
    static void SetCurrentSlot(int newSlotIdx, bool forceChanged = false);
    static bool HasSlotData(int slotIdx);
    // A parked slot is first moved back to the slot back-end, and a slot with no group yet in
    // this run gets one there, so that its keys go too. The index is forgotten only once the
    // group is gone (the facade's lock may keep it).
    static void DeleteSlotData(int slotIdx);
    static std::string SlotGroupId(int slotIdx);
    static std::shared_ptr<SaveDataGroup> FindSlotData(int slotIdx);
    static std::shared_ptr<SaveDataGroup> CreateSlotData(int slotIdx);
    static std::shared_ptr<SaveDataGroup> FindOrCreateSlotData(int slotIdx);
    static std::shared_ptr<SaveDataGroup> EnsureSlotData(int slotIdx);
    static bool GetBackendParamsForSlot(int slotIdx, BackendParams& backendParamsOut);
    static void RefreshSlotBackend(int slotIdx);
    static void RememberSlotIdx(int slotIdx);
    static void ForgetSlotIdx(int slotIdx);
    static void SaveSlotIdxList();

    // On the current slot's group; defaults and no-ops without one.
    static bool HasKey(const std::string& key);
    static bool GetBool(const std::string& key, bool defaultValue);
    static int GetInt(const std::string& key, int defaultValue);
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
    static std::uint64_t GetULong(const std::string& key, std::uint64_t defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static double GetDouble(const std::string& key, double defaultValue);
    static std::optional<std::string> GetString(const std::string& key,
                                                const std::optional<std::string>& defaultValue);
    static platform::DateTime GetDateTime(const std::string& key,
                                          const platform::DateTime& defaultValue);
    static void SetBool(const std::string& key, bool value);
    static void SetInt(const std::string& key, int value);
    static void SetLong(const std::string& key, std::int64_t value);
    static void SetULong(const std::string& key, std::uint64_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetDouble(const std::string& key, double value);
    static void SetString(const std::string& key, const std::optional<std::string>& value);
    static void SetDateTime(const std::string& key, const platform::DateTime& value);
    static void DeleteAll();
    static void DeleteKey(const std::string& key);
    // The current group alone; false at once without one.
    static void SaveCurrentSlot(DOnLoadSaveResult onResult = nullptr);

private:
    static void AttachRelays(SaveDataGroup& group);
    static void DetachRelays(SaveDataGroup& group);
    static void RelayOnSave();
    static void RelayOnSaveResult(bool success);
    static void RelayOnLoaded();
    static void DeleteSlotGroup(int slotIdx);
};

}  // namespace ZarvikEngine::SaveData
