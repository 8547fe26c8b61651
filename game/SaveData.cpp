/*
 * Keeps the game's state in one Data record and moves it to and from JSON text held by the save
 * facade. Construction loads the record and then joins the save event; each Save copies the live
 * sound levels in and stores the text. Reading is lenient for single keys, but text that is not a
 * JSON object is refused whole and leaves a fresh record. Load puts a new Data object in place, so
 * a pointer kept to the earlier one no longer reaches what is saved.
 */
#include "game/SaveData.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/SoundFacade.h"
#include "game/Tile.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/Debug.h"

namespace {

using Json = nlohmann::ordered_json;
using Facade = ZarvikEngine::SaveData::SaveDataFacade;
using platform::Debug;

// A float as the double of its shortest decimal text, so the writer prints "0.1" and not
// the widened 0.10000000149011612.
double ShortestFloat(float value) {
    // to_chars writes no terminator and is offered one byte less than the buffer, which leaves
    // room for the one strtod needs.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    if (ec != std::errc()) return value;
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

Json RequirementsToJson(const TileResourceRequirements& list) {
    Json out = Json::array();
    // A null list is stored like an empty one, so it comes back as an empty list and not as null.
    if (!list) return out;
    for (const auto& entry : *list) {
        Json item = Json::object();
        item["_resourceType"] = entry ? static_cast<int>(entry->_resourceType) : 0;
        item["_amount"] = entry ? entry->_amount : 0;
        out.push_back(std::move(item));
    }
    return out;
}

Json TileListToJson(const std::vector<SaveData::TileSaveData>& list) {
    Json out = Json::array();
    for (const auto& tile : list) {
        Json item = Json::object();
        item["_saveKey"] = tile._saveKey;
        item["_isUnlocked"] = tile._isUnlocked;
        item["_resources"] = RequirementsToJson(tile._resources);
        item["_spawnedFromBluePrint"] = tile._spawnedFromBluePrint;
        out.push_back(std::move(item));
    }
    return out;
}

// Readers: a value of the wrong kind leaves the default in place.
void Read(const Json& obj, const char* key, bool& out) {
    auto it = obj.find(key);
    if (it != obj.end() && it->is_boolean()) out = it->get<bool>();
}

// Accepts whole numbers that fit an int and leaves out untouched otherwise: 3000000000, 2.0 and
// true are all refused.
bool ToInt(const Json& value, int& out) {
    if (value.is_number_integer()) {
        // The library counts unsigned values as integers too. They are tested in their own type,
        // because the largest 64-bit value read as signed would become -1 and pass the range test
        // below.
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(u);
            return true;
        }
        const auto i = value.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(i);
        return true;
    }
    return false;
}

void Read(const Json& obj, const char* key, int& out) {
    auto it = obj.find(key);
    // The result is ignored on purpose of the default: a refused value leaves the field as it was.
    if (it != obj.end()) ToInt(*it, out);
}

void Read(const Json& obj, const char* key, float& out) {
    auto it = obj.find(key);
    // is_number also takes whole numbers, so a stored 1 reads as 1.0.
    if (it != obj.end() && it->is_number()) out = static_cast<float>(it->get<double>());
}

void Read(const Json& obj, const char* key, std::string& out) {
    auto it = obj.find(key);
    if (it != obj.end() && it->is_string()) out = it->get<std::string>();
}

// A null entry reads as nothing to pay.
TileResourceRequirements RequirementsFromJson(const Json& value) {
    auto list = std::make_shared<std::vector<std::shared_ptr<TileResourceRequirement>>>();
    // Anything but an array gives an empty list, never a null one, so the result can be walked
    // without a test.
    if (!value.is_array()) return list;
    for (const auto& item : value) {
        auto entry = std::make_shared<TileResourceRequirement>();
        if (item.is_object()) {
            // A missing or refused type reads as 0, while a missing amount keeps the new entry's
            // own default.
            int type = 0;
            Read(item, "_resourceType", type);
            entry->_resourceType = static_cast<GlobalDefines::EResourceType>(type);
            Read(item, "_amount", entry->_amount);
        } else if (!item.is_null()) {
            // Strings, numbers and the like are dropped; a null falls through and keeps its place
            // as a default entry.
            continue;
        }
        list->push_back(std::move(entry));
    }
    return list;
}

// A missing key or a value that is not an array leaves the list alone. An array replaces it,
// without the items that are not objects.
void ReadTileList(const Json& obj, const char* key, std::vector<SaveData::TileSaveData>& out) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_array()) return;
    out.clear();
    for (const auto& item : *it) {
        if (!item.is_object()) continue;
        SaveData::TileSaveData tile;
        Read(item, "_saveKey", tile._saveKey);
        Read(item, "_isUnlocked", tile._isUnlocked);
        auto resources = item.find("_resources");
        // A default Json is null, which RequirementsFromJson turns into an empty list, so a tile
        // stored without this key still gets a list to work with.
        tile._resources = resources != item.end() ? RequirementsFromJson(*resources)
                                                  : RequirementsFromJson(Json());
        Read(item, "_spawnedFromBluePrint", tile._spawnedFromBluePrint);
        out.push_back(std::move(tile));
    }
}

}  // namespace

// Subscribes after Load, so the first save event this record answers finds it already filled.
SaveData::SaveData() : _data(std::make_shared<Data>()) {
    Load();
    Facade::_pOnSave().Add(platform::Delegate<void()>(this, &SaveData::Save));
}

// The delegate is built anew from the same object and method as in the constructor, so the two
// must be changed together.
SaveData::~SaveData() {
    Facade::_pOnSave().Remove(platform::Delegate<void()>(this, &SaveData::Save));
}

void SaveData::Load() {
    // Starting from a fresh record means that a missing key, an empty text and a failed parse all
    // end with the defaults, and nothing of the previous record remains.
    _data = std::make_shared<Data>();
    if (!Facade::HasKey(SAVE_KEY)) return;
    const std::string text = Facade::GetString(SAVE_KEY, std::string()).value_or(std::string());
    if (text.empty()) return;
    Data loaded;
    std::string error;
    if (!FromJson(text, loaded, error)) {
        Debug::LogError(std::string(DEBUG_LOG_PREFIX) + "Load: " + error);
        return;
    }
    *_data = std::move(loaded);
    // The stored levels are applied only when the flag is set. Without the test, the 0 of a record
    // that never had its volume set would be pushed to both channels.
    if (_data->_volumeSet) {
        SoundFacade::SetVolumeLevel(SoundFacade::eVolumeChannels::SFX_MASTER,
                                    _data->_soundfxVolFrac);
        SoundFacade::SetVolumeLevel(SoundFacade::eVolumeChannels::MUSIC_MASTER,
                                    _data->_musicVolFrac);
    }
}

// The levels are read back from SoundFacade first, so a value written straight into these two
// fields is replaced here and never reaches the text.
void SaveData::Save() {
    if (!_data) return;
    _data->_musicVolFrac = SoundFacade::GetVolumeLevel(SoundFacade::eVolumeChannels::MUSIC_MASTER);
    _data->_soundfxVolFrac = SoundFacade::GetVolumeLevel(SoundFacade::eVolumeChannels::SFX_MASTER);
    Facade::SetString(SAVE_KEY, ToJson(*_data));
}

void SaveData::SetLevelTileData(const std::vector<platform::Ref<Tile>>& tiles) {
    if (!_data) return;
    SetTileData(tiles, _data->_levelTileSaveData);
    Save();
}

void SaveData::SetSafeAreaTileData(const std::vector<platform::Ref<Tile>>& tiles) {
    if (!_data) return;
    SetTileData(tiles, _data->_safeAreaTileSaveData);
    Save();
}

// Rebuilds the list from nothing, leaving out references whose tile is gone. Pointers that
// TryGetTileData gave into this list do not survive the call.
void SaveData::SetTileData(const std::vector<platform::Ref<Tile>>& tiles,
                           std::vector<TileSaveData>& list) {
    Debug::Log(std::string(DEBUG_LOG_PREFIX) + " SAVEDUMP: SetTileData START ");
    list.clear();
    for (const auto& ref : tiles) {
        Tile* tile = ref.get();
        if (!tile) continue;
        list.push_back({tile->_pSaveKey(), tile->_pIsUnlocked(),
                        tile->_pRuntimeResourceRequirements(), tile->_pDidSpawnFromBlueprint()});
    }
}

// Scans from the front, so with duplicate keys the first entry wins. The result points into the
// list and holds only until the list changes.
bool SaveData::TryGetTileData(const std::string& saveKey, const std::vector<TileSaveData>& list,
                              const TileSaveData*& entry) {
    entry = nullptr;
    for (const auto& tile : list) {
        if (tile._saveKey == saveKey) {
            entry = &tile;
            return true;
        }
    }
    return false;
}

bool SaveData::TryGetLevelTileData(const std::string& saveKey, bool& isUnlocked,
                                   TileResourceRequirements& resources) const {
    isUnlocked = false;
    resources.reset();
    const TileSaveData* entry = nullptr;
    if (!_data || !TryGetTileData(saveKey, _data->_levelTileSaveData, entry)) return false;
    isUnlocked = entry->_isUnlocked;
    // This shares the record's list instead of copying it, so a change made through resources also
    // changes what the next save stores.
    resources = entry->_resources;
    return true;
}

// Works like the level lookup but on the safe-area list; a key stored only for the level is not
// found here.
bool SaveData::TryGetSafeAreaTileData(const std::string& saveKey, bool& isUnlocked,
                                      TileResourceRequirements& resources) const {
    isUnlocked = false;
    resources.reset();
    const TileSaveData* entry = nullptr;
    if (!_data || !TryGetTileData(saveKey, _data->_safeAreaTileSaveData, entry)) return false;
    isUnlocked = entry->_isUnlocked;
    resources = entry->_resources;
    return true;
}

// Empties the level list alone; the safe-area entries stay.
void SaveData::ClearLevelTileData() {
    if (_data) _data->_levelTileSaveData.clear();
    Facade::Save();
}

void SaveData::ClearSafeAreaTileData() {
    if (_data) _data->_safeAreaTileSaveData.clear();
    Facade::Save();
}

std::string SaveData::ToJson(const Data& d) {
    // ordered_json keeps keys in the order they are inserted, so the order of these statements is
    // the order in the text. A new field needs a line here and a matching Read in FromJson, or its
    // value is lost on the next load.
    Json j = Json::object();
    j["_levelTileSaveData"] = TileListToJson(d._levelTileSaveData);
    j["_safeAreaTileSaveData"] = TileListToJson(d._safeAreaTileSaveData);
    j["_isFtueComplete"] = d._isFtueComplete;
    j["_armoryBatLevel"] = d._armoryBatLevel;
    j["_showFPS"] = d._showFPS;
    j["_playerCarryLimit"] = d._playerCarryLimit;
    Json team = Json::array();
    for (auto type : d._playerTeam) team.push_back(static_cast<int>(type));
    j["_playerTeam"] = std::move(team);
    j["_animalsDroppedInCage"] = d._animalsDroppedInCage;
    j["_pondUnlocked"] = d._pondUnlocked;
    Json timers = Json::array();
    for (float t : d._tentRecaptureTimes) timers.push_back(ShortestFloat(t));
    j["_tentRecaptureTimes"] = std::move(timers);
    j["_currentLvl"] = d._currentLvl;
    j["_rateMyAppLevel"] = d._rateMyAppLevel;
    j["_rateMyAppInterstitalSecondsGap"] = d._rateMyAppInterstitalSecondsGap;
    j["_useFailsafeRateMyApp"] = d._useFailsafeRateMyApp;
    j["_hasCancelledRateMyApp"] = d._hasCancelledRateMyApp;
    j["_hasRatedApp"] = d._hasRatedApp;
    j["_musicVolFrac"] = ShortestFloat(d._musicVolFrac);
    j["_soundfxVolFrac"] = ShortestFloat(d._soundfxVolFrac);
    j["_volumeSet"] = d._volumeSet;
    j["_langMenuActiveIndex"] = d._langMenuActiveIndex;
    j["_hasSeen_NO_ADS_IAP_popup"] = d._hasSeen_NO_ADS_IAP_popup;
    return j.dump();
}

bool SaveData::FromJson(const std::string& text, Data& out, std::string& error) {
    Json j;
    // The parser throws on malformed text; catching it here lets the caller handle that and a
    // non-object in the same way, by the false result and the error text.
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {
        error = e.what();
        return false;
    }
    if (!j.is_object()) {
        error = "the stored text is not a JSON object";
        return false;
    }
    // Filled on the side and moved into out only at the end, so a failure leaves out as it was.
    // Each field already holds its default when its Read runs, which is what a missing key falls
    // back to.
    Data d;
    ReadTileList(j, "_levelTileSaveData", d._levelTileSaveData);
    ReadTileList(j, "_safeAreaTileSaveData", d._safeAreaTileSaveData);
    Read(j, "_isFtueComplete", d._isFtueComplete);
    Read(j, "_armoryBatLevel", d._armoryBatLevel);
    Read(j, "_showFPS", d._showFPS);
    Read(j, "_playerCarryLimit", d._playerCarryLimit);
    // Items that are not whole ints drop out and later ones move up: [1, "x", 2] gives a team of 1
    // and 2.
    if (auto it = j.find("_playerTeam"); it != j.end() && it->is_array()) {
        for (const auto& item : *it) {
            int type = 0;
            if (ToInt(item, type))
                d._playerTeam.push_back(static_cast<GlobalDefines::EInfantryType>(type));
        }
    }
    Read(j, "_animalsDroppedInCage", d._animalsDroppedInCage);
    Read(j, "_pondUnlocked", d._pondUnlocked);
    // Position matters for the timers, so an item that is not a number becomes 0 instead of
    // dropping out: [5, "x", 7] gives 5, 0, 7. The list is cleared first, or the stored values
    // would land behind the three default zeros.
    if (auto it = j.find("_tentRecaptureTimes"); it != j.end() && it->is_array()) {
        d._tentRecaptureTimes.clear();
        for (const auto& item : *it)
            d._tentRecaptureTimes.push_back(item.is_number() ? item.get<float>() : 0.0f);
    }
    // Tents index the timers by id 0 to 2.
    while (d._tentRecaptureTimes.size() < 3) d._tentRecaptureTimes.push_back(0.0f);
    Read(j, "_currentLvl", d._currentLvl);
    Read(j, "_rateMyAppLevel", d._rateMyAppLevel);
    Read(j, "_rateMyAppInterstitalSecondsGap", d._rateMyAppInterstitalSecondsGap);
    Read(j, "_useFailsafeRateMyApp", d._useFailsafeRateMyApp);
    Read(j, "_hasCancelledRateMyApp", d._hasCancelledRateMyApp);
    Read(j, "_hasRatedApp", d._hasRatedApp);
    Read(j, "_musicVolFrac", d._musicVolFrac);
    Read(j, "_soundfxVolFrac", d._soundfxVolFrac);
    Read(j, "_volumeSet", d._volumeSet);
    Read(j, "_langMenuActiveIndex", d._langMenuActiveIndex);
    Read(j, "_hasSeen_NO_ADS_IAP_popup", d._hasSeen_NO_ADS_IAP_popup);
    out = std::move(d);
    return true;
}
