// The game manager's start-up job, game states and saving.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/Tent.h"
#include "game/TileIdOrder.h"
#include "platform/core/DelayedTasks.h"
#include "tests/game/GameWorldFixture.h"

namespace {

using EGameState = GameManager::EGameState;

// Takes the game manager from its creation through the state event to saving, scene changes and
// lookups. Start-up finishes in the first frame; about 0.75 s later the cameras are switched and
// the event is raised, which the tests read from stateEvents_ with its time. Tiles, spawner, tents
// and stored records are put in place before the manager starts, because start-up or later lookups
// rely on them. Other outcomes are read from the log and from the record saved through Facade.
class GameManagerStartUpTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        MakeRig();
    }

    std::size_t LinesWith(const std::string& text) const { return log_.Count(text); }
};

TEST_F(GameManagerStartUpTest, StartUpFinishesInItsFirstPassAndTheStateEventComes750MsLater) {
    MakeTile("T00", 0, 0, {});
    MakeTile("T01", 7, 0, {{EResourceType::COIN, 5}});
    MakeManager();
    Frames(1);
    // Read in the frame that finished start-up, this is the base for measuring the wait further
    // down.
    const float startedAt = platform::Time::realtimeSinceStartup();
    EXPECT_EQ(manager_->_pInitialisationState(), InitialisationState::FINISHED);
    EXPECT_TRUE(GameManager::_pIsInitialised());
    EXPECT_EQ(LinesWith("[GameManager]  startInitialising"), 1u);
    EXPECT_EQ(LinesWith("[GameManager] SwitchGameState: NULL --> RESUME_LEVEL"), 1u);
    EXPECT_TRUE(stateEvents_.empty());
    // While the wait runs the front camera holds the priority; the follow camera takes it when the
    // wait ends.
    EXPECT_EQ(front_->priority(), 1);

    Frames(60);
    ASSERT_EQ(stateEvents_.size(), 1u);
    EXPECT_EQ(stateEvents_[0].first, EGameState::RESUME_LEVEL);
    const float waited = stateEvents_[0].second - startedAt;
    // The wait ends on the first frame at or after 0.75 s, so it can run over by less than one
    // frame of 1/60 s. The small allowance below 0.75 covers float rounding.
    EXPECT_GE(waited, 0.75f - 1e-4f);
    EXPECT_LT(waited, 0.75f + 1.0f / 60.0f);
    EXPECT_EQ(follow_->priority(), 1);
    EXPECT_EQ(front_->priority(), 0);
    ASSERT_TRUE(GameManager::_pPlayer());
    EXPECT_EQ(follow_->follow(), GameManager::_pPlayer()->transform());

    // The same state again: nothing, not even the event.
    GameManager::SwitchGameState(EGameState::RESUME_LEVEL);
    // Sixty frames cover a whole wait, so an event that was merely delayed would show up in the
    // count.
    Frames(60);
    EXPECT_EQ(LinesWith("SwitchGameState:"), 1u);
    EXPECT_EQ(stateEvents_.size(), 1u);
}

TEST_F(GameManagerStartUpTest, AGameSceneEnteredAgainInPlayComesUp) {
    MakeManager();
    Frames(61);
    ASSERT_EQ(GameManager::_pGameState(), EGameState::RESUME_LEVEL);
    // A second game scene while the process-wide state still says RESUME_LEVEL.
    platform::SceneManager::LoadScene("Start");
    // The scene load took the old objects with it, so the new scene needs its own fidelity object
    // and camera rig.
    MakeFidelity(false);
    MakeRig();
    // MakeRig appended three new cameras; the first three entries belong to the scene that is gone
    // and are removed.
    cameras_.erase(cameras_.begin(), cameras_.begin() + 3);
    manager_ = nullptr;
    MakeManager();
    Frames(61);
    EXPECT_TRUE(GameManager::_pIsInitialised());
    // The second line starts from NULL again, so start-up resets the state first. Otherwise the
    // switch to RESUME_LEVEL would count as the same state and be ignored, and no event would
    // come.
    EXPECT_EQ(LinesWith("[GameManager] SwitchGameState: NULL --> RESUME_LEVEL"), 2u);
    EXPECT_EQ(stateEvents_.size(), 2u);
}

TEST_F(GameManagerStartUpTest, TheWaitSkipsCamerasAndEventWhenTheSceneWentMeanwhile) {
    MakeManager();
    // Ten frames are about 0.17 s, so the scene changes in the middle of the 0.75 s wait.
    Frames(10);
    platform::SceneManager::LoadScene("Empty");
    Frames(60);
    EXPECT_TRUE(stateEvents_.empty());
    // The interrupted wait has to end quietly, without a warning or error about objects that no
    // longer exist. Lines tagged [InternetTime] are left out of the check.
    EXPECT_TRUE(log_.WarningsAndErrorsExcept("[InternetTime]").empty());
}

// The sign is the expected sign of Compare(a, b): -1 when a comes first, 0 when the two are equal.
struct OrderCase {
    const char* name;
    const char* a;
    const char* b;
    int sign;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class TileIdOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(TileIdOrderTest, ComparesAsTheTextOrder) {
    const OrderCase& c = GetParam();
    const int got = TileIdOrder::Compare(c.a, c.b);
    // Just the sign of the result is compared, so Compare may return a negative or positive number
    // of any size.
    EXPECT_EQ((got > 0) - (got < 0), c.sign);
    EXPECT_EQ(-TileIdOrder::Compare(c.b, c.a) > 0, c.sign > 0);
}

// Digits compare as characters, so "10" precedes "9" because 1 is below 9. Letter case is ignored
// at first and decides only between texts that are otherwise equal: "a" precedes "B", while "aB"
// precedes "Ab" because the lower-case letter comes first.
INSTANTIATE_TEST_SUITE_P(Ids, TileIdOrderTest,
                         ::testing::Values(OrderCase{"DigitsAsText", "10", "9", -1},
                                           OrderCase{"CaseInsensitiveFirst", "a", "B", -1},
                                           OrderCase{"LowerBeforeUpper", "a", "A", -1},
                                           OrderCase{"TieBreakAfterFolding", "aB", "Ab", -1},
                                           OrderCase{"PrefixFirst", "T0", "T00", -1},
                                           OrderCase{"Equal", "T05", "T05", 0},
                                           OrderCase{"ShopAfterT", "STATION_SOLDIER", "T00", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerStartUpTest, TilesAreInitialisedInIdOrderAndEqualIdsKeepSceneOrder) {
    Tile* nine = MakeTile("9", 0, 0, {});
    Tile* ten = MakeTile("10", 7, 0, {});
    Tile* upperA = MakeTile("A", 14, 0, {});
    Tile* lowerA = MakeTile("a", 21, 0, {});
    Tile* firstX = MakeTile("x", 28, 0, {});
    Tile* secondX = MakeTile("x", 35, 0, {});
    StartGame();
    const auto& tiles = GameManager::_pTiles();
    ASSERT_TRUE(tiles);
    std::vector<Tile*> order;
    for (const auto& t : *tiles) order.push_back(t.get());
    // The two tiles with id x stay in the order they were made, so the sort has to be stable. The
    // others were made as 9, 10, A, a and come out as 10, 9, a, A.
    EXPECT_EQ(order, (std::vector<Tile*>{ten, nine, lowerA, upperA, firstX, secondX}));
}

TEST_F(GameManagerStartUpTest, SavedSoldiersAreRespawnedInStoredOrderAndUnknownOnesSkipped) {
    // The record has to be stored before StartGame, since the team is respawned during start-up.
    // In the list 2, 0, 7, 1 the 7 matches no soldier type, so three soldiers are expected in the
    // order 2, 0, 1.
    Facade::SetString(SaveData::SAVE_KEY, std::string(R"({"_playerTeam":[2,0,7,1]})"));
    AISpawner* spawner = MakeSpawner();
    StartGame();
    std::vector<GlobalDefines::EInfantryType> spawned;
    for (const auto& soldier : spawner->_aiSpawned) {
        spawned.push_back(soldier->_pInfantryType());
        EXPECT_EQ(soldier->_startSpawnPos, platform::Vector3(0, 0, -4));
        // Without the drop-in animation its timer starts at 0.125, not 1.
        EXPECT_LE(soldier->_spawnAnimTime, 0.125f);
    }
    std::vector<std::string> lines;
    // Searching backwards from position 0 can match just at the start of the text, which makes
    // this a prefix test.
    for (const auto& line : log_.Lines())
        if (line.message.rfind("InitialisePlayer - team:", 0) == 0) lines.push_back(line.message);
    EXPECT_EQ(lines, (std::vector<std::string>{"InitialisePlayer - team:ANIMAL",
                                               "InitialisePlayer - team:FOOT_SOLDIER",
                                               "InitialisePlayer - team:HORSEBACK"}));
    EXPECT_EQ(spawned,
              (std::vector<GlobalDefines::EInfantryType>{GlobalDefines::EInfantryType::ANIMAL,
                                                         GlobalDefines::EInfantryType::FOOT_SOLDIER,
                                                         GlobalDefines::EInfantryType::HORSEBACK}));
    // The single warning belongs to the skipped 7; the three known types add none.
    EXPECT_EQ(log_.Messages(platform::LogType::Warning).size(), 1u);
}

TEST_F(GameManagerStartUpTest, WithoutAPlayerTemplateTheGameComesUpWithoutAPlayer) {
    MakeManager(false);
    // One frame is for start-up and sixty are for the wait, so a late event would have been seen.
    Frames(61);
    EXPECT_TRUE(GameManager::_pIsInitialised());
    EXPECT_EQ(GameManager::_pPlayer(), nullptr);
    EXPECT_EQ(log_.Messages(platform::LogType::Error).size(), 1u);
    // No player to follow: the wait ends without the cameras and the event.
    EXPECT_TRUE(stateEvents_.empty());
}

TEST_F(GameManagerStartUpTest, LoadNextLevelStoresTheStageAndTheTileFlagsBeforeTheNextSceneLoads) {
    MakeTile("T00", 0, 0, {});
    Tile* bought = MakeTile("T01", 7, 0, {{EResourceType::WOOD, 4}});
    StartGame();
    Frames(60);
    EXPECT_FALSE(Facade::HasKey(GlobalDefines::SK_CURRENT_STAGE));
    bought->Unlock(true);  // bought in play; nothing saved since

    GameManager::SwitchGameState(EGameState::LOAD_NEXT_LEVEL);
    // No frame has run since the switch, so the stage and the tiles are saved inside the
    // SwitchGameState call.
    EXPECT_EQ(Facade::GetInt(GlobalDefines::SK_CURRENT_STAGE, -1), 1);
    const std::string record = Facade::GetString(SaveData::SAVE_KEY, std::string()).value_or("");
    // The key comes from the position (7, 0), not from the id T01. The true flag was set by Unlock
    // after the start, so this save has to read the live tile.
    EXPECT_NE(record.find(R"({"_saveKey":"T-7_0_TileWorld","_isUnlocked":true,)"),
              std::string::npos)
        << record;
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), "Start");
    // The tile list is already dropped while the old scene is still active, so the record had to
    // be written before this point or it would lack the tiles.
    EXPECT_FALSE(GameManager::_pTiles());
    EXPECT_FALSE(GameManager::_pIsInitialised());
    Frames(30);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), "Empty");
}

TEST_F(GameManagerStartUpTest, EverySaveWritesTheTileListAndTheManagersKeys) {
    MakeTile("T00", 0, 0, {});
    MakeTile("T01", 7, 0, {{EResourceType::WOOD, 4}});
    StartGame();
    Facade::Save();
    const std::string record = Facade::GetString(SaveData::SAVE_KEY, std::string()).value_or("");
    EXPECT_NE(
        record.find(
            R"("_levelTileSaveData":[{"_saveKey":"T-0_0_TileWorld","_isUnlocked":true,"_resources":[],)"),
        std::string::npos)
        << record;
    // Resource type 0 is WOOD, and 4 is the amount of the tile's cost. Ending the pattern at the
    // comma leaves the fields after it open.
    EXPECT_NE(
        record.find(
            R"({"_saveKey":"T-7_0_TileWorld","_isUnlocked":false,"_resources":[{"_resourceType":0,"_amount":4}],)"),
        std::string::npos)
        << record;
    EXPECT_EQ(Facade::GetInt(GlobalDefines::SK_CURRENT_STAGE, -1), 0);
    EXPECT_FLOAT_EQ(Facade::GetFloat("playerStart.z", 0.0f), -4.0f);
}

TEST_F(GameManagerStartUpTest, TentRadiusIsClampedToTheTable) {
    StartGame();
    EXPECT_FLOAT_EQ(manager_->GetTentRadiusForLvl(1), 18.0f);
    EXPECT_FLOAT_EQ(manager_->GetTentRadiusForLvl(3), 30.0f);
    EXPECT_EQ(log_.Messages(platform::LogType::Error).size(), 0u);
    // Level 0 is raised to level 1 and gives 18; level 7 is lowered and gives the 30 of level 3.
    // Both calls log an error, which makes two, while levels inside the table log none.
    EXPECT_FLOAT_EQ(manager_->GetTentRadiusForLvl(0), 18.0f);
    EXPECT_FLOAT_EQ(manager_->GetTentRadiusForLvl(7), 30.0f);
    EXPECT_EQ(log_.Messages(platform::LogType::Error).size(), 2u);
}

TEST_F(GameManagerStartUpTest, ClosestTentSkipsDestroyedOnesAndTheEarlierWinsATie) {
    auto makeTent = [](const char* name, platform::Vector3 at) {
        auto* go = platform::GameObject::Create(name);
        go->transform()->position(at);
        return go->AddComponent<Tent>();
    };
    Tent* near = makeTent("Near", {0, 0, 3});
    Tent* tie = makeTent("Tie", {3, 0, 0});
    Tent* far = makeTent("Far", {0, 0, 10});
    StartGame();
    auto* from = platform::GameObject::Create("From")->transform();
    // From was never moved and stands at the origin, so Near and Tie are both 3 away and Near wins
    // because it was made first.
    EXPECT_EQ(GameManager::GetClosestTent(from), near);
    // The tent disappears within the call, so the next lookup meets a dead entry and has to skip
    // it. Tie at 3 then beats Far at 10.
    platform::Object::DestroyImmediate(near->gameObject());
    EXPECT_EQ(GameManager::GetClosestTent(from), tie);
    (void)far;
}

TEST_F(GameManagerStartUpTest, NoTentsLogsTheError) {
    StartGame();
    // With no tents the origin is not needed, so even a null transform must give null and the
    // logged error.
    EXPECT_EQ(GameManager::GetClosestTent(nullptr), nullptr);
    EXPECT_EQ(LinesWith("GameManager:GetClosestTent NO TENTS FOUND"), 1u);
}

}  // namespace
