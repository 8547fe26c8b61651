// The shipped home tent: the soldier shop it opens, and how its upgrader's landings feel at
// the start of a level.

#include <gtest/gtest.h>

#include <vector>

#include "capture/Tent.h"
#include "capture/TentUpgrader.h"
#include "foundation/TemplatePool.h"
#include "game/GameManager.h"
#include "game/ObjectPool.h"
#include "game/ResourceManager.h"
#include "game/Tile.h"
#include "game/TileLocked.h"
#include "platform/core/Time.h"
#include "tests/game/ShippedGameFixture.h"

namespace {

using ShippedTentsTest = ShippedGameTest;

// Finds the tent whose ID is 0 and returns null when there is none, which is why both tests assert
// the result first. One test upgrades that tent and compares its shop lock before and after. The
// other steps its upgrader frame by frame, notes a landing whenever the progress flag drops, and
// judges the landings by level time once the loop is over.
Tent* HomeTent(platform::World& world) {
    for (Tent* tent : world.FindObjectsOfType<Tent>(true))
        if (tent->ID == 0) return tent;
    return nullptr;
}

TEST_F(ShippedTentsTest, TheHomeTentKeepsTheSoldierShopTileClosedUntilItsSecondLevel) {
    Tent* home = HomeTent(world());
    ASSERT_NE(home, nullptr);
    Tile* station = GameManager::GetTileById("STATION_SOLDIER");
    ASSERT_NE(station, nullptr);
    TileLocked* lock = home->_localShop.get();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->GetComponentInParent<Tile>(true), station);
    // The player starts at the home tent, whose rope reset hides the shop's lock at level 1.
    EXPECT_EQ(home->_pLvl(), 1);
    EXPECT_FALSE(lock->gameObject()->activeSelf());
    home->UpgradeTent();
    EXPECT_EQ(home->_pLvl(), 2);
    EXPECT_TRUE(lock->gameObject()->activeSelf());
}

TEST_F(ShippedTentsTest, UpgraderLandingsShakeAndMakeAnImpactOnlyAfterTwoSecondsOfLevelTime) {
    Tent* home = HomeTent(world());
    ASSERT_NE(home, nullptr);
    TentUpgrader* upgrader = home->GetComponentInChildren<TentUpgrader>(true);
    ASSERT_NE(upgrader, nullptr);
    // The tent's own set-up waits 1.82 s; an early one puts the circle out within the first two.
    if (!upgrader->_pInitialised()) home->SetupTent();
    ASSERT_TRUE(upgrader->_pInitialised());
    ObjectPool* pools = ObjectPool::_pInstance();
    ASSERT_NE(pools, nullptr);
    ASSERT_TRUE(pools->_impactPfxPool);
    int impacts = 0;
    // The listener adds to a local counter by reference, so a landing recorded later can copy the
    // running total at that moment.
    pools->_impactPfxPool->_OnSetInstanceStateAllocated.Add(
        [&impacts](platform::GameObject*) { ++impacts; });
    ResourceManager::AddResource(GlobalDefines::EResourceType::WOOD, 6, {}, false);
    const float start = platform::Time::timeSinceLevelLoad();
    // A start below 1.75 s leaves at least a quarter of a second for a first landing before the 2
    // s limit.
    ASSERT_LT(start, 1.75f) << "the level has run too long for an early landing";

    struct Landing {
        float at;
        bool shaking;
        int impacts;
    };
    std::vector<Landing> landings;
    bool flying = false;
    // The 240 frames bound the loop if the upgrader never lands; the count of landings then fails
    // below instead of the test hanging.
    for (int frame = 0; frame < 240 && landings.size() < 6; ++frame) {
        if (!upgrader->TENT_UPGRADING_IN_PROGRESS && upgrader->_resourceRequirements > 0)
            upgrader->TrySpendResourceToUpgradeTent();
        // The flag is latched before the frame runs, so a flight that starts in the call above and
        // ends within this one frame still counts as a landing.
        flying = flying || upgrader->TENT_UPGRADING_IN_PROGRESS;
        Frames(1);
        if (flying && !upgrader->TENT_UPGRADING_IN_PROGRESS) {
            flying = false;
            landings.push_back({platform::Time::timeSinceLevelLoad(),
                                GameManager::_shakeDuration() > 0.0f, impacts});
        }
    }
    // Both front() and back() need an entry, and two are needed to have a landing on either side
    // of the limit.
    ASSERT_GE(landings.size(), 2u);
    EXPECT_LT(landings.front().at, 2.0f) << "a first landing within the first two seconds";
    EXPECT_GT(landings.back().at, 2.1f) << "and a later one";
    for (const Landing& landing : landings) {
        const bool early = landing.at <= 2.0f;
        EXPECT_EQ(landing.shaking, !early) << "landing at " << landing.at;
        // The total runs over the whole test, so zero here means no impact up to this landing.
        // Late landings are covered by the final total.
        if (early) {
            EXPECT_EQ(landing.impacts, 0) << "landing at " << landing.at;
        }
    }
    EXPECT_GT(impacts, 0);
}

}  // namespace
