// The player's carried stack, closest-tent search and battle formation.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "game/ResourceStackItem.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"

namespace {

using platform::Vector3;

// Follows a stack through a destroyed entry, a foreign item and a reset, checking the carried
// count and the height separately because they can drift apart. The height is a running sum, not a
// total taken again from the list.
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
    // Three items of height 1 give the 3.0 checked below.
    Frames(1);  // items take their renderers: none, so each is 1 high
    player->AddCarryItem(a);
    player->AddCarryItem(gone);
    player->AddCarryItem(b);
    EXPECT_EQ(player->_pItemsCarried(), 3);
    EXPECT_FLOAT_EQ(player->_pStackHeight(), 3.0f);
    EXPECT_EQ(player->_pLastCarryItem(), b);

    // An item not carried changes nothing but the destroyed entries.
    platform::Object::Destroy(gone);
    // Lets the destruction take effect, so the next removal meets a dead entry in the list.
    Frames(1);
    // Removing an item that is not in the list still sweeps out the dead entry, taking the count
    // from 3 to 2. Neither the stranger's height nor the dead item's is subtracted, so the height
    // stays 3.
    player->RemoveCarryItem(makeItem("Stranger"));
    EXPECT_EQ(player->_pItemsCarried(), 2);
    EXPECT_FLOAT_EQ(player->_pStackHeight(), 3.0f);
    EXPECT_TRUE(log_.Contains("RemoveCarryItem CaryItemPre:3"));
    EXPECT_TRUE(log_.Contains("CaryItemPost:2"));

    // Taller than the stack: the height stops at 0.
    player->ResetStack();
    player->RemoveCarryItem(a);
    EXPECT_FLOAT_EQ(player->_pStackHeight(), 0.0f);
    // The list held a and b, and one is left, so ResetStack lowers the height without emptying the
    // list.
    EXPECT_EQ(player->_pItemsCarried(), 1);
}

TEST_F(PlayerTest, StackHeightsComeFromTheMesh) {
    auto* go = platform::GameObject::Create("Item");
    auto* item = go->AddComponent<ResourceStackItem>();
    EXPECT_FLOAT_EQ(item->GetStackHeight(), 1.0f);  // before its first frame
    Frames(1);
    EXPECT_FLOAT_EQ(item->GetStackHeight(), 1.0f);  // no renderer

    // The renderer sits on a child, so the item has to look below its own object to measure it.
    auto* tall = platform::GameObject::Create("Tall");
    auto* mesh = platform::GameObject::Create("Mesh");
    mesh->transform()->SetParent(tall->transform(), false);
    mesh->transform()->localScale({1, 2, 1});
    mesh->AddComponent<platform::MeshFilter>()->sharedMesh(platform::PrimitiveMeshes::Find("Cube"));
    mesh->AddComponent<platform::MeshRenderer>();
    auto* tallItem = tall->AddComponent<ResourceStackItem>();
    Frames(1);
    // The unit cube scaled by 2 is 2 high, and the stack height is 0.82 of that: 2 x 0.82 = 1.64.
    EXPECT_NEAR(tallItem->GetStackHeight(), 1.64f, 1e-5f);
}

// No frame runs between storing the limit and reading it back, so the correction happens while the
// Player component is being created. A stored 12 stays 12; only the 0 is replaced.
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
        // The cast gives null when the manager's player is not a Player, so the tests assert the
        // result before using it.
        return dynamic_cast<Player*>(GameManager::_pPlayer());
    }
};

TEST_F(PlayerSearchTest, ACapturedTentIsTakenOnlyFromInsideItsCircle) {
    // The player starts at (0, 0, -4); the tent's circle is 18 across.
    Tent* home = MakeTent("Home", {0, 0, 20}, 1, true);
    // Added before the game starts, to show that a later tent assignment also reaches soldiers who
    // already exist.
    BattleAI* soldier = AddSoldier();
    Player* player = StartWithTents();
    ASSERT_NE(player, nullptr);
    // At the start the tent is 24 away, well outside the radius of 9.
    EXPECT_EQ(player->_pClosestTent(), nullptr);
    EXPECT_EQ(player->_pAssignedTent(), nullptr);

    // Now 5 from the tent's centre, inside the radius of 9.
    player->transform()->position({0, 0, 15});
    // The search runs once a second, so moving the player changes nothing until 8 x 0.125 s have
    // passed.
    Frames(8);  // a second
    EXPECT_EQ(player->_pClosestTent(), home);
    EXPECT_EQ(player->_pAssignedTent(), home);
    EXPECT_EQ(soldier->_activeTent.get(), home);
    // Assigned, the player stands in the tent's frame; the rope reset applied the captured
    // look that the tent loaded with.
    EXPECT_EQ(player->transform()->parent(), home->transform());
    EXPECT_FALSE(home->_shouldCaptureTentOnInit);
    EXPECT_TRUE(log_.Contains("UpdateClosestTent: AssignTentHome"));
    EXPECT_TRUE(log_.Contains("AssignTent:Home Rope: NULL"));
}

// Two recaptures in a row must leave a single repeating search. A timer added by each call would
// log more than one error a second.
TEST_F(PlayerSearchTest, RecapturesKeepOneSearchASecond) {
    // Without tents every search logs the manager's error, which counts the searches.
    Player* player = StartWithTents();
    ASSERT_NE(player, nullptr);
    player->OnEnemyReCaptureTent(nullptr);
    player->OnEnemyReCaptureTent(nullptr);
    // Counted after the recaptures, so errors logged up to here do not enter the sum.
    const std::size_t before = log_.Count("NO TENTS FOUND");
    // 24 frames of 0.125 s are 3 seconds, hence exactly 3 more errors.
    Frames(8 * 3);
    EXPECT_EQ(log_.Count("NO TENTS FOUND"), before + 3);
}

class PlayerFormationTest : public PlayerTest {
protected:
    // The tent stands at (10, 0, 20) and is assigned to the player, so the formation is measured
    // from x = 10, z = 20. No game manager exists here; tests call the player's steps themselves.
    void SetUp() override {
        PlayerTest::SetUp();
        player_ = MakeLoosePlayer();
        tent_ = MakeTent("Tent", {10, 0, 20}, 1);
        auto* site = tent_->gameObject()->AddComponent<PVPTeamSpawner>();
        tent_->_pvpTeamSpawner = platform::Ref(site);
        site_ = site;
        player_->AssignTent(tent_);
    }
    // Reads the soldiers' target points back from the log. It returns every point logged since the
    // test began, oldest first, so a caller with several formations must skip the earlier ones.
    std::vector<Vector3> FormationPoints() const {
        std::vector<Vector3> points;
        const std::string key = " formation target pos: (";
        for (const auto& line : log_.Lines()) {
            const std::size_t at = line.message.find(key);
            if (at == std::string::npos) continue;
            Vector3 p;
            // The key ends with the opening bracket, so reading starts at the first number.
            std::sscanf(line.message.c_str() + at + key.size(), "%f, %f, %f", &p.x, &p.y, &p.z);
            points.push_back(p);
        }
        return points;
    }
    Player* player_ = nullptr;
    Tent* tent_ = nullptr;
    PVPTeamSpawner* site_ = nullptr;
};

// One step back is 1.618 x 3 = 4.854. With no soldiers the start lies one step before the tent, at
// z = 15.146; with nine it lies two steps before it, at z = 10.292. x stays the tent's own.
TEST_F(PlayerFormationTest, TheStartPointFallsBackWithTheGroupSize) {
    const float s = 3.0f;
    player_->StartGroupFormation();
    EXPECT_NEAR(player_->_pGroupStartPos().z, 20.0f - 1.618f * s, 1e-4f);
    for (int i = 0; i < 9; ++i) AddSoldier();
    player_->StartGroupFormation();
    EXPECT_NEAR(player_->_pGroupStartPos().z, 20.0f - 2.0f * 1.618f * s, 1e-4f);
    EXPECT_FLOAT_EQ(player_->_pGroupStartPos().x, 10.0f);
    // Each of the nine is reset once, by the second formation.
    EXPECT_EQ(log_.Count("ResetAfterPVP:"), 9u);
    EXPECT_EQ(AISpawner::PLAYER_READY_COUNT(), 0);
}

// Soldier 0 stands alone at the right end of the first row and soldiers 1 to 3 fill the next, 3
// units further along the facing. The second case turns the site, to show that the layout rotates
// with it.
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
    // Number of points logged by earlier cases; the log is not cleared between them.
    std::size_t orders = 0;
    for (const Case& c : cases) {
        // The soldiers face against the site's direction: (0, 0, -1) gives a facing of (0, 0, 1).
        site_->_teamDir = c.siteDir;
        player_->StartGroupFormation();
        // A delay of 0.25 in steps of 0.125 lands exactly on 0 and still lays out, once.
        Frames(3);
        const Vector3 start = player_->_pGroupStartPos();
        const bool alongZ = c.facing.z != 0;
        // The soldiers log their points in list order (two decimals).
        const std::vector<Vector3> points = FormationPoints();
        // Expects 4 points after the first case and 8 after the second, so a repeated layout fails
        // here. It also keeps the indexing below in range.
        ASSERT_EQ(points.size(), orders + soldiers.size()) << c.what;
        for (std::size_t i = 0; i < soldiers.size(); ++i) {
            const Vector3 p = points[orders + i];
            const auto [across, along] = c.offsets[i];
            // Facing x swaps the axes: soldier 1 with across -3 and along 3 is expected at dx = 3,
            // dz = -3.
            const float dx = alongZ ? across : along;
            const float dz = alongZ ? along : across;
            EXPECT_NEAR(p.x - start.x, dx, 0.01f) << c.what << " soldier " << i;
            EXPECT_NEAR(p.z - start.z, dz, 0.01f) << c.what << " soldier " << i;
            EXPECT_EQ(soldiers[i]->_fightLookDir, c.facing) << c.what;
        }
        orders += soldiers.size();
    }
}

TEST_F(PlayerFormationTest, ABattleStartsFromInsideAnEnemyCircleUntilItIsOn) {
    // Two live members at the site; the player has no soldier, so no battle begins.
    for (int i = 0; i < 2; ++i)
        site_->_teamAI.push_back(
            platform::Ref(platform::GameObject::Create("Member")->AddComponent<BattleAI>()));
    player_->transform()->position({10, 0, 12});  // 8 away: inside half of 18
    player_->Init();
    // No frame has run since Init, so Init itself does the first tent search.
    ASSERT_EQ(player_->_pClosestTent(), tent_);
    Frames(2);
    // One attempt a frame while no battle is on; setting the attack flag below stops them, so the
    // count stays 2.
    EXPECT_EQ(log_.Count("UpdateStartPVP:Tent Tent"), 2u);
    AISpawner::PVP_ATTACK() = true;
    Frames(2);
    EXPECT_EQ(log_.Count("UpdateStartPVP:Tent Tent"), 2u);
}

}  // namespace

// The item's trigger hook, reachable from the test.
class TouchedItem : public ResourceStackItem {
public:
    using ResourceStackItem::OnTriggerEnter;
};

// The count restarts only when four conditions hold together: the player touches the item, he
// carries less than his limit, no tent is giving items, and the item is not stacked. Each failing
// case breaks just one of them.
TEST_F(PlayerSearchTest, AnItemTouchedByThePlayerRestartsTheGivingCount) {
    Player* player = StartWithTents();
    ASSERT_NE(player, nullptr);
    auto* playerBox = player->gameObject()->AddComponent<platform::BoxCollider>();
    auto* stranger = platform::GameObject::Create("Soldier");
    auto* strangerBox = stranger->AddComponent<platform::BoxCollider>();
    // Read once the player exists, since creating him replaces a stored 0; limit - 1 then cannot
    // start from that 0.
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
        // A nonzero start value makes a restart to 0 visible.
        Tent::PLAYER_ITEMS_BEING_GIVEN_COUNT() = 5;
        item->OnTriggerEnter(c.byPlayer ? static_cast<platform::Collider*>(playerBox)
                                        : strangerBox);
        EXPECT_EQ(Tent::PLAYER_ITEMS_BEING_GIVEN_COUNT(), c.restarts ? 0 : 5) << c.what;
        // Empties his hands, so the next case's carried count starts from 0.
        for (platform::GameObject* go : carried) player->RemoveCarryItem(go);
    }
    Tent::PLAYER_ITEMS_BEING_GIVEN() = false;
}
