// The player's carried stack, closest-tent search and battle formation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "game/ResourceStackItem.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"

namespace {

using platform::Vector3;

TEST_F(PlayerTest, TheCarriedStackNeverGoesBelowZero) {
    Player* player = MakeLoosePlayer();
    auto makeItem = [](const std::string& name) {
        auto* go = platform::GameObject::Create(name);
        go->AddComponent<ResourceStackItem>();
        return go;
    };
    platform::GameObject* a = makeItem("A");
    platform::GameObject* b = makeItem("B");
    platform::GameObject* gone = makeItem("Gone");
    Frames(1);  // items take their renderers: none, so each is 1 high
    player->AddCarryItem(a);
    player->AddCarryItem(gone);
    player->AddCarryItem(b);
    EXPECT_EQ(player->_pItemsCarried(), 3);
    EXPECT_FLOAT_EQ(player->_pStackHeight(), 3.0f);
    EXPECT_EQ(player->_pLastCarryItem(), b);

    // An item not carried changes nothing but the destroyed entries.
    platform::Object::Destroy(gone);
    Frames(1);
    player->RemoveCarryItem(makeItem("Stranger"));
    EXPECT_EQ(player->_pItemsCarried(), 2);
    EXPECT_FLOAT_EQ(player->_pStackHeight(), 3.0f);
    EXPECT_TRUE(log_.Contains("RemoveCarryItem CaryItemPre:3"));
    EXPECT_TRUE(log_.Contains("CaryItemPost:2"));

    // Taller than the stack: the height stops at 0.
    player->ResetStack();
    player->RemoveCarryItem(a);
    EXPECT_FLOAT_EQ(player->_pStackHeight(), 0.0f);
    EXPECT_EQ(player->_pItemsCarried(), 1);
}

TEST_F(PlayerTest, StackHeightsComeFromTheMesh) {
    auto* go = platform::GameObject::Create("Item");
    auto* item = go->AddComponent<ResourceStackItem>();
    EXPECT_FLOAT_EQ(item->GetStackHeight(), 1.0f);  // before its first frame
    Frames(1);
    EXPECT_FLOAT_EQ(item->GetStackHeight(), 1.0f);  // no renderer

    auto* tall = platform::GameObject::Create("Tall");
    auto* mesh = platform::GameObject::Create("Mesh");
    mesh->transform()->SetParent(tall->transform(), false);
    mesh->transform()->localScale({1, 2, 1});
    mesh->AddComponent<platform::MeshFilter>()->sharedMesh(platform::PrimitiveMeshes::Find("Cube"));
    mesh->AddComponent<platform::MeshRenderer>();
    auto* tallItem = tall->AddComponent<ResourceStackItem>();
    Frames(1);
    EXPECT_NEAR(tallItem->GetStackHeight(), 1.64f, 1e-5f);
}

TEST_F(PlayerTest, TheCarryLimitZeroBecomesTwenty) {
    for (auto [stored, expected] : {std::pair{12, 12}, std::pair{0, 20}}) {
        GameManager::_pSaveData()->_data->_playerCarryLimit = stored;
        MakeLoosePlayer();
        EXPECT_EQ(GameManager::_pSaveData()->_data->_playerCarryLimit, expected) << stored;
    }
}

class PlayerSearchTest : public PlayerTest {
protected:
    // The tents are made before the manager, which finds them at start-up.
    Player* StartWithTents() {
        MakeRig();
        MakeManager();
        StartGame();
        return dynamic_cast<Player*>(GameManager::_pPlayer());
    }
};

TEST_F(PlayerSearchTest, ACapturedTentIsTakenOnlyFromInsideItsCircle) {
    // The player starts at (0, 0, -4); the tent's circle is 18 across.
    Tent* home = MakeTent("Home", {0, 0, 20}, 1, true);
    Player* player = StartWithTents();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->_pClosestTent(), nullptr);
    EXPECT_EQ(player->_pAssignedTent(), nullptr);

    player->transform()->position({0, 0, 15});
    Frames(8);  // a second
    EXPECT_EQ(player->_pClosestTent(), home);
    EXPECT_EQ(player->_pAssignedTent(), home);
    EXPECT_EQ(AISpawner::_pScript().activeTent.get(), home);
    // Assigned, the player stands in the tent's frame; the rope reset applied the captured
    // look that the tent loaded with.
    EXPECT_EQ(player->transform()->parent(), home->transform());
    EXPECT_FALSE(home->_shouldCaptureTentOnInit);
    EXPECT_TRUE(log_.Contains("UpdateClosestTent: AssignTentHome"));
    EXPECT_TRUE(log_.Contains("AssignTent:Home Rope: NULL"));
}

TEST_F(PlayerSearchTest, RecapturesKeepOneSearchASecond) {
    // Without tents every search logs the manager's error, which counts the searches.
    Player* player = StartWithTents();
    ASSERT_NE(player, nullptr);
    player->OnEnemyReCaptureTent(nullptr);
    player->OnEnemyReCaptureTent(nullptr);
    const std::size_t before = log_.Count("NO TENTS FOUND");
    Frames(8 * 3);
    EXPECT_EQ(log_.Count("NO TENTS FOUND"), before + 3);
}

class PlayerFormationTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        player_ = MakeLoosePlayer();
        tent_ = MakeTent("Tent", {10, 0, 20}, 1);
        auto* site = tent_->gameObject()->AddComponent<PVPTeamSpawner>();
        tent_->_pvpTeamSpawner = platform::Ref(site);
        site_ = site;
        player_->AssignTent(tent_);
    }
    Player* player_ = nullptr;
    Tent* tent_ = nullptr;
    PVPTeamSpawner* site_ = nullptr;
};

TEST_F(PlayerFormationTest, TheStartPointFallsBackWithTheGroupSize) {
    const float s = 3.0f;
    player_->StartGroupFormation();
    EXPECT_NEAR(player_->_pGroupStartPos().z, 20.0f - 1.618f * s, 1e-4f);
    for (int i = 0; i < 9; ++i) AddSoldier();
    player_->StartGroupFormation();
    EXPECT_NEAR(player_->_pGroupStartPos().z, 20.0f - 2.0f * 1.618f * s, 1e-4f);
    EXPECT_FLOAT_EQ(player_->_pGroupStartPos().x, 10.0f);
    for (BattleAI* soldier : AISpawner::GetGroup()) EXPECT_EQ(soldier->_resetAfterPVPCalls, 1);
    EXPECT_EQ(AISpawner::PLAYER_READY_COUNT(), 0);
}

TEST_F(PlayerFormationTest, FourSoldiersStandInRowsOfThree) {
    const float s = 3.0f;
    struct Case {
        const char* what;
        Vector3 siteDir;
        std::vector<std::pair<float, float>> offsets;  // across, along
        Vector3 facing;
    } cases[] = {
        {"facing z", {0, 0, -1}, {{s, 0}, {-s, s}, {0, s}, {s, s}}, {0, 0, 1}},
        {"facing x", {-1, 0, 0}, {{s, 0}, {-s, s}, {0, s}, {s, s}}, {1, 0, 0}},
    };
    std::vector<BattleAI*> soldiers;
    for (int i = 0; i < 4; ++i) soldiers.push_back(AddSoldier());
    for (const Case& c : cases) {
        site_->_teamDir = c.siteDir;
        player_->StartGroupFormation();
        // A delay of 0.25 in steps of 0.125 lands exactly on 0 and still lays out, once.
        Frames(3);
        const Vector3 start = player_->_pGroupStartPos();
        const bool alongZ = c.facing.z != 0;
        for (std::size_t i = 0; i < soldiers.size(); ++i) {
            const Vector3 p = soldiers[i]->_formationPoint;
            const auto [across, along] = c.offsets[i];
            const float dx = alongZ ? across : along;
            const float dz = alongZ ? along : across;
            EXPECT_NEAR(p.x - start.x, dx, 1e-4f) << c.what << " soldier " << i;
            EXPECT_NEAR(p.z - start.z, dz, 1e-4f) << c.what << " soldier " << i;
            EXPECT_EQ(soldiers[i]->_formationDir, c.facing) << c.what;
        }
        EXPECT_EQ(soldiers[0]->_formationMoves, c.facing.z != 0 ? 1 : 2) << c.what;
    }
}

TEST_F(PlayerFormationTest, ABattleStartsFromInsideAnEnemyCircleUntilItIsOn) {
    site_->_groupSize = 2;
    player_->transform()->position({10, 0, 12});  // 8 away: inside half of 18
    player_->Init();
    ASSERT_EQ(player_->_pClosestTent(), tent_);
    Frames(2);
    EXPECT_EQ(site_->_startGroupFormationCalls, 2);
    EXPECT_TRUE(log_.Contains("UpdateStartPVP:Tent Tent"));
    AISpawner::PVP_ATTACK() = true;
    Frames(2);
    EXPECT_EQ(site_->_startGroupFormationCalls, 2);
}

}  // namespace

// The item's trigger hook, reachable from the test.
class TouchedItem : public ResourceStackItem {
public:
    using ResourceStackItem::OnTriggerEnter;
};

TEST_F(PlayerSearchTest, AnItemTouchedByThePlayerRestartsTheGivingCount) {
    Player* player = StartWithTents();
    ASSERT_NE(player, nullptr);
    auto* playerBox = player->gameObject()->AddComponent<platform::BoxCollider>();
    auto* stranger = platform::GameObject::Create("Soldier");
    auto* strangerBox = stranger->AddComponent<platform::BoxCollider>();
    const int limit = GameManager::_pSaveData()->_data->_playerCarryLimit;
    struct Case {
        const char* what;
        bool byPlayer;
        int carried;
        bool beingGiven;
        bool stacked;
        bool restarts;
    } cases[] = {
        {"the player, free hands", true, 0, false, false, true},
        {"one short of the limit", true, limit - 1, false, false, true},
        {"someone else", false, 0, false, false, false},
        {"at the carry limit", true, limit, false, false, false},
        {"while a tent gives items", true, 0, true, false, false},
        {"an item already stacked", true, 0, false, true, false},
    };
    for (const Case& c : cases) {
        std::vector<platform::GameObject*> carried;
        for (int i = 0; i < c.carried; ++i) {
            carried.push_back(platform::GameObject::Create("Carried"));
            player->AddCarryItem(carried.back());
        }
        ASSERT_EQ(player->_pItemsCarried(), c.carried) << c.what;
        auto* item = platform::GameObject::Create("Item")->AddComponent<TouchedItem>();
        if (c.stacked) item->OnStacked();
        Tent::PLAYER_ITEMS_BEING_GIVEN() = c.beingGiven;
        Tent::PLAYER_ITEMS_BEING_GIVEN_COUNT() = 5;
        item->OnTriggerEnter(c.byPlayer ? static_cast<platform::Collider*>(playerBox)
                                        : strangerBox);
        EXPECT_EQ(Tent::PLAYER_ITEMS_BEING_GIVEN_COUNT(), c.restarts ? 0 : 5) << c.what;
        for (platform::GameObject* go : carried) player->RemoveCarryItem(go);
    }
    Tent::PLAYER_ITEMS_BEING_GIVEN() = false;
}
