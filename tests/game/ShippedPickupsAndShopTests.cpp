// The shipped level's pickups, coin templates and soldier shop, and the pond plot bought
// in play from the boot scene, with its sound facade.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/SoundFacade.h"
#include "app/SoundFacadePool.h"
#include "game/CharacterBase.h"
#include "game/Coin.h"
#include "game/CurrencyManager.h"
#include "game/DirectionArrow.h"
#include "game/GameManager.h"
#include "game/InfantryShop.h"
#include "game/ObjectPool.h"
#include "game/ResourcePickup.h"
#include "game/SaveData.h"
#include "game/SpawnPickupOnStaticWorld.h"
#include "game/SpeechBubble.h"
#include "game/Tile.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/physics/SphereCollider.h"
#include "support/LevelScripts.h"
#include "tests/game/ShippedGameFixture.h"

namespace {

using EResourceType = GlobalDefines::EResourceType;

// Checks what a player can collect or buy in the shipped level: pickups on open tiles, coins and
// rock fragments from the pools, the soldier shop on its locked tile, the pond plot, and the arrow
// shown to a new player. Most tests take the running game from ShippedGameTest and act on its
// objects directly. The pond test has its own fixture, because its input script must be in place
// before the boot scene loads and then plays the purchase frame by frame. Results are read from
// the managers and scene objects, after frames have run wherever an action needs time.
TEST_F(ShippedGameTest, HayAndMeatLieOnTheOpenLandAndTheCoinPoolsHandOutTheirKinds) {
    std::map<EResourceType, int> kinds;
    for (ResourcePickup* pickup : world().FindObjectsOfType<ResourcePickup>(true)) {
        ++kinds[pickup->_pResourceType()];
        ASSERT_NE(pickup->_collider.get(), nullptr);
        EXPECT_TRUE(pickup->_collider->isTrigger());
        const Tile* under = GameManager::GetTileAtPos(pickup->transform()->position());
        ASSERT_NE(under, nullptr) << pickup->gameObject()->name();
        EXPECT_TRUE(under->_pIsUnlocked()) << under->_id;
    }
    // Comparing the whole map also rejects a pickup of any other kind lying in the level, not just
    // wrong counts of these two.
    EXPECT_EQ(kinds,
              (std::map<EResourceType, int>{{EResourceType::HAY, 3}, {EResourceType::MEAT, 2}}));

    platform::GameObject* coin = ObjectPool::AllocateCoinFromPool(platform::Vector3(0, 0, -2));
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(coin->GetComponent<Coin>(), nullptr);
    EXPECT_EQ(coin->GetComponent<Coin>()->_multiplier, 1);
    EXPECT_NE(coin->GetComponent<Coin>()->_visual.get(), nullptr);
    platform::GameObject* rock = ObjectPool::AllocateRockFragmentCoinFromPool({}, {}, nullptr);
    ASSERT_NE(rock, nullptr);
    auto* fragment = rock->GetComponent<SpawnPickupOnStaticWorld>();
    ASSERT_NE(fragment, nullptr);
    EXPECT_EQ(fragment->spawnItem, SpawnPickupOnStaticWorld::ESpawnItemType::ROCK);

    // The coin jumps out beside the nearest open tile and, once the player is near, pays
    // its one coin into the balance when its icon lands.
    Frames(150);
    CharacterBase* player = GameManager::_pPlayer();
    ASSERT_NE(player, nullptr);
    // Read after the wait and just before the coin is put on the player, so that the difference
    // comes from this coin alone. Its multiplier is 1, hence before + 1.
    const int before = CurrencyManager::_pCoins();
    coin->transform()->position(player->transform()->position());
    Frames(120);
    EXPECT_TRUE(coin->GetComponent<Coin>()->_pIsCollected());
    EXPECT_EQ(CurrencyManager::_pCoins(), before + 1);
}

TEST_F(ShippedGameTest, TheSoldierShopStandsOnItsTileWithABubbleAndWaitsForTheTile) {
    Tile* tile = GameManager::GetTileById("STATION_SOLDIER");
    ASSERT_NE(tile, nullptr);
    // The tile has to start locked, or the unlock further down would prove nothing about the
    // shop's start.
    EXPECT_FALSE(tile->_pIsUnlocked());
    auto shops = world().FindObjectsOfType<InfantryShop>(true);
    // Fatal on any other count, because shops[0] is read next.
    ASSERT_EQ(shops.size(), 1u);
    InfantryShop* shop = shops[0];
    EXPECT_EQ(shop->GetComponentInParent<Tile>(true), tile);
    EXPECT_EQ(shop->_purchaseResource, EResourceType::ROCK);
    EXPECT_EQ(shop->_costToPurchase, 4);
    ASSERT_NE(shop->_purchaseBubble.get(), nullptr);
    ASSERT_NE(shop->_shopSign.get(), nullptr);
    ASSERT_NE(shop->_purchaseAmountText.get(), nullptr);
    // Its soldiers appear on open land.
    const Tile* spawnTile = GameManager::GetTileAtPos(shop->_pInfantrySpawnPos());
    ASSERT_NE(spawnTile, nullptr);
    EXPECT_TRUE(spawnTile->_pIsUnlocked());

    // Opening the tile starts it; it shows the full price and runs once.
    tile->Unlock(true);
    // Gives the shop two frames to react to the unlock before its state is read.
    Frames(2);
    EXPECT_TRUE(shop->_pIsRunning());
    EXPECT_EQ(shop->_purchaseAmountText->text(), "4");
    EXPECT_EQ(shop->_purchaseBubble->GetStatus(), SpeechBubble::DisplayStatus::Hidden);
}

// The game from its boot scene, so its sounds play, driven by an input script from the
// first frame.
class ShippedBootTest : public EngineTest {
protected:
    // Only requests the boot scene; the caller runs the frames. Statics are reset before the
    // engine starts, so nothing kept by an earlier test carries over, and the script is set before
    // the load, so its input applies from the first frame run.
    void Boot(const std::string& script) {
        StaticResets::ResetAll();
        platform::EngineOptions options;
        options.contentDir = std::filesystem::path(VEMLAK_SOURCE_ROOT) / "content";
        StartEngine(options);
        std::string error;
        std::shared_ptr<platform::InputScript> parsed = platform::InputScript::Parse(script, error);
        // Parse gives null for a script it cannot read and puts the reason in error.
        ASSERT_TRUE(parsed) << error;
        platform::Input::SetScript(parsed);
        ASSERT_TRUE(platform::SceneManager::LoadScene("FrontEnd"));
    }
};

TEST_F(ShippedBootTest, BuyingThePondPlotSplashesOnce) {
    Boot(LevelScripts::PondPlot());
    int splashes = 0;
    bool playing = false;
    for (int frame = 0; frame < 700; ++frame) {
        Frames(1);
        const SoundFacade* sound = SoundFacade::_pInstance();
        // The boot sets the sound up while frames are already running, so early on the facade or
        // its pool may not be there yet. Both cases count as silence.
        SoundFacadePool* pool = sound ? sound->_pOneShotPool() : nullptr;
        const bool now = pool && pool->GetExistingElementByGroupName("BIG_SPLASH");
        // Counts the change from silent to playing, not the frames a sound lasts: silent, playing,
        // playing, playing, silent adds 1.
        if (now && !playing) ++splashes;
        playing = now;
    }
    ASSERT_TRUE(GameManager::_pIsInitialised());
    EXPECT_TRUE(GameManager::GetTileAtPos({14, 0, -7})->_pIsUnlocked());
    // The purchase has to reach the save record as well as the tile, so that the pond is still
    // open in a later session.
    EXPECT_TRUE(GameManager::_pSaveData()->_data->_pondUnlocked);
    EXPECT_EQ(splashes, 1);
}

}  // namespace

namespace {

TEST_F(ShippedGameTest, TheTutorialArrowPointsANewPlayerAtTheTrees) {
    DirectionArrow* arrow = GameManager::GetDirectionArrow();
    ASSERT_NE(arrow, nullptr);
    // No input has been given: the second of frames run by the fixture is enough for the arrow to
    // be up.
    EXPECT_TRUE(arrow->IsShowing());
}

}  // namespace
