// Collecting resource pickups and coins, and buying soldiers at the shop.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TarrowBuildInfo.h"
#include "capture/AISpawner.h"
#include "game/Coin.h"
#include "game/CurrencyManager.h"
#include "game/InfantryShop.h"
#include "game/ResourceManager.h"
#include "game/ResourcePickup.h"
#include "game/SpawnPickupOnStaticWorld.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/physics/SphereCollider.h"
#include "tests/game/GameWorldFixture.h"

namespace {

using EResourceType = GlobalDefines::EResourceType;
using platform::Vector3;

// Adds the resource and currency managers and a tagged collider. Tests pass the collider straight
// to the trigger hooks, so no physics contact has to happen.
class PickupTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        MakeRig();
        auto* go = platform::GameObject::Create("Managers");
        // Both managers sit on one object and are switched on together.
        go->SetActive(false);
        go->AddComponent<ResourceManager>();
        go->AddComponent<CurrencyManager>();
        go->SetActive(true);
        // Gives the managers their first frames before a pickup or the shop uses them.
        Frames(2);
        MakeTile("A", 0, 0, {});
        player_ = platform::GameObject::Create("Toucher");
        // The tag makes this object count as the player; its name differs on purpose from the
        // template's.
        player_->tag("Player");
        touch_ = player_->AddComponent<platform::SphereCollider>();
    }
    platform::GameObject* player_ = nullptr;
    platform::SphereCollider* touch_ = nullptr;
};

TEST_F(PickupTest, TwoEntriesBeforeTheDelayCreditOnceAfterIt) {
    StartGame();
    auto* pickup = platform::GameObject::Create("Hay")->AddComponent<ResourcePickup>();
    pickup->_resourceType = EResourceType::HAY;
    pickup->_addToInvDelay = 0.5f;
    int collected = 0;
    pickup->_OnCollected.Add([&](ResourcePickup*) { ++collected; });
    // Collection is reported at this first entry, while the credit follows after the delay. The
    // second entry, 10 frames later, must neither report again nor restart the delay.
    pickup->OnTriggerEnter(touch_);
    Frames(10);
    pickup->OnTriggerEnter(touch_);
    EXPECT_EQ(collected, 1);
    // 25 frames after the first entry are about 0.42 s, too early. Ten more make 0.58 s from the
    // first entry but 0.42 s from the second, so a restarted delay would fail the check for 1.
    Frames(15);
    EXPECT_EQ(ResourceManager::GetResourceCount(EResourceType::HAY), 0) << "before 0.5 s";
    Frames(10);
    EXPECT_EQ(ResourceManager::GetResourceCount(EResourceType::HAY), 1);
    // Long enough for a second credit to appear if the later entry had started one.
    Frames(30);
    EXPECT_EQ(ResourceManager::GetResourceCount(EResourceType::HAY), 1);
}

TEST_F(PickupTest, AnEntryByAnotherTagCollectsNothing) {
    StartGame();
    auto* pickup = platform::GameObject::Create("Hay")->AddComponent<ResourcePickup>();
    player_->tag("Untagged");
    pickup->OnTriggerEnter(touch_);
    Frames(5);
    EXPECT_FALSE(pickup->_pIsCollected());
}

TEST(SpinningPickup, GridTargetsRoundHalvesToEvenAndStepSevenPerCell) {
    // 15 / 7 is about 2.1 cells, which rounds to 2 or 14; one step of 7 along x gives 21. The z of
    // 3 rounds to cell 0.
    EXPECT_EQ(SpinningPickup::GridTarget({15, 0, 3}, {1, 0, 0}), Vector3(21, 0, 0));
    EXPECT_EQ(SpinningPickup::GridTarget({24.5f, 0, -3.5f}, {0, 0, 1}), Vector3(28, 0, 7))
        << "3.5 cells rounds to 4, -0.5 to 0";
    EXPECT_EQ(SpinningPickup::GridTarget({10.5f, 0, 0}, {0, 0, 0}), Vector3(14, 0, 0))
        << "1.5 cells rounds to 2";
}

TEST_F(PickupTest, CoinsWithoutAWalkablePointStayAndAreDrawnInAfterTwoSeconds) {
    StartGame();
    auto* go = platform::GameObject::Create("Coin");
    go->transform()->position({1.0f, 0, -3.0f});
    auto* coin = go->AddComponent<Coin>();
    coin->_visual = platform::Ref(go->transform());
    coin->_multiplier = 3;
    // No pool is involved here, so the test makes the allocation call that prepares the coin.
    coin->OnAllocatedFromPool();
    EXPECT_EQ(go->transform()->position(), Vector3(1.0f, 0, -3.0f)) << "no navigation mesh";
    // 60 frames are 1 s, before the coin is drawn in. The 70 that follow bring it to about 2.2 s.
    Frames(60);
    EXPECT_EQ(CurrencyManager::_pCoins(), 0);
    Frames(70);
    EXPECT_TRUE(coin->_pIsCollected());
    EXPECT_EQ(CurrencyManager::_pCoins(), 3);
}

TEST_F(PickupTest, TheEffectLimitIsTwoAndEachEndsHalfASecondLaterEvenAfterTheReturn) {
    StartGame();
    auto collect = [&](int i) {
        auto* go = platform::GameObject::Create("Coin" + std::to_string(i));
        auto* coin = go->AddComponent<Coin>();
        coin->Collect();
        return coin;
    };
    // The counter is static and outlives a test, so it is set to a known value first.
    Coin::_currentCoinFXCount() = 0;
    collect(0);
    collect(1);
    collect(2);
    EXPECT_EQ(Coin::_currentCoinFXCount(), 2) << "the third plays no effect";
    EXPECT_EQ(CurrencyManager::_pCoins(), 3) << "but still pays";
    // 40 frames are about 0.67 s, past the end of both effects.
    Frames(40);
    EXPECT_EQ(Coin::_currentCoinFXCount(), 0);
    for (int i = 0; i < 3; ++i) {
        collect(10 + i);
        EXPECT_EQ(Coin::_currentCoinFXCount(), 1);
        // 36 frames are 0.6 s, so each effect has ended before the next coin and the count is back
        // to 1 each time rather than growing to the limit.
        Frames(36);
    }
    EXPECT_TRUE(log_.Contains("[Coin] _coinFXCount: 0"));
}

TEST_F(PickupTest, AStaticWorldCoinAddsOneWhileNothingSetsTheMultiplier) {
    StartGame();
    auto* go = platform::GameObject::Create("Pickup");
    auto* pickup = go->AddComponent<SpawnPickupOnStaticWorld>();
    pickup->OnAllocatedFromPool();
    // The amount is already fixed at allocation, and collecting pays that same amount.
    EXPECT_EQ(pickup->_pCoinAmount(), 1);
    pickup->Collect();
    EXPECT_EQ(CurrencyManager::_pCoins(), 1);
}

TEST_F(PickupTest, AutoCollectionFliesInFromAnyDistanceAtThreeSeconds) {
    StartGame();
    auto* go = platform::GameObject::Create("Pickup");
    // Far from the origin, so that nearness to the player cannot be what collects it.
    go->transform()->position({0, 0, 40});
    auto* pickup = go->AddComponent<SpawnPickupOnStaticWorld>();
    pickup->_visual = platform::Ref(go->transform());
    pickup->_autoCollectionDelay = 3.0f;
    pickup->OnAllocatedFromPool();
    // 170 frames are about 2.8 s, just short of the delay; the next 60 pass it and leave time for
    // the flight.
    Frames(170);
    EXPECT_FALSE(pickup->_pAutoCollect());
    Frames(60);
    EXPECT_TRUE(pickup->_pIsCollected());
}

// The shop on an open tile with a scripted player in its trigger.
class ShopTest : public PickupTest {
protected:
    InfantryShop* MakeShop(int wood, bool tileOpen = true) {
        // The wood is in stock before the shop starts. A closed tile costs one coin, which keeps
        // the shop from running until the tile is unlocked.
        ResourceManager::AddResource(EResourceType::WOOD, wood, {}, false);
        shopTile_ = MakeTile("S", 7, 0,
                             tileOpen ? std::vector<Requirement>{}
                                      : std::vector<Requirement>{{EResourceType::COIN, 1}});
        auto* go = platform::GameObject::Create("Shop");
        go->transform()->SetParent(shopTile_->transform(), false);
        shop_ = go->AddComponent<InfantryShop>();
        text_ = go->AddComponent<platform::Text>();
        shop_->_purchaseAmountText = platform::Ref(text_);
        text_->text("");
        // The spawner and the shop's text exist before the game starts, so the first sale has
        // somewhere to put its soldier.
        MakeSpawner();
        StartGame();
        Frames(1);
        return shop_;
    }
    // Lists the different texts in order and merges repeats. It looks once per frame, so two
    // changes within one frame would appear as one.
    std::vector<std::string> TextsOver(int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (seen.empty() || seen.back() != text_->text()) seen.push_back(text_->text());
        }
        return seen;
    }
    Tile* shopTile_ = nullptr;
    InfantryShop* shop_ = nullptr;
    platform::Text* text_ = nullptr;
};

TEST_F(ShopTest, FiveWoodPayTwoTwoOneAndTheTextFollows) {
    MakeShop(5);
    EXPECT_EQ(text_->text(), "10");
    shop_->OnTriggerEnter(touch_);
    // The price of 10 drops by each payment: 2, 2 and then the last 1 leave 5. With the price not
    // fully paid, no soldier appears.
    EXPECT_EQ(TextsOver(180), (std::vector<std::string>{"10", "8", "6", "5"}));
    EXPECT_EQ(ResourceManager::GetResourceCount(EResourceType::WOOD), 0);
    EXPECT_TRUE(SpawnedAt().empty());
}

TEST_F(ShopTest, TwentyWoodBuyASoldierAndTheNextPaymentComesASecondLater) {
    MakeShop(20);
    shop_->OnTriggerEnter(touch_);
    int frame = 0, saleFrame = -1, nextFrame = -1;
    // The limit of 400 frames ends the loop if no further payment comes; nextFrame then stays -1
    // and the last check fails.
    while (frame++ < 400 && nextFrame < 0) {
        const int before = ResourceManager::GetResourceCount(EResourceType::WOOD);
        Frames(1);
        const bool paid = ResourceManager::GetResourceCount(EResourceType::WOOD) < before;
        // Tested before saleFrame is set, so the payment that completes the sale is not taken for
        // the next one.
        if (paid && saleFrame >= 0) nextFrame = frame;
        if (!SpawnedAt().empty() && saleFrame < 0) saleFrame = frame;
    }
    ASSERT_EQ(SpawnedAt().size(), 1u);
    // The soldier appears 7 units from the shop along negative z.
    EXPECT_EQ(SpawnedAt()[0], shop_->transform()->position() + Vector3(0, 0, -7));
    EXPECT_EQ(GameManager::_pSaveData()->_data->_playerTeam.size(), 1u);
    // The tolerance of 0.05 s is three frames at 60 per second.
    EXPECT_NEAR((nextFrame - saleFrame) / 60.0f, 1.0f, 0.05f);
}

TEST_F(ShopTest, ReenteringWithinHalfASecondWaitsFromTheLastEntry) {
    MakeShop(20);
    shop_->OnTriggerEnter(touch_);
    Frames(20);
    shop_->OnTriggerExit(touch_);
    shop_->OnTriggerEnter(touch_);
    // 45 frames have passed since the first entry but 25 since the last, about 0.42 s, so nothing
    // is paid yet. Ten more make 0.58 s and bring one payment of 2.
    Frames(25);
    EXPECT_EQ(ResourceManager::GetResourceCount(EResourceType::WOOD), 20);
    Frames(10);
    EXPECT_EQ(ResourceManager::GetResourceCount(EResourceType::WOOD), 18);
}

TEST_F(ShopTest, SpaceGivesFreeSoldiersOnlyInADeveloperBuild) {
    MakeShop(0);
    platform::InputEvent down;
    down.kind = platform::InputEvent::Kind::KeyDown;
    down.key = platform::KeyCode::Space;
    // No release is sent until the end, so the key counts as held through both waits.
    platform::Input::PushDeviceEvent(down);
    Frames(130);
    EXPECT_TRUE(SpawnedAt().empty()) << "release build";
    TarrowBuildInfo::Initialize("DEFINES=DEVELOPMENT_BUILD");
    Frames(130);
    // Holding the key for about 2.2 s gives two or three soldiers, so they come at intervals and
    // not one per frame.
    EXPECT_GE(SpawnedAt().size(), 2u);
    EXPECT_LE(SpawnedAt().size(), 3u);
    // The key state and the build defines are shared beyond this test, so both are put back for
    // those that follow.
    platform::InputEvent up = down;
    up.kind = platform::InputEvent::Kind::KeyUp;
    platform::Input::PushDeviceEvent(up);
    TarrowBuildInfo::Initialize("");
}

TEST_F(ShopTest, AShopOnATileBoughtInPlayStartsOnce) {
    MakeShop(0, false);
    EXPECT_FALSE(shop_->_pIsRunning());
    shopTile_->Unlock(true);
    EXPECT_TRUE(shop_->_pIsRunning());
    // A repeated unlock event and a direct set-up call both reach a shop that is already running;
    // the log line counted below must still appear once.
    shopTile_->_OnUnlock.Invoke(true);
    shop_->SetupShop();
    EXPECT_EQ(log_.Count("Tent:"), 1u);
}

}  // namespace
