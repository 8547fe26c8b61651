// The tutorial routine against scripted tents and soldiers, its stored stages, the request
// flags, the direction arrow and the guide strip.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "game/DirectionArrow.h"
#include "game/FtueController.h"
#include "game/GuideArrows.h"
#include "game/ResourceManager.h"
#include "game/ResourceStackItem.h"

namespace {

using platform::Vector3;

// The game world with a home tile, the locked soldier shop tile, the tutorial's markers far
// from the player, a home tent by the tree and a second tent, and the direction arrow.
class FtueTest : public PlayerTest {
protected:
    // The shop tile is made only if withShop_ is set when this runs. The manager comes after the
    // tiles, tents and arrow, and is then given the arrow. The controller is left to Start, so a
    // test can store a stage before it wakes.
    void SetUp() override {
        PlayerTest::SetUp();
        MakeRig();
        MakeBoxedTile("T00", 0, 0, {});
        if (withShop_)
            shop_ = MakeBoxedTile(FtueController::SHOP_TILE_ID, 7, 0, {{EResourceType::WOOD, 4}});
        homeTent_ = MakeTent("HomeTent", {28, 0, 30}, 0, true);
        otherTent_ = MakeTent("OtherTent", {-40, 0, -40}, 1);
        auto* arrowGo = platform::GameObject::Create("DirectionArrow");
        arrow_ = arrowGo->AddComponent<DirectionArrow>();
        arrowGo->SetActive(false);
        MakeManager();
        manager_->_ftueArrow = platform::Ref(arrow_);
    }

    // A marker is a bare object with a name and a place; the name is what ArrowTarget reports.
    platform::GameObject* Marker(const std::string& name, const Vector3& at) {
        auto* go = platform::GameObject::Create(name);
        go->transform()->position(at);
        return go;
    }

    // The controller with its markers; made before the game manager's start-up finishes.
    void MakeController() {
        auto* go = platform::GameObject::Create("FtueController");
        // Inactive while the markers are wired, so the controller wakes with all six in place.
        go->SetActive(false);
        ftue_ = go->AddComponent<FtueController>();
        ftue_->_tree = platform::Ref(Marker("Tree", {30, 0, 30}));
        ftue_->_stone = platform::Ref(Marker("Stone", {-30, 0, 30}));
        ftue_->_upgradeTent = platform::Ref(Marker("Upgrader", {25, 0, 25}));
        ftue_->_shopPurchaseArea = platform::Ref(Marker("ShopArea", {14, 0, 20}));
        ftue_->_firstBattleArea = platform::Ref(Marker("BattleArea", {-20, 0, -30}));
        ftue_->_firstCaptureArea = platform::Ref(Marker("CaptureArea", {-35, 0, -35}));
        go->SetActive(true);
    }

    // A stage of 0 stores nothing, which gives a fresh start. Any other stage has to be stored
    // before the controller is made, since the routine takes its first stage from there.
    void Start(int storedStage = 0) {
        if (storedStage != 0) Facade::SetInt(FtueController::SAVE_KEY_STAGE, storedStage);
        MakeController();
        StartGame();
        // The routine waits a frame each for the tiles and the player.
        Frames(3);
        player_ = dynamic_cast<Player*>(GameManager::_pPlayer());
        ASSERT_NE(player_, nullptr);
    }

    // Puts an item straight into the player's hands without a pick-up, which is what moves stages
    // 1 and 3 on.
    void Carry() {
        auto* item = platform::GameObject::Create("Item");
        item->AddComponent<ResourceStackItem>();
        player_->AddCarryItem(item);
    }
    // Empties the hands but credits nothing, so a hand-in is played as Drop followed by Give.
    void Drop() {
        while (player_->_pItemsCarried() > 0) player_->RemoveCarryItem(player_->_pLastCarryItem());
    }
    static void Give(EResourceType type, int n) {
        ResourceManager::AddResource(type, n, {}, false);
    }
    // Asks for the whole count, so the resource is at zero afterwards whatever was given before.
    static void Spend(EResourceType type) {
        ResourceManager::TryGetResource(type, ResourceManager::GetResourceCount(type));
    }
    // The player walks to the marker: the arrow sees him within reach.
    void Reach(platform::GameObject* marker) {
        // Moving the marker onto the player gives the same distance of zero without steering him.
        // The marker stays there, which later steps can make use of.
        marker->transform()->position(player_->transform()->position());
    }
    // The default of -99 is used by no test as a stored stage, so a missing key cannot be mistaken
    // for a stored 0 or -3.
    static int Stored() { return Facade::GetInt(FtueController::SAVE_KEY_STAGE, -99); }
    std::string ArrowTarget() const {
        // An active arrow without a target counts as hidden too, which also keeps the next line
        // from reading an empty target.
        if (!arrow_->gameObject()->activeSelf() || !arrow_->target) return "hidden";
        return arrow_->target->gameObject()->name();
    }

    // Read once in SetUp; changing it in a test body has no effect.
    bool withShop_ = true;
    Tile* shop_ = nullptr;
    Tent* homeTent_ = nullptr;
    Tent* otherTent_ = nullptr;
    DirectionArrow* arrow_ = nullptr;
    // Null until MakeController runs, and replaced each time it runs again.
    FtueController* ftue_ = nullptr;
    // Set only by Start, so Carry, Drop and Reach must come after it.
    Player* player_ = nullptr;
};

// One step of a play-through: act runs, the frames pass, then the stored stage and the arrow's
// target are compared.
struct ScriptRow {
    const char* what;
    std::function<void()> act;
    // Counted in frames of 0.125 s, so 14 frames are 1.75 s and 18 are 2.25 s.
    int frames;
    int stored;  // -99: nothing stored
    std::string arrow;
};

TEST_F(FtueTest, AScriptedPlayThroughStoresEachStageAndPointsTheWay) {
    Start();
    auto* tree = ftue_->_tree.get();
    // Rows build on the state left by those before them, so they cannot be reordered or dropped
    // singly. The lambdas capture by reference and run inside this test, while tree is still in
    // scope.
    const std::vector<ScriptRow> script = {
        {"fresh start: stage 1 on the tree", [] {}, 0, -99, "Tree"},
        {"first carry saves 2", [&] { Carry(); }, 2, 2, "HomeTent"},
        {"handed in with wood: to the upgrader",
         [&] {
             // Empty hands with wood in store are what the routine takes for a hand-in; at level 1
             // it points to the upgrader.
             Drop();
             Give(EResourceType::WOOD, 3);
         },
         2, 2, "Upgrader"},
        {"wood out at level 1: back to 1", [&] { Spend(EResourceType::WOOD); }, 2, 1, "Tree"},
        {"carry again", [&] { Carry(); }, 2, 2, "HomeTent"},
        {"level 2 before the hand-in, shop locked: the camera visits the shop",
         [&] {
             // Raising the level directly skips the purchase at the upgrader, so the next goal is
             // the shop tile, still locked at this point.
             homeTent_->_lvl = 2;
             Drop();
             Give(EResourceType::WOOD, 3);
         },
         2, 2, "hidden"},
        {"after 1.75 s the arrow is on the shop", [] {}, 14, 2, "Tile_STATION_SOLDIER"},
        {"the shop opens after the 2 s wait: stage 3", [&] { shop_->Unlock(true); }, 18, 3,
         "Stone"},
        {"stones carried: 4", [&] { Carry(); }, 2, 4, "HomeTent"},
        {"handed in: to the shop area",
         [&] {
             Drop();
             Give(EResourceType::ROCK, 4);
         },
         2, 4, "ShopArea"},
        {"stones out but the area not reached: waits", [&] { Spend(EResourceType::ROCK); }, 3, 4,
         "ShopArea"},
        {"reached with 2 soldiers: back to 3",
         [&] {
             // Reaching the area with two soldiers is not enough: with the stones spent, the
             // routine falls back to collecting more.
             AddSoldier();
             AddSoldier();
             Reach(ftue_->_shopPurchaseArea.get());
         },
         3, 3, "Stone"},
        {"stones again", [&] { Carry(); }, 2, 4, "HomeTent"},
        {"a third soldier, the area where the player stands: reached at once, 5",
         [&] {
             // The shop area was moved onto the player two rows earlier and he has not walked
             // since, so with a third soldier it counts as reached at once.
             Drop();
             Give(EResourceType::ROCK, 2);
             AddSoldier();
         },
         3, 5, "BattleArea"},
        {"a battle before the area: 6, the arrow left as it was",
         [&] { AISpawner::PVP_ATTACK() = true; }, 2, 6, "BattleArea"},
        {"the nearest tent turns neutral: to the capture area",
         [&] { homeTent_->_isNeutral = true; }, 2, 6, "CaptureArea"},
        {"capture area reached, the wood used, the tent still neutral: the tree",
         [&] {
             // Two conditions are met together here, the area reached and the wood gone. Since the
             // tent is still neutral, the tree comes before the end.
             Reach(ftue_->_firstCaptureArea.get());
             Spend(EResourceType::WOOD);
         },
         3, 6, "Tree"},
        {"tree reached: 7 and the arrow gone", [&] { Reach(tree); }, 3, 7, "hidden"},
    };
    for (const ScriptRow& row : script) {
        row.act();
        Frames(row.frames);
        // These checks are not fatal, so the script goes on and row.what names each step that
        // differs.
        EXPECT_EQ(Stored(), row.stored) << row.what;
        EXPECT_EQ(ArrowTarget(), row.arrow) << row.what;
    }
    EXPECT_TRUE(log_.Contains("[FtueController]  UNLOCK SHOP:STATION_SOLDIER"));
    EXPECT_TRUE(log_.Contains("[FtueController]  UNLOCK SHOP PROGRESS:True"));
    EXPECT_FALSE(ftue_->_pIsRunning());
    // The tree's marker is switched off at the end, while the tutorial still reports itself active
    // below: the end of the routine does not clear that.
    EXPECT_FALSE(ftue_->_tree->activeSelf());
    EXPECT_TRUE(FtueController::_pIsFtueActive());
}

TEST_F(FtueTest, TheShopVisitHoldsTheFollowCameraOnTheShopForSevenFourthsOfASecond) {
    Start(2);
    Frames(10);  // past the start-up's own camera set-up
    homeTent_->_lvl = 2;
    Give(EResourceType::WOOD, 3);
    // The routine needs a frame or so to notice the level and the wood, so up to three are allowed
    // before the camera must be on the shop.
    for (int i = 0; i < 3 && follow_->follow() != shop_->transform(); ++i) Frames(1);
    ASSERT_EQ(follow_->follow(), shop_->transform());
    EXPECT_EQ(follow_->lookAt(), shop_->transform());
    EXPECT_EQ(ArrowTarget(), "hidden");
    int frames = 0;
    // The limit of 40 frames turns a camera that never returns into a failed count instead of an
    // endless loop.
    while (follow_->follow() == shop_->transform() && frames < 40) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 14) << "1.75 s of 0.125 s frames";
    EXPECT_EQ(follow_->follow(), player_->transform());
    EXPECT_EQ(ArrowTarget(), "Tile_STATION_SOLDIER");
    // The wood runs out with the shop still locked: back to stage 1.
    Spend(EResourceType::WOOD);
    // 18 frames are 2.25 s, past the 2 s wait after which the routine looks at the shop again.
    Frames(18);
    EXPECT_TRUE(log_.Contains("[FtueController]  UNLOCK SHOP PROGRESS:False"));
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(ArrowTarget(), "Tree");
}

// One hand-in pays the level-up and then the shop tile: wood left after the upgrader goes
// on to the shop instead of back to the tree; wood used up by the level-up still goes back.
TEST_F(FtueTest, WoodLeftAfterTheLevelUpGoesOnToTheShopTile) {
    // Starts at stage 2 with empty hands, so giving wood alone looks like a completed hand-in.
    Start(2);
    Give(EResourceType::WOOD, 7);
    Frames(2);
    ASSERT_EQ(ArrowTarget(), "Upgrader");
    homeTent_->_lvl = 2;
    // All 7 go, so nothing is left for the shop and the routine returns to stage 1.
    Spend(EResourceType::WOOD);
    Frames(2);
    EXPECT_EQ(Stored(), 1) << "the level-up took the last wood";
    EXPECT_EQ(ArrowTarget(), "Tree");

    Carry();
    Frames(2);
    Drop();
    // Back to level 1, so the second round passes the upgrader again instead of going directly to
    // the shop.
    homeTent_->_lvl = 1;
    Give(EResourceType::WOOD, 12);
    Frames(2);
    ASSERT_EQ(ArrowTarget(), "Upgrader");
    homeTent_->_lvl = 2;
    // 12 - 7 leaves 5, enough for the shop tile's price of 4, so there is no reason to collect
    // more.
    ResourceManager::TryGetResource(EResourceType::WOOD, 7);
    Frames(2);
    EXPECT_EQ(Stored(), 2) << "not sent back to the tree";
    EXPECT_EQ(follow_->follow(), shop_->transform()) << "the camera visits the shop";
    Frames(14);
    EXPECT_EQ(ArrowTarget(), "Tile_STATION_SOLDIER");
    shop_->Unlock(true);
    Frames(18);
    EXPECT_EQ(Stored(), 3);
    EXPECT_EQ(ArrowTarget(), "Stone");
}

TEST_F(FtueTest, StoredStagesOutsideTwoToSevenEnterStageOne) {
    for (int stored : {0, 1, 9, -3}) {
        // The stage is static and outlives the controller. -1 marks it as not yet read, so each
        // round takes the stored value afresh.
        FtueController::_stage() = -1;
        Facade::SetInt(FtueController::SAVE_KEY_STAGE, stored);
        ftue_ = nullptr;
        MakeController();
        StartGame();
        Frames(3);
        EXPECT_TRUE(log_.Contains("_stage:" + std::to_string(stored))) << stored;
        EXPECT_TRUE(ftue_->_tree->activeSelf()) << stored;
        EXPECT_EQ(ArrowTarget(), "Tree") << stored;
        EXPECT_EQ(Stored(), stored) << "nothing saved until the first carry";
        // The old controller must be gone before the next round makes its own, or two routines
        // would share the static stage and the arrow.
        platform::Object::Destroy(ftue_->gameObject());
        Frames(1);
    }
}

// Seven is the end stage: the routine finishes without pointing at anything and leaves the stored
// value alone.
TEST_F(FtueTest, AStoredSevenHidesTheArrowAndEndsAtOnce) {
    Start(7);
    Frames(1);
    EXPECT_FALSE(ftue_->_pIsRunning());
    EXPECT_FALSE(arrow_->gameObject()->activeSelf());
    EXPECT_EQ(Stored(), 7);
}

TEST_F(FtueTest, ABattleEndsStageFiveAndStageSixFollowsTheTentNearestThePlayer) {
    Start(5);
    EXPECT_EQ(ArrowTarget(), "BattleArea");
    // The other tent is nearer the player once he walks there.
    otherTent_->transform()->position(player_->transform()->position() + Vector3{2, 0, 0});
    // The battle flag alone ends stage 5; the player never gets to the battle area.
    AISpawner::PVP_ATTACK() = true;
    Frames(2);
    EXPECT_EQ(Stored(), 6);
    EXPECT_EQ(ftue_->_pActiveTent(), otherTent_);
    // The home tent is now the farther one, so its turning neutral must not move the arrow.
    homeTent_->_isNeutral = true;
    Frames(3);
    EXPECT_EQ(ArrowTarget(), "BattleArea") << "only the nearest tent counts";
    otherTent_->_isNeutral = true;
    Frames(2);
    EXPECT_EQ(ArrowTarget(), "CaptureArea");
    // The tent is taken before the player arrives: no detour to the tree.
    otherTent_->_isNeutral = false;
    // Wood in store holds stage 6 open although the area is reached, which separates the two
    // conditions.
    Give(EResourceType::WOOD, 1);
    Reach(ftue_->_firstCaptureArea.get());
    Frames(3);
    EXPECT_EQ(Stored(), 6) << "waits for the wood to run out";
    Spend(EResourceType::WOOD);
    Frames(2);
    EXPECT_EQ(Stored(), 7);
}

TEST_F(FtueTest, RequestFlagsClearOrRestartTheRoutine) {
    Start(3);
    EXPECT_EQ(ArrowTarget(), "Stone");
    // Set to something other than NONE, so the check below can tell that clearing the tutorial
    // resets it.
    FtueController::_ftueStageType() = FtueStageModifier::EFtueStageType::TILES;
    // A request flag: the controller acts on it in its next frame and lowers it again.
    FtueController::_clearFtue() = true;
    Frames(1);
    EXPECT_FALSE(FtueController::_clearFtue());
    EXPECT_FALSE(ftue_->_pIsRunning());
    EXPECT_EQ(ArrowTarget(), "hidden");
    EXPECT_EQ(FtueController::_pFtueStageType(), FtueStageModifier::EFtueStageType::NONE);
    // Carrying would normally lead from stage 3 to 4, so an unchanged 3 shows that the routine is
    // really stopped.
    Carry();
    Frames(2);
    EXPECT_EQ(Stored(), 3) << "a cleared tutorial moves no further";

    FtueController::_resetFtue() = true;
    // The restart reads stage 3 from storage. The item from above is still in the player's hands,
    // so these frames also take it on to 4.
    Frames(4);
    EXPECT_FALSE(FtueController::_resetFtue());
    EXPECT_TRUE(ftue_->_pIsRunning());
    EXPECT_EQ(Stored(), 4) << "restarted at stage 3, the player already carrying";
}

// The same world without the soldier shop tile. The switch has to be cleared before the base
// set-up, which reads it.
class FtueNoShopTest : public FtueTest {
protected:
    void SetUp() override {
        withShop_ = false;
        FtueTest::SetUp();
    }
};

TEST_F(FtueNoShopTest, AMissingShopTileEndsTheRoutineWithAnError) {
    Start(2);
    EXPECT_EQ(ftue_->_pInfantryShop(), nullptr);
    // The missing tile matters only when the routine wants to go to the shop, so level 2 and wood
    // are needed to bring out the error.
    homeTent_->_lvl = 2;
    Give(EResourceType::WOOD, 3);
    Frames(2);
    EXPECT_TRUE(log_.Contains("[FtueController]  STATION_SOLDIER tile is missing."));
    EXPECT_FALSE(ftue_->_pIsRunning());
    EXPECT_EQ(Stored(), 2);
}

TEST_F(FtueTest, SkippingOnlyMovesTheTutorialForward) {
    Start(2);
    // The key is removed so that its absence afterwards proves that skipping at stage 2 wrote
    // nothing.
    Facade::DeleteKey(FtueController::SAVE_KEY_STAGE);
    ftue_->SkipToLastStageOfFTUE();
    EXPECT_FALSE(Facade::HasKey(FtueController::SAVE_KEY_STAGE)) << "at stage 2 nothing is saved";
    EXPECT_FALSE(GameManager::_pSaveData()->_data->_isFtueComplete);

    // At stage 7 skipping saves the stage and also marks the tutorial complete in the save data,
    // which it did not do at stage 2.
    FtueController::_stage() = 7;
    ftue_->SkipToLastStageOfFTUE();
    EXPECT_EQ(FtueController::GetFtueStage(), 7);
    EXPECT_EQ(Stored(), 7);
    EXPECT_TRUE(GameManager::_pSaveData()->_data->_isFtueComplete);

    // Before anything was read: a stored 5 stays 5, and the safe-area stage is never -1.
    FtueController::_stage() = -1;
    // Both the static value and the stored key are unset here, so the skip must save 0 for the
    // safe area and not the -1.
    FtueController::_stageSafeArea() = -1;
    Facade::SetInt(FtueController::SAVE_KEY_STAGE, 5);
    Facade::DeleteKey(FtueController::SAVE_KEY_STAGE_SAFEAREA);
    ftue_->SkipToLastStageOfFTUE();
    EXPECT_EQ(Stored(), 5);
    EXPECT_EQ(Facade::GetInt(FtueController::SAVE_KEY_STAGE_SAFEAREA, -99), 0);
    // Nothing stored at all: stage 1 moves on to 2.
    FtueController::_stage() = -1;
    // Without a stored stage the skip counts from stage 1 and saves 2.
    Facade::DeleteKey(FtueController::SAVE_KEY_STAGE);
    ftue_->SkipToLastStageOfFTUE();
    EXPECT_EQ(Stored(), 2);
}

TEST_F(FtueTest, ArrowsFollowTheGameStageNotTheirArgument) {
    Start(7);
    // Both argument values must give the same answer, which depends only on whether the game is at
    // stage 1.
    for (bool onStation : {false, true})
        EXPECT_EQ(FtueController::ShouldShowFtueArrows(onStation), GameManager::GetStage() == 1);
}

// Placement table: the player's eye is 1 above his feet; the target is on the ground.
TEST_F(FtueTest, TheArrowCirclesThePlayerAndHidesWithinReach) {
    Start(7);
    const Vector3 feet = player_->transform()->position();
    const Vector3 eye = feet + Vector3::up();
    // Offset (8, 0, 6) is 10 units away, so the arrow belongs at 3.75 x (0.8, 0, 0.6) = (3, 0,
    // 2.25) from the eye.
    auto* target = Marker("Target", feet + Vector3{8, 0, 6});
    struct Case {
        Vector3 offset;
        bool autoHide;
        bool shown;
    };
    // The limit is inclusive: 4.25 hides the arrow and 4.3 still shows it. The case at 3 has
    // auto-hide off, so it stays visible within reach.
    for (const Case& c : {Case{{8, 0, 6}, true, true}, Case{{4.25f, 0, 0}, true, false},
                          Case{{3, 0, 0}, false, true}, Case{{0, 0, 4.3f}, true, true}}) {
        // Parked far away each time, so a placement left over from the previous case cannot pass
        // for a new one.
        arrow_->transform()->position({100, 0, 100});
        target->transform()->position(feet + c.offset);
        arrow_->SetTarget(target->transform());
        arrow_->Show(c.autoHide);
        EXPECT_EQ(arrow_->gameObject()->activeSelf(), c.shown) << c.offset.x << "," << c.offset.z;
        const Vector3 flat{c.offset.x, 0, c.offset.z};
        if (c.shown && flat.magnitude() > DirectionArrow::REACH_RADIUS) {
            const Vector3 expected = eye + flat.normalized() * DirectionArrow::ARROW_DISTANCE;
            EXPECT_NEAR(Vector3::Distance(arrow_->transform()->position(), expected), 0.0f, 1e-4f);
        }
        if (c.shown && flat.magnitude() <= DirectionArrow::REACH_RADIUS) {
            // Without auto-hide it keeps its place and only turns to the target.
            EXPECT_EQ(arrow_->transform()->position(), (Vector3{100, 0, 100}));
            // The target is taken at eye height, so its own height on the ground does not enter
            // the direction.
            const Vector3 to = Vector3{feet.x + c.offset.x, eye.y, feet.z + c.offset.z} -
                               arrow_->transform()->position();
            EXPECT_NEAR(Vector3::Dot(arrow_->transform()->forward(), to.normalized()), 1.0f, 1e-4f);
        }
        if (!c.shown) {
            // The next case therefore has to set the target again before Show, as the loop does.
            EXPECT_FALSE(arrow_->target) << "a hidden arrow forgets its target";
        }
    }
    // It follows the player after every frame.
    arrow_->SetTarget(target->transform());
    target->transform()->position(feet + Vector3{20, 0, 0});
    // No call to Show here: the frame alone moves the arrow, and at 20 units it still keeps its
    // distance of 3.75.
    Frames(1);
    EXPECT_NEAR(Vector3::Distance(arrow_->transform()->position(), eye + Vector3{3.75f, 0, 0}),
                0.0f, 1e-4f);
}

// Runs on the plain engine fixture, since the strip needs neither a player nor a tutorial.
TEST_F(EngineTest, GuideArrowsStretchBetweenTheirPoints) {
    auto* parent = platform::GameObject::Create("GuideArrowsRoot");
    auto* strip = platform::GameObject::Create("Strip");
    strip->transform()->SetParent(parent->transform());
    strip->transform()->position({0, 1, 0});
    auto* guide = strip->AddComponent<GuideArrows>();
    EXPECT_FALSE(strip->activeSelf()) << "hidden at creation";
    // The strip writes its tiling into the material, so it gets one of its own and the shared
    // default stays unchanged.
    auto* material = platform::Material::Create(platform::Material::Default()->shader());
    guide->_arrowsMat = platform::Ref(material);
    auto* start = platform::GameObject::Create("Start");
    start->transform()->position({2, 0, 3});
    // The end point is given as x and z. From (2, 3) to (8, 11) the differences are 6 and 8, so
    // the length is 10.
    guide->SetTransformPoints(start->transform(), {8, 11});
    EXPECT_TRUE(log_.Contains("GuideArrows SetTransformPoints"));
    EXPECT_TRUE(strip->activeSelf());
    Frames(1);
    EXPECT_FLOAT_EQ(strip->transform()->localScale().x, 10.0f);
    // The tiling grows with the length, so the arrows on a longer strip repeat instead of
    // stretching.
    EXPECT_FLOAT_EQ(material->mainTextureScale().x, 10.0f);
    EXPECT_FLOAT_EQ(material->mainTextureScale().y, 1.0f);
    // The parent is tipped by 90 degrees about x, which lays the strip flat on the ground.
    EXPECT_NEAR(parent->transform()->localEulerAngles().x, 90.0f, 1e-3f);
    guide->Hide();
    // Hiding also lets go of the start point, so the strip must be given its points again before
    // it can be shown between them.
    EXPECT_EQ(guide->_pStart(), nullptr);
    EXPECT_FALSE(strip->activeSelf());
}

}  // namespace
