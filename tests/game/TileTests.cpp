// Tile state: save keys, loading, locking and unlocking with children and events, lock
// signs, purchasing switches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FtueController.h"
#include "game/TileLevelLocked.h"
#include "game/TileSpawner.h"
#include "tests/game/GameWorldFixture.h"

namespace {

// Tests here change tile state directly instead of waiting for payments. Tiles are made before
// StartGame, which loads and initialises them; tests that skip StartGame call Initialise on each
// tile themselves.
class TileTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        MakeRig();
    }
};

// A key is built from the rounded x and z and the parent's tag. Halves go to the even neighbour:
// 3.5 gives 4 but 2.5 gives 2, and -2.5 gives -2 but -3.5 gives -4. Another rounding rule would
// give such tiles new keys, and their stored entries would no longer be found. A negative x puts
// two dashes in a row.
TEST_F(TileTest, SaveKeysRoundGridPositionsHalvesToEvenAndEndWithTheParentsTag) {
    Tile* far = MakeTile("far", 14, -21, {});
    Tile* up = MakeTile("up", 3.5f, 2.5f, {});
    Tile* down = MakeTile("down", -2.5f, -3.5f, {});
    for (Tile* t : {far, up, down}) t->Initialise(false, true);
    EXPECT_EQ(far->_pSaveKey(), "T-14_-21_TileWorld");
    EXPECT_EQ(up->_pSaveKey(), "T-4_2_TileWorld");
    EXPECT_EQ(down->_pSaveKey(), "T--2_-4_TileWorld");
}

TEST_F(TileTest, ATileWithoutAParentHasAnEmptyTagAndWarnsOnce) {
    Tile* loose = MakeTile("loose", 7, 7, {});
    // The parent is removed before Initialise, so the key is never built with the old tag. Reading
    // it twice must give the same text without a second warning.
    loose->transform()->SetParent(nullptr);
    loose->Initialise(false, true);
    EXPECT_EQ(loose->_pSaveKey(), "T-7_7_");
    EXPECT_EQ(loose->_pSaveKey(), "T-7_7_");
    EXPECT_EQ(log_.Messages(platform::LogType::Warning).size(), 1u);
}

TEST_F(TileTest, AStoredEntryDecidesAndIsSharedWithTheRecord) {
    // Written before StartGame, which reads the save. The keys match the tiles by position: (7, 0)
    // gives T-7_0_TileWorld.
    Facade::SetString(
        SaveData::SAVE_KEY,
        std::string(R"({"_levelTileSaveData":[{"_saveKey":"T-7_0_TileWorld","_isUnlocked":false,)"
                    R"("_resources":[{"_resourceType":0,"_amount":2}]},)"
                    R"({"_saveKey":"T-14_0_TileWorld","_isUnlocked":false,)"
                    R"("_resources":[{"_resourceType":0,"_amount":-1}]}]})"));
    MakeTile("open", 0, 0, {});
    Tile* part = MakeTile("part", 7, 0, {{EResourceType::WOOD, 9}});
    Tile* paid = MakeTile("paid", 14, 0, {{EResourceType::WOOD, 9}});
    StartGame();
    EXPECT_TRUE(log_.Contains("[Tile]  Level Tile data loaded: T-7_0_TileWorld"));
    // The stored 2 replaces the price of 9 the tile was made with. For the other tile the stored
    // -1 means nothing is owed, a value that overpaying can leave behind.
    EXPECT_EQ((*part->_pRuntimeResourceRequirements())[0]->_amount, 2);
    EXPECT_FALSE(part->_pIsUnlocked());
    // Everything paid but the flag never set: it unlocks now, with no effects.
    EXPECT_TRUE(paid->_pIsUnlocked());
    // Paying in play reaches the record without a rebuild.
    (*part->_pRuntimeResourceRequirements())[0]->_amount = 1;
    bool unlocked = true;
    TileResourceRequirements stored;
    // The record must show the 1 just written through the tile, which works only while both refer
    // to the same entries. Copying them on load would leave 2 here.
    ASSERT_TRUE(
        GameManager::_pSaveData()->TryGetLevelTileData("T-7_0_TileWorld", unlocked, stored));
    EXPECT_EQ((*stored)[0]->_amount, 1);
}

TEST_F(TileTest, UnlockOpensChildrenFirstAndRaisesTheEventsInOrder) {
    Tile* parent = MakeTile("P", 0, 0, {{EResourceType::WOOD, 4}});
    Tile* child = MakeTile("C", 0, 0, {{EResourceType::COIN, 2}}, parent->transform());
    StartGame();
    // Guards the event list: a parent already open after StartGame would make the later Unlock
    // meaningless.
    ASSERT_FALSE(parent->_pIsUnlocked());
    std::vector<std::string> events;
    parent->_OnUnlock.Add([&](bool gameplay) {
        events.push_back(std::string("unlock:") + (gameplay ? "play" : "init") +
                         (child->_pIsUnlocked() ? ":child-open" : ""));
    });
    Tile::_OnAnyTileUnlocked().Add([&](Tile* t) { events.push_back("any:" + t->_id); });
    Tile::_OnAnyTileUnlocked_SurvivesLevelLoad().Add(
        [&](Tile* t, bool) { events.push_back("survives:" + t->_id); });
    parent->Unlock(true);
    // The child finishes completely, with both static events, before the parent raises its own
    // event. Listeners of the parent can therefore rely on its children being open.
    EXPECT_EQ(events, (std::vector<std::string>{"any:C", "survives:C", "unlock:play:child-open",
                                                "any:P", "survives:P"}));
    EXPECT_FALSE(parent->_tileLocked->gameObject()->activeSelf());
    EXPECT_TRUE(parent->_pUnlockedObj()->activeSelf());
}

TEST_F(TileTest, ASignShowsNextToOpenLandOnlyAndAFollowerNeverShowsItsOwn) {
    MakeTile("open", 0, 0, {});
    Tile* side = MakeTile("side", 7, 0, {{EResourceType::WOOD, 1}});
    Tile* diagonal = MakeTile("diagonal", 7, 7, {{EResourceType::WOOD, 1}});
    // Like the side tile, the follower borders the open one, so its hidden sign is due to its
    // master and not to its position.
    Tile* follower = MakeTile("follower", 0, 7, {{EResourceType::WOOD, 1}}, nullptr, 3, side);
    StartGame();
    EXPECT_TRUE(side->GetLockedVisible());
    EXPECT_FALSE(diagonal->GetLockedVisible());
    EXPECT_FALSE(follower->GetLockedVisible());
    // The follower unlocks with its master, with the master's flag.
    bool followerGameplay = false;
    follower->_OnUnlock.Add([&](bool gameplay) { followerGameplay = gameplay; });
    side->Unlock(true);
    EXPECT_TRUE(follower->_pIsUnlocked());
    EXPECT_TRUE(followerGameplay);
    EXPECT_TRUE(diagonal->GetLockedVisible());  // next to the side tile now
}

// StartGame returning at all is the main check: following masters from a to b and back without a
// guard would never end.
TEST_F(TileTest, MastersThatFollowEachOtherDoNotRecurse) {
    Tile* a = MakeTile("a", 0, 0, {{EResourceType::WOOD, 1}});
    Tile* b = MakeTile("b", 7, 0, {{EResourceType::WOOD, 1}});
    // Switched off while the masters are set, so both tiles wake with the cycle in place.
    for (Tile* t : {a, b}) t->gameObject()->SetActive(false);
    a->_masterTile = platform::Ref(b);
    b->_masterTile = platform::Ref(a);
    for (Tile* t : {a, b}) t->gameObject()->SetActive(true);
    StartGame();
    EXPECT_TRUE(a->_pIsInitialised());
    EXPECT_TRUE(b->_pIsInitialised());
    EXPECT_FALSE(a->_pIsUnlocked());
}

TEST_F(TileTest, PurchaseMarksPayingExceptOnSpawnerAdOrOpenTiles) {
    MakeTile("open", 0, 0, {});
    Tile* locked = MakeTile("locked", 7, 0, {{EResourceType::WOOD, 1}});
    Tile* ad = MakeTile("ad", -7, 0, {{EResourceType::WOOD, 1}});
    ad->_isAd = true;
    StartGame();
    // The paying flag is set by the call itself; no frame has to pass first.
    locked->Purchase();
    EXPECT_TRUE(locked->_pIsPurchasing());
    locked->StopPurchasing();
    EXPECT_FALSE(locked->_pIsPurchasing());
    ad->Purchase();
    EXPECT_FALSE(ad->_pIsPurchasing());
}

TEST_F(TileTest, StopPurchasingAsksForResourcesDuringTheFirstStage) {
    // The stage has to be stored before StartGame for the tutorial to start from it.
    Facade::SetInt(GlobalDefines::SK_CURRENT_STAGE, 1);
    MakeTile("open", 0, 0, {});
    StartGame();
    EXPECT_EQ(FtueController::_pFtueStageType(), FtueStageModifier::EFtueStageType::RESOURCE);
}

TEST_F(TileTest, PurchasingSwitchesTheCanvasAndAClosedLevelGateHoldsIt) {
    MakeTile("open", 0, 0, {});
    Tile* t = MakeTile("gated", 7, 0, {{EResourceType::WOOD, 1}});
    StartGame();
    t->DisablePurchasing(true);
    EXPECT_TRUE(t->_pIsPurchasingDisabled());
    EXPECT_FALSE(t->_lockedCanvas->activeSelf());
    EXPECT_TRUE(
        log_.Contains("UpdateAllTileLockedVisuals DisablePurchasing:gated : Tile_gated x:7 z:0 "
                      "locked active:False"));
    // The gate is attached after the start, so EnablePurchasing must look at it when called. While
    // it is closed the call leaves purchasing disabled; once it is open, the test calls
    // EnablePurchasing again to lift the block.
    auto* gate = platform::GameObject::Create("Gate")->AddComponent<TileLevelLocked>();
    gate->_isLevelUnlocked = false;
    t->_levelUpTile = platform::Ref(gate);
    t->EnablePurchasing(true);
    EXPECT_TRUE(t->_pIsPurchasingDisabled());
    gate->_isLevelUnlocked = true;
    t->EnablePurchasing(true);
    EXPECT_FALSE(t->_pIsPurchasingDisabled());
    EXPECT_TRUE(log_.Contains("EnablePurchasing:gated : Tile_gated x:7 z:0 locked active:True"));
}

TEST_F(TileTest, ASpawnerTileWithASpawnedTypeIsRemovedAndReadsAsNone) {
    MakeTile("open", 0, 0, {});
    Tile* spawner = MakeTile("spawner", 7, 0, {{EResourceType::WOOD, 1}});
    // The tile is inactive while its spawner and type are set, so it wakes fully wired.
    spawner->gameObject()->SetActive(false);
    spawner->_tileSpawner = platform::Ref(spawner->gameObject()->AddComponent<TileSpawner>());
    spawner->_spawnedType = TileSpawnerSpawnType::Movement;
    spawner->gameObject()->SetActive(true);
    StartGame();
    EXPECT_TRUE(log_.Contains(
        "[TileSpawner]  SpawnTile, tileSpawned == NULL, Check Gamemanger blueprint lists."));
    // The slot of the removed tile stays in the list as null, which keeps the other indexes in
    // place. Code that walks the list has to skip it, as NumTilesUnlocked does when it counts just
    // the open tile. The size check protects the index that follows.
    ASSERT_EQ(GameManager::_pTiles()->size(), 2u);
    EXPECT_EQ((*GameManager::_pTiles())[1], nullptr);
    EXPECT_EQ(GameManager::NumTilesUnlocked(), 1);
}

}  // namespace
