// Paying into a tile: the payment speeds and waits, one routine per tile, the landings that
// unlock it, the play-time unlock effects and their time gates, and the tilt.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/SoundFacade.h"
#include "game/CurrencyManager.h"
#include "game/ResourceManager.h"
#include "platform/core/Debug.h"
#include "platform/tween/Tweens.h"
#include "tests/game/GameWorldFixture.h"

namespace {

using EResourceType = GlobalDefines::EResourceType;

// Drives tiles through the public calls the game uses and records what leaves the player's
// balances. A test calls Start once for the world, then Face to run visits frame by frame, and
// reads payments_, the amounts still owed and the log.
class TilePurchaseTest : public GameWorldTest {
protected:
    // The base set-up comes first because the rig and the listeners build on its world. Coins and
    // the other resources report through separate events; both feed one list, so payments_ keeps
    // the order in which they were made. Gains have a positive delta and are skipped, and a spend
    // is stored as a positive number.
    void SetUp() override {
        GameWorldTest::SetUp();
        MakeRig();
        ResourceManager::_OnResourceChanged().Add([this](EResourceType type, int delta) {
            if (delta < 0) payments_.emplace_back(type, -delta);
        });
        CurrencyManager::_OnCoinValueChanged().Add([this](int delta) {
            if (delta < 0) payments_.emplace_back(EResourceType::COIN, -delta);
        });
    }

    // The balances with what the player holds, an open tile and the tile on sale.
    Tile* Start(std::vector<Requirement> price, int coins, int wood = 0) {
        auto* go = platform::GameObject::Create("Managers");
        // The managers are added while the object is inactive so that _playerStartCoins is set
        // before they wake. Adding them to an active object would let them start with another
        // balance.
        go->SetActive(false);
        go->AddComponent<ResourceManager>();
        go->AddComponent<CurrencyManager>()->_playerStartCoins = coins;
        go->SetActive(true);
        // Lets both managers finish starting before wood is added to the balance.
        Frames(2);
        if (wood > 0) ResourceManager::AddResource(EResourceType::WOOD, wood, {}, false);
        MakeTile("A", 0, 0, {});
        // One grid step of 7 from the open tile A, so B has an open side neighbour.
        Tile* tile = MakeTile("B", 7, 0, std::move(price));
        StartGame();
        // Indexes into payments_ count from the first payment the test itself causes.
        payments_.clear();
        return tile;
    }

    // The player faces the tile for the frames, as the move behaviour calls it.
    void Face(Tile* tile, int frames) {
        // Purchase is called again before every frame, so a tile has to accept repeated calls
        // while it is already being paid.
        for (int i = 0; i < frames; ++i) {
            tile->Purchase();
            Frames(1);
        }
    }

    std::vector<int> Paid(EResourceType type) const {
        std::vector<int> out;
        for (auto [t, n] : payments_)
            if (t == type) out.push_back(n);
        return out;
    }

    // What is still owed on price entry i, not what was paid. It can fall below zero, since a
    // payment is not cut down to the remainder.
    int Amount(Tile* tile, std::size_t i) const {
        return (*tile->_pRuntimeResourceRequirements())[i]->_amount;
    }

    // A pass that finds nothing to pay leaves no entry in payments_, so the log is how a test sees
    // it.
    std::size_t Count(const std::string& line) const { return log_.Count(line); }

    std::vector<std::pair<EResourceType, int>> payments_;
};

// The coin speed starts at 1, grows by a factor of 1.2 per visit and is paid as its whole part: 1,
// 1.2, 1.44, 1.73, 2.07, 2.49, 2.99, 3.58. Seven payments make 10 and leave 1 owing, yet the
// eighth still takes 3, so 13 leave the balance and the entry ends at 11 - 13 = -2.
TEST_F(TilePurchaseTest, ElevenCoinsAreOverpaidToThirteenAndTheEntryEndsAtMinusTwo) {
    Tile* tile = Start({{EResourceType::COIN, 11}}, 100);
    Face(tile, 240);
    EXPECT_EQ(Paid(EResourceType::COIN), (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 3}));
    EXPECT_EQ(CurrencyManager::_pCoins(), 87);
    EXPECT_EQ(Amount(tile, 0), -2);
    EXPECT_TRUE(tile->_pIsUnlocked());
    EXPECT_FALSE(tile->_pIsPurchasing());
}

TEST_F(TilePurchaseTest, UnpaidVisitsGrowTheSpeedSoTheFirstCoinPaymentAfterEightPassesIsFour) {
    Tile* tile = Start({{EResourceType::COIN, 50}}, 0);
    // With no coins held, the passes show up as log lines only. The cap of 600 frames turns a
    // stalled routine into a failed assertion instead of an endless loop.
    int frames = 0;
    while (Count("Purchase COIN") < 8 && frames++ < 600) Face(tile, 1);
    ASSERT_EQ(Count("Purchase COIN"), 8u);
    EXPECT_TRUE(payments_.empty());
    CurrencyManager::AddCoin({}, 100);
    Face(tile, 20);
    ASSERT_FALSE(Paid(EResourceType::COIN).empty());
    EXPECT_EQ(Paid(EResourceType::COIN)[0], 4);  // whole part of 1.2^8
}

// The speed grows after either entry is visited, so each resource speeds up the other. Coins reach
// 2 at their fourth payment instead of the fifth they need alone, and wood at its fourth instead
// of its eleventh.
TEST_F(TilePurchaseTest, CoinsAndWoodShareOneSpeed) {
    Tile* tile = Start({{EResourceType::COIN, 40}, {EResourceType::WOOD, 40}}, 100, 100);
    Face(tile, 75);
    std::vector<int> coins = Paid(EResourceType::COIN), wood = Paid(EResourceType::WOOD);
    // These guards must precede the resize, which would pad a shorter list with zeros. Later
    // payments are dropped because their number depends on the frame count.
    ASSERT_GE(coins.size(), 6u);
    ASSERT_GE(wood.size(), 6u);
    coins.resize(6);
    wood.resize(6);
    EXPECT_EQ(coins, (std::vector<int>{1, 1, 1, 2, 2, 3}));
    EXPECT_EQ(wood, (std::vector<int>{1, 1, 1, 2, 3, 4}));
}

// Wood grows the speed more slowly than coins do: ten payments of 1 and six of 2 make exactly 22,
// which leaves 78 of 100.
TEST_F(TilePurchaseTest, AResourcePriceAlonePaysOneTenTimesThenTwoSixTimes) {
    Tile* tile = Start({{EResourceType::WOOD, 22}}, 0, 100);
    Face(tile, 400);
    std::vector<int> expected(10, 1);
    expected.insert(expected.end(), 6, 2);
    EXPECT_EQ(Paid(EResourceType::WOOD), expected);
    EXPECT_EQ(ResourceManager::GetResourceCount(EResourceType::WOOD), 78);
    EXPECT_TRUE(tile->_pIsUnlocked());
}

TEST_F(TilePurchaseTest, LeavingAndComingBackPaysFromSpeedOneAgain) {
    Tile* tile = Start({{EResourceType::COIN, 60}}, 100);
    while (Paid(EResourceType::COIN).size() < 5) Face(tile, 1);
    tile->StopPurchasing();
    Frames(30);
    // Taken after the 30 idle frames, so a last payment from the pass under way at the stop is not
    // mistaken for the first one of the new visit. Five payments had already raised the speed to
    // 2, so a 1 here proves the reset.
    const std::size_t before = payments_.size();
    Face(tile, 30);
    ASSERT_GT(payments_.size(), before);
    EXPECT_EQ(payments_[before].second, 1);
    // The amount owed carries over from the first visit; what restarts is the speed.
    EXPECT_EQ(
        Amount(tile, 0), 60 - [&] {
            int sum = 0;
            for (int n : Paid(EResourceType::COIN)) sum += n;
            return sum;
        }());
}

TEST_F(TilePurchaseTest, StoppingMidPassPaysAtMostOnceMoreIntoEachEntry) {
    Tile* tile = Start({{EResourceType::COIN, 40}, {EResourceType::WOOD, 40}}, 100, 100);
    while (Paid(EResourceType::COIN).size() < 3) Face(tile, 1);
    // Stopping does not cut a pass short. Coins come first in the price and have been paid three
    // times here, so wood must also end at three, and no further pass may begin.
    tile->StopPurchasing();
    const std::size_t coins = Paid(EResourceType::COIN).size();
    const std::size_t wood = Paid(EResourceType::WOOD).size();
    Frames(120);
    EXPECT_LE(Paid(EResourceType::COIN).size(), coins + 1);
    EXPECT_LE(Paid(EResourceType::WOOD).size(), wood + 1);
    EXPECT_EQ(Paid(EResourceType::WOOD).size(), 3u) << "the pass that began finishes its list";
}

TEST_F(TilePurchaseTest, AQuickStopAndRestartLeavesOneRoutinePaying) {
    Tile* tile = Start({{EResourceType::WOOD, 200}}, 0, 200);
    // Three frames start a routine, and the stop and restart follow with no frame between them, so
    // the old routine is still alive when the new one begins.
    Face(tile, 3);
    tile->StopPurchasing();
    Face(tile, 120);
    // The older routine makes the payment of the pass it had begun, then ends; two routines
    // side by side would go on paying two 1s per pass.
    const std::vector<int> wood = Paid(EResourceType::WOOD);
    // Index 0 to 10 hold the old routine's one payment and the new routine's ten 1s, so the first
    // 2 stands at index 11. The size check covers the highest index read, 12.
    ASSERT_GE(wood.size(), 13u);
    EXPECT_EQ(wood[10], 1);
    EXPECT_EQ(wood[11], 2) << "the new speed reaches 2 at its eleventh visit";
    EXPECT_EQ(wood[12], 2);
}

TEST_F(TilePurchaseTest, ADeactivatedTileCanBePaidAgainLater) {
    Tile* tile = Start({{EResourceType::WOOD, 50}}, 0, 50);
    Face(tile, 20);
    // No StopPurchasing here: switching the object off has to clear the paying state by itself.
    tile->gameObject()->SetActive(false);
    EXPECT_FALSE(tile->_pIsPurchasing());
    tile->gameObject()->SetActive(true);
    const std::size_t before = payments_.size();
    Face(tile, 30);
    EXPECT_GT(payments_.size(), before);
}

TEST_F(TilePurchaseTest, SpawnerAndAdTilesTakeNothing) {
    Tile* tile = Start({{EResourceType::COIN, 5}}, 100);
    // The price of 5 is well within the 100 coins held, so it is the ad flag that blocks the
    // payment.
    tile->_isAd = true;
    Face(tile, 60);
    EXPECT_TRUE(payments_.empty());
    EXPECT_FALSE(tile->_pIsPurchasing());
}

TEST_F(TilePurchaseTest, AMissingResourceTypeReadsAsNoneHeld) {
    Tile* tile = Start({{EResourceType::MEAT, 3}}, 0);
    Face(tile, 60);
    EXPECT_TRUE(payments_.empty());
    EXPECT_FALSE(tile->_pIsUnlocked());
}

// The landing effects and the unlock's jump, sound and particles wait for the level to run
// 2 s and 5 s; a sound facade without groups logs each key it is asked for.
class TileUnlockTest : public TilePurchaseTest {
protected:
    void MakeSound() { platform::GameObject::Create("Sound")->AddComponent<SoundFacade>(); }
    // Counts requests for a key through the line the facade logs, so MakeSound has to run before
    // the tile asks for its sounds.
    std::size_t Played(const std::string& key) const {
        return Count("No SFX with Group ID Key: " + key);
    }
};

TEST_F(TileUnlockTest, ParentAndChildUnlockedTogetherSoundOnceAfterFiveSeconds) {
    MakeSound();
    Tile* tile = Start({{EResourceType::COIN, 1}}, 10);
    Tile* child = MakeTile("C", 7, 0, {{EResourceType::WOOD, 3}}, tile->transform());
    // The child is made after StartGame, so it has to be initialised by hand.
    child->Initialise(false, true);
    // Six seconds at 60 frames a second, past the later of the two gates. The child opens through
    // its parent, without its 3 wood being paid, and must not add a second unlock sound.
    Frames(6 * 60);
    Face(tile, 30);
    ASSERT_TRUE(tile->_pIsUnlocked());
    EXPECT_TRUE(child->_pIsUnlocked());
    EXPECT_EQ(Played("TILE_UNLOCK"), 1u);
    EXPECT_EQ(Played("COIN_SPEND"), 1u);
    EXPECT_EQ(Played("WHOOSH"), 1u);
    EXPECT_TRUE(platform::Tweens::IsTweening(tile->transform())) << "the unlock jump";
}

TEST_F(TileUnlockTest, BeforeFiveSecondsNoJumpOrSoundButTheUnlockAndItsEvents) {
    MakeSound();
    Tile* tile = Start({{EResourceType::COIN, 1}}, 10);
    bool event = false;
    tile->_OnUnlock.Add([&](bool gameplay) { event = gameplay; });
    // Between the gates: landing effects are already allowed at 3 s, and the 30 frames of paying
    // end near 3.5 s, still short of 5 s. The coin sound therefore plays while the unlock sound
    // does not.
    Frames(3 * 60);
    Face(tile, 30);
    ASSERT_TRUE(tile->_pIsUnlocked());
    EXPECT_TRUE(event);
    EXPECT_EQ(Played("TILE_UNLOCK"), 0u);
    EXPECT_EQ(Played("COIN_SPEND"), 1u);
}

TEST_F(TileUnlockTest, ALandingBeforeTwoSecondsDoesNotShakeTheTile) {
    Tile* early = Start({{EResourceType::WOOD, 9}}, 0, 9);
    Face(early, 10);
    early->StopPurchasing();
    // Proves that a payment was made, so the missing shake comes from the time gate and not from
    // an idle tile.
    ASSERT_FALSE(payments_.empty());
    EXPECT_FALSE(platform::Tweens::IsTweening(early->transform()));
    Frames(2 * 60);
    Face(early, 12);
    EXPECT_TRUE(platform::Tweens::IsTweening(early->transform())) << "shaken after 2 s";
}

TEST_F(TileUnlockTest, AFollowerUnlocksWithItsMasterInPlayAndNeverShowsItsSign) {
    Tile* master = Start({{EResourceType::COIN, 1}}, 10);
    Tile* follower = MakeTile("F", 14, 0, {{EResourceType::COIN, 9}}, nullptr, 3, master);
    follower->Initialise(false, true);
    bool gameplay = false;
    follower->_OnUnlock.Add([&](bool g) { gameplay = g; });
    // Asks for the sign directly; having a master must win over the request.
    follower->UpdateLockedVisual(true);
    EXPECT_FALSE(follower->GetLockedVisible());
    Face(master, 30);
    EXPECT_TRUE(follower->_pIsUnlocked());
    EXPECT_TRUE(gameplay);
}

TEST_F(TileUnlockTest, OnlyADiagonalOpenNeighbourKeepsTheSignHidden) {
    // Start is not used because its tile B at (7, 0) would sit beside D. Here the one open tile
    // differs from D on both axes.
    auto* go = platform::GameObject::Create("Managers");
    go->AddComponent<ResourceManager>();
    go->AddComponent<CurrencyManager>();
    MakeTile("A", 0, 0, {});
    Tile* diagonal = MakeTile("D", 7, 7, {{EResourceType::COIN, 5}});
    StartGame();
    Frames(60);
    EXPECT_FALSE(diagonal->GetLockedVisible());
}

TEST_F(TileUnlockTest, NoFreeIconStillUnlocksInPlay) {
    // The game world has no effects layer at all: every landing runs at once.
    Tile* tile = Start({{EResourceType::COIN, 2}}, 10);
    // Two payments of 1 cover the price, since the second speed, 1.2, still pays 1.
    Face(tile, 40);
    EXPECT_TRUE(tile->_pIsUnlocked());
}

}  // namespace
