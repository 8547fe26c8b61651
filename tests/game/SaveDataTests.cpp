// The game's save record: its exact stored text, reading older or damaged texts, the tile
// entries and their shared requirement lists.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/SaveData.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/LogCapture.h"
#include "support/EngineFixture.h"

namespace {

using Facade = ZarvikEngine::SaveData::SaveDataFacade;
using EResourceType = GlobalDefines::EResourceType;

// Pins down the JSON text of the save record and how that text is read back. Plain conversions go
// through ToJson and FromJson, while the stored cases put a text under SAVE_KEY and then construct
// a SaveData, which loads it. Tile entries hold their requirements through shared pointers, so the
// lookup is checked for handing out the very same list. The text here is that of a default record:
// it fixes the field order, the missing blanks and the 0.0 form of whole floats, so a field added,
// renamed or moved in the writer has to change here too.
constexpr const char* kNewRecord =
    R"({"_levelTileSaveData":[],"_safeAreaTileSaveData":[],"_isFtueComplete":false,)"
    R"("_armoryBatLevel":0,"_showFPS":false,"_playerCarryLimit":0,"_playerTeam":[],)"
    R"("_animalsDroppedInCage":0,"_pondUnlocked":false,"_tentRecaptureTimes":[0.0,0.0,0.0],)"
    R"("_currentLvl":0,"_rateMyAppLevel":0,"_rateMyAppInterstitalSecondsGap":0,)"
    R"("_useFailsafeRateMyApp":false,"_hasCancelledRateMyApp":false,"_hasRatedApp":false,)"
    R"("_musicVolFrac":0.0,"_soundfxVolFrac":0.0,"_volumeSet":false,"_langMenuActiveIndex":0,)"
    R"("_hasSeen_NO_ADS_IAP_popup":false})";

// Builds the two levels of sharing a tile entry holds: a shared list of shared requirements. Each
// call makes a new list, so two holders have the same one only when they are given the same
// variable.
TileResourceRequirements Requirements(std::vector<std::pair<EResourceType, int>> entries) {
    auto list = std::make_shared<std::vector<std::shared_ptr<TileResourceRequirement>>>();
    for (auto [type, amount] : entries)
        list->push_back(
            std::make_shared<TileResourceRequirement>(TileResourceRequirement{type, amount}));
    return list;
}

class SaveDataTest : public EngineTest {};

TEST_F(SaveDataTest, ANewRecordIsWrittenInFieldOrderWithoutBlanks) {
    EXPECT_EQ(SaveData::ToJson(SaveData::Data{}), kNewRecord);
}

TEST_F(SaveDataTest, AFullRecordRoundTripsToTheSameText) {
    SaveData::Data d;
    d._levelTileSaveData.push_back(
        {"T-14_-21_TileWorld", true, Requirements({{EResourceType::ROCK, 0}}), false});
    // The null entry is pushed by hand because the helper makes an object for every pair it is
    // given.
    auto withNone = Requirements({{EResourceType::COIN, 5}});
    withNone->push_back(nullptr);
    d._levelTileSaveData.push_back({"T-0_7_TileWorld", false, withNone, true});
    d._isFtueComplete = true;
    d._playerCarryLimit = 20;
    d._playerTeam = {GlobalDefines::EInfantryType::FOOT_SOLDIER,
                     GlobalDefines::EInfantryType::ANIMAL};
    // 0.1f has no exact binary form, so a writer that widened it to double and printed all digits
    // would not give the 0.1 expected below.
    d._tentRecaptureTimes = {0.0f, 0.1f, 187.25f};
    d._musicVolFrac = 0.8f;
    d._volumeSet = true;

    const std::string text = SaveData::ToJson(d);
    // Enumerators are stored as numbers, here 4 for ROCK and 3 for COIN further down, so
    // renumbering EResourceType would change what existing saves mean.
    EXPECT_NE(
        text.find(
            R"({"_saveKey":"T-14_-21_TileWorld","_isUnlocked":true,)"
            R"("_resources":[{"_resourceType":4,"_amount":0}],"_spawnedFromBluePrint":false})"),
        std::string::npos)
        << text;
    // A none requirement is written as nothing to pay; floats in their shortest form.
    EXPECT_NE(text.find(R"({"_resourceType":3,"_amount":5},{"_resourceType":0,"_amount":0}])"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("_tentRecaptureTimes":[0.0,0.1,187.25])"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("_musicVolFrac":0.8,)"), std::string::npos) << text;

    SaveData::Data back;
    std::string error;
    ASSERT_TRUE(SaveData::FromJson(text, back, error)) << error;
    // The texts match although the first record held a null: it was written as type 0, amount 0,
    // and comes back as a real object that is written the same way.
    EXPECT_EQ(SaveData::ToJson(back), text);
    ASSERT_EQ(back._levelTileSaveData.size(), 2u);
    ASSERT_EQ(back._levelTileSaveData[1]._resources->size(), 2u);
    EXPECT_EQ((*back._levelTileSaveData[1]._resources)[1]->_amount, 0);
}

struct StoredCase {
    const char* name;
    const char* text;
    // Compared whole, so the length counts too: a stored [12.5,3] is filled up to three entries
    // with a 0, while a list of four keeps all four.
    std::vector<float> timers;
    int carryLimit;
    bool ftueComplete;
    std::size_t tiles;
    // Tells whether the text as a whole is accepted, not whether each field in it was good.
    bool readable;
};

// GoogleTest finds this through the argument's type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredRecordTest : public EngineTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredRecordTest, LoadsIntoTheExpectedRecord) {
    const StoredCase& c = GetParam();
    // Has to come before the record is constructed, because the checks read _data right after
    // construction with no separate load call.
    Facade::SetString(SaveData::SAVE_KEY, std::string(c.text));
    SaveData record;
    const SaveData::Data& d = *record._data;
    EXPECT_EQ(d._tentRecaptureTimes, c.timers);
    EXPECT_EQ(d._playerCarryLimit, c.carryLimit);
    EXPECT_EQ(d._isFtueComplete, c.ftueComplete);
    EXPECT_EQ(d._levelTileSaveData.size(), c.tiles);
    const auto errors = log_.Messages(platform::LogType::Error);
    if (c.readable) {
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    } else {
        // Stops the test here on any other count, so that errors[0] exists below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("[SaveData] Load: ", 0), 0u) << errors[0];
    }
}

// In WrongTypes the quoted "20" gives 0, the number 1 is not taken as true, the string gives three
// zero timers, and of the two tile entries the object is kept and the 7 dropped. Corrupt breaks
// off after a good carry limit of 20, yet 0 is expected: nothing is kept from a text that does not
// parse.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoredRecordTest,
    ::testing::Values(
        StoredCase{"NoTimers",
                   R"({"_playerCarryLimit":20,"_isFtueComplete":true})",
                   {0, 0, 0},
                   20,
                   true,
                   0,
                   true},
        StoredCase{
            "TwoTimers", R"({"_tentRecaptureTimes":[12.5,3]})", {12.5f, 3, 0}, 0, false, 0, true},
        StoredCase{
            "FourTimers", R"({"_tentRecaptureTimes":[1,2,3,4]})", {1, 2, 3, 4}, 0, false, 0, true},
        StoredCase{"WrongTypes",
                   R"({"_playerCarryLimit":"20","_isFtueComplete":1,"_tentRecaptureTimes":"x",)"
                   R"("_levelTileSaveData":[{"_saveKey":"T-0_0_TileWorld"},7]})",
                   {0, 0, 0},
                   0,
                   false,
                   1,
                   true},
        StoredCase{"Corrupt", R"({"_playerCarryLimit":20,)", {0, 0, 0}, 0, false, 0, false},
        StoredCase{"NotAnObject", R"([1,2,3])", {0, 0, 0}, 0, false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveDataTest, ANullRequirementReadsAsNothingToPay) {
    SaveData::Data d;
    std::string error;
    ASSERT_TRUE(SaveData::FromJson(
        R"({"_levelTileSaveData":[{"_saveKey":"k","_isUnlocked":false,"_resources":[null,{"_resourceType":0,"_amount":6}]}]})",
        d, error));
    const auto& list = *d._levelTileSaveData.at(0)._resources;
    ASSERT_EQ(list.size(), 2u);
    // A null in the text must become an object with amount 0, so code that walks the list can read
    // each entry without a null check.
    ASSERT_TRUE(list[0]);
    EXPECT_EQ(list[0]->_amount, 0);
    EXPECT_EQ(list[1]->_amount, 6);
}

TEST_F(SaveDataTest, TileLookupTakesTheFirstMatchAndClearsTheOutsOnAMiss) {
    SaveData record;
    auto first = Requirements({{EResourceType::WOOD, 3}});
    // The first entry differs from the key only in case and the last repeats it. Both are
    // unlocked, so a search that ignored case or took the last match would return true in the
    // flag.
    record._data->_levelTileSaveData = {{"T-1_2_A", true, Requirements({}), false},
                                        {"T-1_2_a", false, first, false},
                                        {"T-1_2_a", true, Requirements({}), false}};
    bool unlocked = true;
    TileResourceRequirements found;
    ASSERT_TRUE(record.TryGetLevelTileData("T-1_2_a", unlocked, found));
    EXPECT_FALSE(unlocked);
    EXPECT_EQ(found, first);  // the same list, not a copy

    // found still holds the list of the hit above, so the null check below shows that a miss
    // writes it.
    EXPECT_FALSE(record.TryGetLevelTileData("T-9_9_a", unlocked, found));
    EXPECT_FALSE(unlocked);
    EXPECT_EQ(found, nullptr);
}

TEST_F(SaveDataTest, EverySaveEventWritesTheRecordAndAFreedRecordLeavesTheEvent) {
    {
        SaveData record;
        record._data->_playerCarryLimit = 20;
        Facade::Save();
        const auto text = Facade::GetString(SaveData::SAVE_KEY, std::nullopt);
        ASSERT_TRUE(text);
        EXPECT_NE(text->find(R"("_playerCarryLimit":20)"), std::string::npos);
    }
    // The record was destroyed at the end of the scope. If it still listened to the save event,
    // the next Save would replace this marker with its JSON.
    Facade::SetString(SaveData::SAVE_KEY, std::string("kept"));
    Facade::Save();
    EXPECT_EQ(Facade::GetString(SaveData::SAVE_KEY, std::nullopt), "kept");
}

}  // namespace
