// The battle benchmark's scene: it loads with its two sides and its battle reaches an outcome.

#include <gtest/gtest.h>

#include <filesystem>

#include "capture/AISpawner.h"
#include "capture/FakePlayerData.h"
#include "capture/PVPTeamSpawner.h"
#include "capture/Tent.h"
#include "game/GameManager.h"
#include "game/SaveData.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

class BattleBenchSceneTest : public EngineTest {
protected:
    void SetUp() override {
        StaticResets::ResetAll();
        platform::EngineOptions options;
        options.contentDir = std::filesystem::path(VEMLAK_SOURCE_ROOT) / "content";
        options.seed = 7;
        StartEngine(options);
        // The record the scene's player comes back with: nine foot soldiers.
        GameManager::_pSaveData()->_data->_playerTeam.assign(
            9, GlobalDefines::EInfantryType::FOOT_SOLDIER);
        ASSERT_TRUE(platform::SceneManager::LoadScene("BattleBench"));
        // Past the tent's set-up and its team's drop-in.
        Frames(360);
    }
};

TEST_F(BattleBenchSceneTest, NineSoldiersBeatTheNineOfTheTentsTeam) {
    ASSERT_TRUE(GameManager::_pIsInitialised());
    auto* site = world().FindObjectOfType<PVPTeamSpawner>();
    ASSERT_NE(site, nullptr);
    Tent* tent = site->GetComponent<Tent>();
    ASSERT_NE(tent, nullptr);
    EXPECT_FALSE(tent->_pCapturedByPlayer());
    EXPECT_FALSE(tent->_isNeutral);
    ASSERT_EQ(AISpawner::GetGroupSize(), 9);
    ASSERT_EQ(site->GetPVPGroupSize(), 9);
    ASSERT_TRUE(site->_activeTeamData);
    EXPECT_EQ(site->_activeTeamData->playerName, "Tamblin");

    site->StartGroupFormation();
    ASSERT_TRUE(AISpawner::PVP_ATTACK());
    int frames = 0;
    while (AISpawner::PVP_ATTACK() && frames < 120 * 60) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(AISpawner::PVP_ATTACK()) << "no outcome in two minutes";
    EXPECT_TRUE(log_.Contains(" TEAMS READY: PLAYER INIT "));
    // The player's side throws first and both deal one of two health a hit: nine beat nine.
    EXPECT_EQ(log_.Count(" ### PVP ### : ### WIN ### "), 1u);
    EXPECT_EQ(site->GetPVPGroupSize(), 0);
    EXPECT_GT(AISpawner::GetGroupSize(), 0);
    // The won tent turns neutral 2.25 s later.
    Frames(150);
    EXPECT_TRUE(tent->_isNeutral);
}

}  // namespace
