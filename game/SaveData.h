#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/GlobalDefines.h"
#include "game/TileResourceRequirement.h"
#include "platform/core/Ref.h"

class Tile;

// The game's own save record: one JSON text under "qemzut_sd" in the global group, written
// at every save event. Its fields are public; the Parts that keep state in it write them
// directly, and the game manager rebuilds the tile list before each save.
class SaveData {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[SaveData] ";
    static constexpr const char* SAVE_KEY = "qemzut_sd";

    // One stored tile. `_resources` is the tile's own requirement list after the tile has
    // taken its entry at load, so payments made in play reach the next save.
    struct TileSaveData {
        std::string _saveKey;
        bool _isUnlocked = false;
        TileResourceRequirements _resources;
        bool _spawnedFromBluePrint = false;
    };

    // Kept for the record's shape; nothing holds one.
    struct ClawSaveData {
        std::string _saveKey;
        bool _isUnlocked = false;
    };

    // Field order is the stored key order.
    struct Data {
        std::vector<TileSaveData> _levelTileSaveData;
        std::vector<TileSaveData> _safeAreaTileSaveData;
        bool _isFtueComplete = false;
        int _armoryBatLevel = 0;
        bool _showFPS = false;
        int _playerCarryLimit = 0;
        std::vector<GlobalDefines::EInfantryType> _playerTeam;
        int _animalsDroppedInCage = 0;
        bool _pondUnlocked = false;
        std::vector<float> _tentRecaptureTimes{0.0f, 0.0f, 0.0f};
        int _currentLvl = 0;
        int _rateMyAppLevel = 0;
        int _rateMyAppInterstitalSecondsGap = 0;
        bool _useFailsafeRateMyApp = false;
        bool _hasCancelledRateMyApp = false;
        bool _hasRatedApp = false;
        float _musicVolFrac = 0.0f;
        float _soundfxVolFrac = 0.0f;
        bool _volumeSet = false;
        int _langMenuActiveIndex = 0;
        bool _hasSeen_NO_ADS_IAP_popup = false;
    };

    // A new record, loaded from the store, then subscribed to the save event.
    SaveData();
    // Leaves the save event, so no save calls into a freed record.
    ~SaveData();
    SaveData(const SaveData&) = delete;
    SaveData& operator=(const SaveData&) = delete;

    std::shared_ptr<Data> _data;

    void Load();
    void Save();

    void SetLevelTileData(const std::vector<platform::Ref<Tile>>& tiles);
    void SetSafeAreaTileData(const std::vector<platform::Ref<Tile>>& tiles);
    // The stored flag and requirement list of the first entry with that key (ordinal).
    // Both outs are cleared first.
    bool TryGetLevelTileData(const std::string& saveKey, bool& isUnlocked,
                             TileResourceRequirements& resources) const;
    bool TryGetSafeAreaTileData(const std::string& saveKey, bool& isUnlocked,
                                TileResourceRequirements& resources) const;
    void ClearLevelTileData();
    void ClearSafeAreaTileData();

    // The stored text of a record: no white space, keys in field order, enumerations as
    // numbers, floats in their shortest form, a none requirement as type 0 amount 0.
    static std::string ToJson(const Data& data);
    // A record from stored text. Missing or wrongly typed keys keep the new record's value;
    // a timer array shorter than three is padded with 0. False (and `error` set) for text
    // that is not a JSON object.
    static bool FromJson(const std::string& text, Data& out, std::string& error);

private:
    void SetTileData(const std::vector<platform::Ref<Tile>>& tiles,
                     std::vector<TileSaveData>& list);
    static bool TryGetTileData(const std::string& saveKey, const std::vector<TileSaveData>& list,
                               const TileSaveData*& entry);
};
