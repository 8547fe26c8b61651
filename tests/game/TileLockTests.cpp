// The tile's companions: lock signs, ground corners, the obstacle map and area masks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GroundManager.h"
#include "game/TileSpawner.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"
#include "tests/game/GameWorldFixture.h"
#include "tests/support/Numbered.h"

namespace {

// Sets up tiles with their lock signs and tests the parts that work around them: the price panels,
// the sign's fade, the ground corners, the navigation obstacles and the area mask. The sign tests
// call the lock directly and read its panels and alpha. The ground tests feed a table of neighbour
// states to one update, and the obstacle tests go through a static map keyed by cell.
class TileLockTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        MakeRig();
        wood_ = platform::Sprite::Create(platform::Texture2D::Create(4, 4, "Icon_Wood"));
    }

    // Builds the nested shared pointers that Setup takes from a plain list of type and amount. The
    // order is kept, so entry i is the one meant for panel i.
    static TileResourceRequirements Price(std::vector<Requirement> entries) {
        auto list = std::make_shared<std::vector<std::shared_ptr<TileResourceRequirement>>>();
        for (auto [type, amount] : entries)
            list->push_back(
                std::make_shared<TileResourceRequirement>(TileResourceRequirement{type, amount}));
        return list;
    }

    // Reduces a sign to one string per panel, with "-" for a hidden one, so a single comparison
    // covers both what is shown and where.
    static std::vector<std::string> Panels(const TileLocked& locked) {
        std::vector<std::string> out;
        for (const auto& e : locked._elements)
            out.push_back(e->_panel->activeSelf() ? e->_amountText->text() : "-");
        return out;
    }

    platform::Sprite* wood_ = nullptr;
};

TEST_F(TileLockTest, SetupShowsAPanelPerRequirementStillToPay) {
    TileLocked& locked = *MakeTile("t", 0, 0, {}, nullptr, 3)->_tileLocked;
    MakeManager();
    auto woodParams = std::make_shared<GameManager::ResourceParams>();
    woodParams->_resourceType = EResourceType::WOOD;
    woodParams->_icon = platform::Ref(wood_);
    // The wood icon comes from this entry, so it has to be in the manager's list before Setup
    // runs.
    manager_->_resourceParams.push_back(woodParams);
    GameManager::_pInstance();

    locked.Setup(Price({{EResourceType::COIN, 0}, {EResourceType::WOOD, 4}}), nullptr, nullptr,
                 false);
    // Panels keep the place of their requirement: the coin with nothing left to pay hides the
    // first and does not move wood into it. The third has no requirement and is hidden too.
    EXPECT_EQ(Panels(locked), (std::vector<std::string>{"-", "4", "-"}));
    EXPECT_EQ(locked._elements[1]->_resourceImg->sprite(), wood_);
    EXPECT_EQ(locked._elements[0]->_resourceImg->sprite(), nullptr);  // a coin keeps its icon

    // An amount below zero counts as paid, just like zero.
    locked.Setup(Price({{EResourceType::WOOD, -2}}), nullptr, nullptr, false);
    EXPECT_EQ(Panels(locked), (std::vector<std::string>{"-", "-", "-"}));

    // More requirements than panels: left as it was.
    locked.Setup(Price({{EResourceType::WOOD, 1},
                        {EResourceType::WOOD, 2},
                        {EResourceType::WOOD, 3},
                        {EResourceType::WOOD, 4}}),
                 nullptr, nullptr, false);
    // Four requirements do not fit three panels. The panels were all hidden by the call before, so
    // a partial update would show up here as a number.
    EXPECT_EQ(Panels(locked), (std::vector<std::string>{"-", "-", "-"}));
}

TEST_F(TileLockTest, TheAdPanelAndTheSpawnerHideThePrice) {
    Tile* tile = MakeTile("t", 0, 0, {}, nullptr, 3);
    TileLocked& locked = *tile->_tileLocked;
    auto* ad = platform::GameObject::Create("Ad");
    locked._adPanel = platform::Ref(ad);
    auto* adIcon = platform::GameObject::Create("AdIcon")->AddComponent<platform::Image>();
    locked._lockedTileAdIcon = platform::Ref(adIcon);

    locked.Setup(Price({{EResourceType::WOOD, 4}}), nullptr, nullptr, true);
    EXPECT_FALSE(locked._resourcesPanel->activeSelf());
    EXPECT_TRUE(ad->activeSelf());
    EXPECT_EQ(adIcon->transform()->localScale(), platform::Vector3(2, 2, 2));

    auto* spawner = tile->gameObject()->AddComponent<TileSpawner>();
    // The group is switched off first, so that the check below can see Setup switch it on again.
    locked._canvasGroup->gameObject()->SetActive(false);
    locked.Setup(Price({{EResourceType::WOOD, 4}}), spawner, nullptr, false);
    EXPECT_TRUE(locked._canvasGroup->gameObject()->activeSelf());
    EXPECT_FALSE(locked._resourcesPanel->activeSelf());
    // The ad panel was left on by the first call, so this shows that Setup also hides what an
    // earlier call had shown.
    EXPECT_FALSE(ad->activeSelf());
}

TEST_F(TileLockTest, SignsTakeTheirAlphaAtOnceEarlyThenFade) {
    TileLocked& locked = *MakeTile("t", 0, 0, {}, nullptr, 1)->_tileLocked;
    auto* obstacle =
        platform::GameObject::Create("Obstacle")->AddComponent<platform::NavMeshObstacle>();
    locked._lockObstacle = platform::Ref(obstacle);
    platform::CanvasGroup& group = *locked._canvasGroup;

    // Hardly any level time has passed, so the new alpha can be read straight after the call,
    // without running a frame.
    locked.ToggleVisual(true);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    EXPECT_TRUE(obstacle->enabled());
    locked.ToggleVisual(false);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    EXPECT_FALSE(obstacle->enabled());

    Frames(310);  // past five seconds of level time
    locked.ToggleVisual(true);
    EXPECT_TRUE(obstacle->enabled());  // at once, while the alpha fades
    // Six frames fall inside the 0.25 s fade, and the ten after them carry it past its end.
    Frames(6);
    EXPECT_GT(group.alpha(), 0.0f);
    EXPECT_LT(group.alpha(), 1.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);  // 0.25 s in

    locked.ToggleVisual(false);
    // Fading out takes twice as long as fading in: after 24 frames it is still going and after 32
    // it is over. The sign counts as visible until then.
    Frames(24);
    EXPECT_TRUE(locked.IsLockedVisualVisible());  // still visible mid-fade-out
    Frames(8);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);  // 0.5 s out
    EXPECT_FALSE(locked.IsLockedVisualVisible());
}

// One row of the corner table. Corner i lies between neighbour i and the next one round, so NE
// depends on up and right, and NW on left and up.
struct GroundCase {
    const char* name;
    // up, right, down, left: 0 missing, 1 locked, 2 open, 3 unlocked with its ground hidden
    int neighbours[4];
    bool corners[4];  // NE, SE, SW, NW
};

// GoogleTest finds this overload by its name and argument type and prints the case's name in place
// of the raw bytes of the struct.
void PrintTo(const GroundCase& c, std::ostream* os) {
    *os << c.name;
}

class GroundTest : public TileLockTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundTest, CornersShowWhereNeitherSideIsOpenLand) {
    const GroundCase& c = GetParam();
    auto* go = platform::GameObject::Create("Ground");
    auto* ground = go->AddComponent<GroundManager>();
    platform::Ref<platform::GameObject>* corners[] = {
        &ground->_northEastCorner, &ground->_southEastCorner, &ground->_southWestCorner,
        &ground->_northWestCorner};
    // Both arrays follow the corner order of the table, so one index picks the corner piece, its
    // full piece and the expected value.
    platform::Ref<platform::GameObject>* fulls[] = {
        &ground->_northEastFull, &ground->_southEastFull, &ground->_southWestFull,
        &ground->_northWestFull};
    for (int i = 0; i < 4; ++i) {
        *corners[i] = platform::Ref(platform::GameObject::Create("corner"));
        *fulls[i] = platform::Ref(platform::GameObject::Create("full"));
    }
    std::vector<platform::Ref<Tile>> neighbours;
    for (int i = 0; i < 4; ++i) {
        if (c.neighbours[i] == 0) {
            // A missing neighbour is passed as an empty Ref and not left out, since the position
            // in the list tells the direction.
            neighbours.emplace_back();
            continue;
        }
        Tile* t = MakeTile(Numbered("n", i), 100.0f + 7 * i, 0, {});
        if (c.neighbours[i] >= 2) t->Unlock(false);
        // This tile is unlocked but its land is switched off. It must count as closed, which is
        // what tells state 3 from state 2.
        if (c.neighbours[i] == 3) t->_pUnlockedObj()->SetActive(false);
        neighbours.emplace_back(t);
    }
    ground->UpdatePerimeter(neighbours);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ((*corners[i])->activeSelf(), c.corners[i]) << "corner " << i;
        // At each corner exactly one of the two pieces shows, so the full piece is always expected
        // to be the opposite of the corner piece.
        EXPECT_EQ((*fulls[i])->activeSelf(), !c.corners[i]) << "full " << i;
    }
}

// In the second row only up is open. That clears the two corners touching it, NE and NW, while SE
// and SW lie between locked neighbours and stay.
INSTANTIATE_TEST_SUITE_P(
    Neighbours, GroundTest,
    ::testing::Values(GroundCase{"AllLocked", {1, 1, 1, 1}, {true, true, true, true}},
                      GroundCase{"NorthOpenEastLocked", {2, 1, 1, 1}, {false, true, true, false}},
                      GroundCase{"OpenButGroundHidden", {3, 1, 1, 1}, {true, true, true, true}},
                      GroundCase{"Missing", {0, 0, 0, 0}, {true, true, true, true}},
                      GroundCase{"AllOpen", {2, 2, 2, 2}, {false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TileLockTest, OneObstaclePerClosedCellAndNoneForObjectsOnLand) {
    Tile* cell = MakeTile("cell", 7, 0, {{EResourceType::WOOD, 1}});
    Tile* shop = MakeTile("shop", 14, 0, {{EResourceType::WOOD, 1}});
    shop->_isObjectOnLand = true;
    for (Tile* t : {cell, shop}) t->Initialise(false, true);
    auto& map = TileWorldObstacleManager::_navObstacles();

    // Opening a cell that was never blocked must not create an entry just to switch it off.
    TileWorldObstacleManager::UpdateTileWorldObstacle(cell, false);
    EXPECT_TRUE(map.empty());
    TileWorldObstacleManager::UpdateTileWorldObstacle(cell, true);
    TileWorldObstacleManager::UpdateTileWorldObstacle(cell, true);
    TileWorldObstacleManager::UpdateTileWorldObstacle(shop, true);
    // Three calls leave one entry: the repeated call for the cell reuses its obstacle, and the
    // shop is skipped because it stands on land.
    ASSERT_EQ(map.size(), 1u);
    platform::NavMeshObstacle* obstacle = map.at({7, 0}).get();
    EXPECT_EQ(obstacle->size(), platform::Vector3(7, 1, 7));
    EXPECT_EQ(obstacle->transform()->position(), platform::Vector3(7, 0, 0));
    EXPECT_TRUE(obstacle->enabled());
    TileWorldObstacleManager::UpdateTileWorldObstacle(cell, false);
    // Opening the cell switches its obstacle off but keeps the object, so the pointer taken above
    // can still be read.
    EXPECT_FALSE(obstacle->enabled());
    EXPECT_TRUE(log_.Contains("OBSTACLE MANAGER AWAKE"));
}

TEST_F(TileLockTest, AnObstacleGoneWithAnEarlierSceneIsMadeAnew) {
    Tile* cell = MakeTile("cell", 7, 0, {{EResourceType::WOOD, 1}});
    cell->Initialise(false, true);
    TileWorldObstacleManager::UpdateTileWorldObstacle(cell, true);
    // The map is static and can outlive the scene, while the obstacles in it cannot. An entry for
    // the same cell may then hold a dead Ref.
    platform::SceneManager::LoadScene("Start");  // the obstacles go with the scene
    MakeRig();
    Tile* again = MakeTile("cell", 7, 0, {{EResourceType::WOOD, 1}});
    again->Initialise(false, true);
    TileWorldObstacleManager::UpdateTileWorldObstacle(again, true);
    auto& map = TileWorldObstacleManager::_navObstacles();
    // Finding the key is not enough; the Ref behind it has to point to a live obstacle.
    ASSERT_TRUE(map.at({7, 0}));
    EXPECT_TRUE(map.at({7, 0})->enabled());
}

TEST_F(TileLockTest, WithoutAManagerAnErrorAndNothingElse) {
    Tile* cell = MakeTile("cell", 7, 0, {{EResourceType::WOOD, 1}});
    cell->Initialise(false, true);
    // The manager is destroyed at once and not at the end of the frame, so the very next call
    // already has to do without it.
    platform::Object::DestroyImmediate(TileWorldObstacleManager::_pInstance()->gameObject());
    TileWorldObstacleManager::UpdateTileWorldObstacle(cell, true);
    EXPECT_TRUE(TileWorldObstacleManager::_navObstacles().empty());
    EXPECT_EQ(log_.Messages(platform::LogType::Error).size(), 1u);
}

TEST_F(TileLockTest, AreaMaskHoldsOnlyTheSurfacesDefaultArea) {
    auto* go = platform::GameObject::Create("World");
    auto* surface = go->AddComponent<platform::NavMeshSurface>();
    auto* world = go->AddComponent<FixedWorld>();
    EXPECT_EQ(world->GetNavMeshLayerMask(), 1);
    surface->defaultArea(33);
    // The mask has one bit set for the area. Area 0 gives 1 << 0 = 1, and 33 wraps round at 32
    // bits to 1, giving 1 << 1 = 2.
    EXPECT_EQ(world->GetNavMeshLayerMask(), 2);
}

}  // namespace
