// The item exchange between tents and the player.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TentFixture.h"
#include "game/ResourceManager.h"
#include "game/SaveData.h"

namespace {

using EResourceType = GlobalDefines::EResourceType;
using platform::Vector3;

// Holds a world with one captured tent and a player with a carry point, so that items can pass
// either way by calling the tent directly. What the tent can give lies under _items and what the
// player carries lies under his carry transform. The tests also go through AddCarryItem and
// RemoveCarryItem, so that the player's own record follows the hierarchy.
class ExchangeTest : public TentTest {
protected:
    // Call this first: tent_ and player_ are null until then, and the other helpers and tests go
    // through them. The tent is built before the game starts, and the 0 adds no frames after the
    // start.
    void SetUpWorld(const Vector3& tentAt = {0, 0, 21}) {
        tent_ = BuildTent("Tent_1", tentAt, 1, {.captured = true});
        player_ = StartAndSetUp(0);
        ASSERT_NE(player_, nullptr);
        auto* carry = platform::GameObject::Create("CarryPoint");
        carry->transform()->SetParent(player_->transform(), false);
        player_->_carryPoint = platform::Ref(carry->transform());
    }
    // Does not call AddCarryItem, so a test that puts an item under the carry transform has to do
    // that itself.
    platform::GameObject* Item(EResourceType type, platform::Transform* under) {
        auto* go = platform::GameObject::Create("Item");
        go->AddComponent<ResourceStackItem>()->_pVisualType(type);
        go->transform()->SetParent(under, false);
        return go;
    }
    void Gather(int n, EResourceType type = EResourceType::WOOD) {
        for (int i = 0; i < n; ++i) Item(type, tent_->_items->transform());
    }
    // A reference into the save data: assigning to it changes the stored limit, so set it before a
    // batch begins.
    int& Limit() { return GameManager::_pSaveData()->_data->_playerCarryLimit; }

    Tent* tent_ = nullptr;
    Player* player_ = nullptr;
};

// The wait shortens from item to item, and the last one waits 35 ms whatever the batch size: one
// item waits 35, four begin at 98 and ten at 155. Whole numbers are compared exactly, so a change
// in rounding fails as well.
TEST(TentExchangeWaits, ShrinkTowardsThirtyFiveMilliseconds) {
    EXPECT_EQ(Tent::GiveItemWaitMilliseconds(0, 1), 35);
    EXPECT_EQ((std::vector<int>{
                  Tent::GiveItemWaitMilliseconds(0, 4), Tent::GiveItemWaitMilliseconds(1, 4),
                  Tent::GiveItemWaitMilliseconds(2, 4), Tent::GiveItemWaitMilliseconds(3, 4)}),
              (std::vector<int>{98, 61, 44, 35}));
    std::vector<int> ten;
    for (int k = 0; k < 10; ++k) ten.push_back(Tent::GiveItemWaitMilliseconds(k, 10));
    EXPECT_EQ(ten, (std::vector<int>{155, 112, 88, 72, 61, 53, 47, 42, 38, 35}));
}

TEST_F(ExchangeTest, ABatchStopsAtTheCarryLimitAndTheNextOneRuns) {
    SetUpWorld();
    Limit() = 10;
    // With 3 rocks already carried, only 7 of the 12 items fit under the limit of 10, which leaves
    // 5 in the tent; with empty hands 10 fit and 2 stay. Hence the 2 + carried below.
    for (int carried : {0, 3}) {
        for (int i = 0; i < carried; ++i)
            player_->AddCarryItem(Item(EResourceType::ROCK, player_->_pCarryTransform()));
        // Tops the holder up to 12 instead of adding 12, so the sums hold whatever the round
        // before left behind.
        Gather(12 - tent_->_items->transform()->childCount());
        tent_->GiveItemToPlayer();
        Frames(8 * 3);
        EXPECT_EQ(player_->_pItemsCarried(), 10) << carried;
        EXPECT_EQ(Tent::PLAYER_ITEMS_BEING_GIVEN_COUNT(), 0) << carried;
        EXPECT_FALSE(Tent::PLAYER_ITEMS_BEING_GIVEN()) << carried;
        EXPECT_EQ(tent_->_items->transform()->childCount(), 2 + carried) << carried;
        // Room again: the next batch takes the rest.
        for (auto* t = player_->_pCarryTransform(); t->childCount() > 0;) {
            platform::GameObject* go = t->GetChild(0)->gameObject();
            player_->RemoveCarryItem(go);
            // Unparenting lowers childCount at once, so the loop ends without depending on when
            // Destroy takes the object away.
            go->transform()->SetParent(nullptr);
            platform::Object::Destroy(go);
        }
        // GiveItemToPlayer is not called again: the tent has to notice the free room and start the
        // second batch by itself.
        Frames(8 * 2);
        EXPECT_EQ(player_->_pItemsCarried(), 2 + carried) << carried;
        EXPECT_EQ(tent_->_items->transform()->childCount(), 0) << carried;
        for (auto* t = player_->_pCarryTransform(); t->childCount() > 0;) {
            platform::GameObject* go = t->GetChild(0)->gameObject();
            player_->RemoveCarryItem(go);
            go->transform()->SetParent(nullptr);
            platform::Object::Destroy(go);
        }
        Frames(1);
    }
}

TEST_F(ExchangeTest, AnItemFliesASixthOfASecondOnATwoUnitArc) {
    SetUpWorld();
    platform::GameObject* item = Item(EResourceType::WOOD, tent_->_items->transform());
    // Runs the flight of one item without a batch around it. The flag is checked before a frame
    // has passed, so the coroutine must raise it in its first step.
    tent_->StartCoroutine(tent_->GiveItemAnim(platform::Ref(item)));
    EXPECT_TRUE(Tent::PLAYER_ITEMS_BEING_GIVEN());
    // 0.125 s a frame: T goes 1, 0.25, 0.
    Frames(1);
    // A sixth of a second means T loses 0.125 * 6 = 0.75 a frame. At T = 0.25 the straight way to
    // a slot at height 0.5 gives 0.375 and the arc adds 1, so y is 1.375.
    EXPECT_NEAR(item->transform()->localPosition().y, 0.5f * 0.75f + 0.25f * 4.0f, 1e-4f);
    Frames(1);
    // The next step would take T to -0.5, so it ends at 0: the item has landed, hangs under the
    // carry transform and counts as stacked.
    EXPECT_FALSE(Tent::PLAYER_ITEMS_BEING_GIVEN());
    EXPECT_EQ(item->transform()->parent(), player_->_pCarryTransform());
    EXPECT_NEAR(item->transform()->localPosition().z, -0.75f, 1e-4f);
    EXPECT_NEAR(item->transform()->localPosition().y, 0.5f, 1e-4f);
    EXPECT_TRUE(item->GetComponent<ResourceStackItem>()->_pHasBeenStacked());
}

// The limit lies between 44 and 47 degrees. The trigger callbacks are called by hand, so the
// result depends on the player's pose and not on the physics step.
TEST_F(ExchangeTest, OnlyAPlayerFacingTheCentreHandsIn) {
    SetUpWorld();
    platform::Collider* contact = player_->gameObject()->AddComponent<platform::BoxCollider>();
    struct Case {
        const char* what;
        float degrees;  // between his forward and the way to the tent's centre
        bool handsIn;
    } cases[] = {{"44 degrees", 44, true},
                 {"47 degrees", 47, false},
                 {"sideways", 90, false},
                 {"back turned", 180, false}};
    for (const Case& c : cases) {
        // Each case has wood to hand in, so a count of zero can be put down to the angle.
        player_->AddCarryItem(Item(EResourceType::WOOD, player_->_pCarryTransform()));
        player_->transform()->position({0, 0, 15});  // south of the tent: the centre is +z
        player_->transform()->rotation(platform::Quaternion::Euler({0, c.degrees, 0}));
        tent_->OnTriggerStay(contact);
        EXPECT_EQ(Tent::TENT_ITEMS_BEING_GIVEN_COUNT() > 0, c.handsIn) << c.what;
        // Leaving the trigger must drop the pending count at once, before a frame runs; the four
        // seconds after it let anything still under way finish before the next case.
        tent_->OnTriggerExit(contact);
        EXPECT_EQ(Tent::TENT_ITEMS_BEING_GIVEN_COUNT(), 0) << c.what;
        Frames(8 * 4);
    }
}

TEST_F(ExchangeTest, HandingInTakesOneKindAddsAtTheTurnsEndAndDropsTheRest) {
    SetUpWorld();
    platform::Transform* carry = player_->_pCarryTransform();
    std::vector<platform::GameObject*> woods, rocks;
    for (int i = 0; i < 2; ++i) woods.push_back(Item(EResourceType::WOOD, carry));
    for (int i = 0; i < 2; ++i) rocks.push_back(Item(EResourceType::ROCK, carry));
    for (int i = 0; i < 4; ++i) {
        // Heights 1, 3, 5 and 7, with the woods below the rocks. They are set before AddCarryItem,
        // so the stack is complete when the hand-in starts.
        carry->GetChild(i)->localPosition({0, 1.0f + 2.0f * i, 0});
        player_->AddCarryItem(carry->GetChild(i)->gameObject());
    }
    BattleAI* soldier = AddSoldier();
    const int wood = ResourceManager::GetResourceCount(EResourceType::WOOD);
    tent_->GiveResourceToTent();
    // Two, not four: only the woods are in this batch, and they are counted before the first wait
    // is over.
    EXPECT_EQ(Tent::TENT_ITEMS_BEING_GIVEN_COUNT(), 2);
    EXPECT_TRUE(Tent::TENT_BATCH_ITEMS_BEING_GIVEN());
    Frames(5);  // 475 ms waited: both start, the player's stack loses them
    // This count reaches zero once the last item has set off, while the wood is not yet credited.
    // The end of the whole batch shows in TENT_BATCH_ITEMS_BEING_GIVEN.
    EXPECT_EQ(Tent::TENT_ITEMS_BEING_GIVEN_COUNT(), 0);
    EXPECT_EQ(player_->_pItemsCarried(), 2);
    EXPECT_EQ(woods[0]->transform()->parent(), tent_->transform());
    EXPECT_EQ(ResourceManager::GetResourceCount(EResourceType::WOOD), wood);  // not at the start
    bool cheered = false;
    // Six seconds, looked at frame by frame because the cheer may be over again before the loop
    // ends.
    for (int i = 0; i < 8 * 6; ++i) {
        Frames(1);
        cheered = cheered || soldier->IsCelebrating();
    }
    EXPECT_EQ(ResourceManager::GetResourceCount(EResourceType::WOOD), wood + 2);
    EXPECT_FALSE(Tent::TENT_BATCH_ITEMS_BEING_GIVEN());
    EXPECT_TRUE(cheered) << "the soldiers cheer when a batch is in";
    // The rocks stood at 5 and 7: the lowest now rests at 1.
    EXPECT_NEAR(rocks[0]->transform()->localPosition().y, 1.0f, 1e-4f);
    // Both rocks sink by the same 4 units, from 5 and 7 to 1 and 3, so the gap between them is
    // kept.
    EXPECT_NEAR(rocks[1]->transform()->localPosition().y, 3.0f, 1e-4f);
    EXPECT_TRUE(log_.Contains("Batch of WOOD to go in tent:2"));
}

// The counters are static and outlive the tent that raised them, so they have to be cleared both
// when a tent dies in the middle of a batch and when a new manager arrives.
TEST_F(ExchangeTest, ATentDestroyedMidBatchResumesNothingAndTheNextSceneStartsClear) {
    SetUpWorld();
    Gather(6);
    tent_->GiveItemToPlayer();
    EXPECT_GT(Tent::PLAYER_ITEMS_BEING_GIVEN_COUNT(), 0);
    player_->AddCarryItem(Item(EResourceType::ROCK, player_->_pCarryTransform()));
    platform::Object::Destroy(tent_->gameObject());
    Frames(8);
    EXPECT_EQ(Tent::PLAYER_ITEMS_BEING_GIVEN_COUNT(), 0);
    EXPECT_FALSE(Tent::PLAYER_ITEMS_BEING_GIVEN());

    // Leftovers set by hand, as an earlier scene could leave them. No frame runs before the
    // checks, so the new GameManager must clear them while it is being added.
    Tent::TENT_BATCH_ITEMS_BEING_GIVEN() = true;
    Tent::TENT_ITEMS_BEING_GIVEN_COUNT() = 4;
    platform::GameObject::Create("NextManager")->AddComponent<GameManager>();
    EXPECT_FALSE(Tent::TENT_BATCH_ITEMS_BEING_GIVEN());
    EXPECT_EQ(Tent::TENT_ITEMS_BEING_GIVEN_COUNT(), 0);
}

}  // namespace
