// The tent's keys, set-up, looks, capture, level-up and recapture.

#include <gtest/gtest.h>

#include <string>

#include "TentFixture.h"
#include "game/SaveData.h"
#include "platform/core/Random.h"

namespace {

using platform::Vector3;

// Points at the stored recapture times, one slot per tent ID, so Timers()[1] belongs to the tent
// built with ID 1 and slot 0 to the home tent. The pointer is taken afresh at each call instead of
// being held across changes to the save data.
float* Timers() {
    return GameManager::_pSaveData()->_data->_tentRecaptureTimes.data();
}

TEST_F(TentTest, KeysComeFromTheTruncatedPlaceTheParentTagAndTheID) {
    struct Case {
        Vector3 at;
        int id;
        const char* key;
    } cases[] = {
        {{12.7f, 0, -3.2f}, 2, "T-12_-3_Camptent2"},
        {{-0.9f, 0, 0.4f}, 1, "T-0_0_Camptent1"},     // no "-0"
        {{12.2f, 0, -3.9f}, 1, "T-12_-3_Camptent1"},  // same point, other ID
        {{-14, 0, 21}, 2, "T--14_21_Camptent2"},
    };
    for (const Case& c : cases) {
        Tent* tent = BuildTent("T", c.at, c.id, {.upgrader = false});
        EXPECT_EQ(tent->_pSaveKey(), c.key);
    }
}

TEST_F(TentTest, UpgraderKeysFollowItsPlaceForEachLevel) {
    auto* camp = Camp();
    Tent* tent = BuildTent("Tent_1", {0, 0, 21}, 1, {.captured = true}, camp);
    // The upgrader's parent is the tent, tagged "Tent".
    StartAndSetUp();
    TentUpgrader* upgrader = UpgraderOf(tent);
    // The offset grows with the level; it is added to x and taken from the tent's z of 21. At
    // level 1 it is 3.2497, so the upgrader stands at 3.2497 and 17.7503 and the cut gives 3 and
    // 17. At level 2, 5.0604 gives 5 and 15.
    const char* keys[] = {"T-3_17_Tenttentupg", "T-5_15_Tenttentupg", "T-6_14_Tenttentupg"};
    for (int lvl = 1; lvl <= 3; ++lvl) {
        tent->_lvl = lvl;
        // Setting the level alone moves nothing; the set-up places the upgrader anew, and its key
        // follows.
        tent->SetupTent();
        EXPECT_EQ(upgrader->_pSaveKey(), keys[lvl - 1]) << lvl;
    }
}

TEST_F(TentTest, SetUpSizesTheCircleTriggerAndUpgraderByLevel) {
    struct Case {
        int lvl;
        float c;
        float b;
        float height;
        float size;
    } cases[] = {
        {1, 8.9054f, 3.2497f, 1.75f, 18},
        {2, 11.1339f, 5.0604f, 5.75f, 24},
        {3, 13.3625f, 6.8712f, 8.75f, 30},
        {4, 13.3625f, 8.0f, 9.75f, 30},  // no radius entry: the last one
    };
    for (const Case& c : cases) {
        std::string name = "T";
        name += std::to_string(c.lvl);
        // The tents stand 40 apart, so their keys differ and no stored value of one reaches the
        // next.
        Tent* tent = BuildTent(name, {0, 0, 40.0f * c.lvl}, 1,
                               {.lvl = c.lvl, .captured = true, .visuals = 4});
        // The manager is created once, in the first round; the later tents join a scene that
        // already runs.
        if (!manager_) StartAndSetUp(0);
        Frames(1);  // its first frame takes the circle size
        tent->SetupTent();
        platform::Transform* fx = tent->_ropeAreaRadiusFX->transform();
        EXPECT_NEAR(tent->_initialRopeCircleSize, c.c, 1e-3f) << c.lvl;
        EXPECT_NEAR(tent->_triggerSphere->radius(), c.c * 0.5f, 1e-3f) << c.lvl;
        EXPECT_NEAR(fx->localScale().y, c.c - 2.0f, 1e-3f) << c.lvl;
        const Vector3 place = UpgraderOf(tent)->transform()->localPosition();
        // The offset follows from the circle size: at level 1, 1.125 + (8.9054 - 2) * 0.30769232 =
        // 3.2497. z gets the same amount with the opposite sign.
        const float b = c.lvl * 1.125f + (c.c - 2.0f) * 0.30769232f;
        // The level 4 entry in the table is rounded, 8.0 against a computed 7.9962, which is
        // outside the 1e-3 tolerance, so that level is checked by the formula alone.
        if (c.lvl < 4) {
            EXPECT_NEAR(place.x, c.b, 1e-3f) << c.lvl;
        }
        EXPECT_NEAR(place.x, b, 1e-4f);
        EXPECT_NEAR(place.z, -b, 1e-4f);
        EXPECT_FLOAT_EQ(tent->_tentHeight, c.height) << c.lvl;
        // Halfway through the tween: out-expo is still short of the size, out-elastic over.
        Frames(7);
        if (c.lvl == 1) {
            EXPECT_LT(fx->localScale().x, c.size) << c.lvl;
        } else {
            EXPECT_GT(fx->localScale().x, c.size) << c.lvl;
        }
        // Fifteen frames of 0.125 s make 1.875 s since the set-up, past the end of the tween, so x
        // and z rest at the exact size.
        Frames(8);
        EXPECT_NEAR(fx->localScale().x, c.size, 1e-3f) << c.lvl;
        EXPECT_NEAR(fx->localScale().z, c.size, 1e-3f) << c.lvl;
    }
}

// The upgrader is optional: a tent lacking one logs its name once, still gets its trigger radius,
// half of 8.9054, and still rises from level 1 to 2.
TEST_F(TentTest, ATentWithoutUpgraderLogsItAndWorksOn) {
    Tent* tent = BuildTent("Bare", {0, 0, 21}, 1, {.captured = true, .upgrader = false});
    StartAndSetUp();
    EXPECT_EQ(log_.Count("UPGRADER NOT FOUND ON TENT Bare"), 1u);
    EXPECT_NEAR(tent->_triggerSphere->radius(), 8.9054f * 0.5f, 1e-3f);
    tent->UpgradeTent();
    EXPECT_EQ(tent->_lvl, 2);
}

TEST_F(TentTest, TheHomeTentCountsAsCapturedWhateverItsStoredFlag) {
    // The flag is stored as false before the tent is built, so the load meets a value that ID 0
    // has to override. Saving then writes true over it, and the default of false in the last check
    // makes a missing key fail too.
    Facade::SetBool("T-0_2_Camptent0_capturedByPlayer", false);
    Tent* home = BuildTent("Tent_0", {0, 0, 2}, 0, {});
    EXPECT_TRUE(home->_pCapturedByPlayer());
    EXPECT_TRUE(home->_capturedByPlayer);
    home->Save();
    EXPECT_TRUE(Facade::GetBool("T-0_2_Camptent0_capturedByPlayer", false));
}

TEST_F(TentTest, UpgradeCapturesANeutralTentRaisesALevelAndRestartsTheTimer) {
    Player* player = StartAndSetUp(0);
    ASSERT_NE(player, nullptr);
    manager_->_minEnemyRecaptureSeconds = 120;
    manager_->_maxEnemyRecaptureSeconds = 240;
    struct Case {
        const char* what;
        Options o;
        int lvl;
        float s;
    } cases[] = {
        {"neutral", {.lvl = 1, .neutral = true}, 1, 1.0f},
        {"mid-level", {.lvl = 2, .captured = true}, 3, 1.5f},
        {"top level", {.lvl = 3, .captured = true}, 3, 1.5f},
    };
    // A fixed seed makes the random timers the same on each run, so a failure can be repeated.
    platform::Random::InitState(7);
    for (const Case& c : cases) {
        Tent* tent = BuildTent(c.what, {0, 0, 21}, 1, c.o);
        for (int round = 0; round < 20; ++round) {
            // Cleared each round, so the value checked below must come from this upgrade. The
            // three tents share ID 1 and therefore this slot.
            Timers()[1] = 0;
            const int before = tent->_lvl;
            tent->UpgradeTent();
            // The first upgrade of a neutral tent only captures it and leaves it at level 1, so
            // round 0 uses the table. Later rounds add one level up to 3: the neutral tent goes 1,
            // 2, 3 and then stays at 3.
            const int expected = round == 0 ? c.lvl : std::min(3, before + 1);
            EXPECT_EQ(tent->_lvl, expected) << c.what;
            // The allowed range grows with the level, by a factor of at least 1: levels 1 and 2
            // give 120 to 240 seconds, level 3 gives 180 to 360. An upgrade at the top level still
            // restarts the timer.
            const float s = std::max(1.0f, tent->_lvl * 0.5f);
            EXPECT_GE(Timers()[1], 120 * s) << c.what;
            EXPECT_LE(Timers()[1], 240 * s) << c.what;
        }
        EXPECT_TRUE(tent->_pCapturedByPlayer()) << c.what;
        EXPECT_FALSE(tent->_isNeutral) << c.what;
        EXPECT_FLOAT_EQ(std::max(1.0f, c.lvl * 0.5f), c.s);
    }
    Tent* home = BuildTent("Home", {0, 0, 2}, 0, {.lvl = 1});
    home->UpgradeTent();
    EXPECT_EQ(home->_lvl, 2);
    EXPECT_EQ(Timers()[0], 0.0f);  // the home tent is never retaken
}

TEST_F(TentTest, TheTimerFreezesInBattleAndWhileAssignedAndClearsOnAnUncapturedTent) {
    Tent* tent = BuildTent("Tent_1", {0, 0, 60}, 1, {.captured = true});
    Tent* home = BuildTent("Tent_0", {0, 0, 2}, 0, {.captured = true});
    Player* player = StartAndSetUp();
    ASSERT_NE(player, nullptr);
    Timers()[1] = 2.0f;
    // The two freezes are tried apart: first the battle flag, then the player's assignment to this
    // tent. Eight frames are one second, so a running timer would drop to 1.
    AISpawner::PVP_ATTACK() = true;
    Frames(8);
    EXPECT_FLOAT_EQ(Timers()[1], 2.0f);
    AISpawner::PVP_ATTACK() = false;
    player->AssignTent(tent);
    Frames(8);
    EXPECT_FLOAT_EQ(Timers()[1], 2.0f);
    player->AssignTent(home);
    Frames(4);
    EXPECT_FLOAT_EQ(Timers()[1], 1.5f);  // resumes from where it stopped

    // No longer captured: it runs out without effect.
    tent->_capturedByPlayer = false;
    // Sixteen frames are 2 s, more than the 1.5 s left, so the timer runs out and has to stop at 0
    // instead of going negative.
    Frames(16);
    EXPECT_EQ(Timers()[1], 0.0f);
    EXPECT_FALSE(log_.Contains("ReCapture:"));

    // A timer stored for the home tent is dropped.
    Timers()[0] = 5.0f;
    Frames(1);
    EXPECT_EQ(Timers()[0], 0.0f);
    EXPECT_EQ(home->_lvl, 1);
}

TEST_F(TentTest, ARecaptureRunsItsTimelineAndStoresTheNextTeam) {
    Tent* home = BuildTent("Tent_0", {0, 0, 2}, 0, {});
    Tent* tent = BuildTent("Tent_1", {0, 0, 21}, 1, {.lvl = 2, .captured = true, .site = true});
    Player* player = StartAndSetUp();
    ASSERT_NE(player, nullptr);
    // The timer stands still while the player is assigned to the tent, so the player has to belong
    // to the home tent before it can run out.
    player->AssignTent(home);
    TentUpgrader* upgrader = UpgraderOf(tent);
    ASSERT_TRUE(upgrader->gameObject()->activeSelf());
    // Less than one frame of 0.125 s, so the next frame is the one that starts the recapture.
    Timers()[1] = 0.01f;
    Frames(1);  // runs out: the camera turns to the tent
    EXPECT_TRUE(log_.Contains("ReCapture: PVP Team Spawner, spawn next team in data list."));
    EXPECT_TRUE(log_.Contains("ReCapture:Tent_1  BodyMesh"));
    EXPECT_EQ(follow_->follow(), tent->transform());
    EXPECT_EQ(follow_->lookAt(), tent->transform());
    // The level is not stored yet at the start of the timeline. The later frames write it as 1,
    // down from 2, without a call to Facade::Save.
    EXPECT_FALSE(Facade::HasKey("T-0_21_Camptent1"));

    Frames(10);  // 1.25 s
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(log_.Contains("ReCapture: " + std::to_string(i)));
    EXPECT_EQ(Facade::GetInt("T-0_21_Camptent1", 0), 1);
    EXPECT_FALSE(Facade::GetBool("T-0_21_Camptent1_capturedByPlayer", true));
    EXPECT_EQ(tent->_activePVPTeamIndex, 1);
    EXPECT_EQ(tent->_pPVPTeamSpawner()->_activeTent.get(), tent) << "the next team is on its way";
    EXPECT_TRUE(tent->_pPVPTeamSpawner()->_teamSpawning);
    EXPECT_FALSE(upgrader->gameObject()->activeSelf());
    for (const auto& visual : tent->_tentVisualByLvl) EXPECT_FALSE(visual->activeSelf());
    EXPECT_EQ(follow_->follow(), tent->transform());

    Frames(18);  // 3.5 s: back to the player
    EXPECT_EQ(follow_->follow(), player->transform());
    EXPECT_FALSE(tent->_pCapturedByPlayer());
    // Unlike the level and the captured flag, which are read above without a save, the team index
    // is read after an explicit one. The default of -1 makes a missing key fail.
    Facade::Save();
    EXPECT_EQ(Facade::GetInt("T-0_21_Camptent1_TeamIndex", -1), 1);
}

TEST_F(TentTest, ANeutralTentCapturedAndRetakenShowsTheScenesEnemyLook) {
    // Stored before the tent is built, since the neutral look is expected right after building.
    Facade::SetBool("T-0_21_Camptent1_isNeutral", true);
    Tent* tent = BuildTent("Tent_1", {0, 0, 21}, 1, {});
    EXPECT_EQ(tent->_mainTentMeshRend->sharedMaterial(), grey_);
    EXPECT_EQ(tent->_radiusSphereMeshRend->sharedMaterial(), playerArea_);
    StartAndSetUp();  // the set-up loads again
    tent->UpgradeTent();
    EXPECT_TRUE(tent->_pCapturedByPlayer());
    EXPECT_FALSE(tent->_mainTentMeshRend->transform()->parent()->gameObject()->activeSelf());
    EXPECT_TRUE(tent->_tentVisualByLvl[0]->activeSelf());
    tent->EnemyCaptureTent();
    // Eleven frames, 1.375 s, carry the recapture past the steps that change the look.
    Frames(11);
    // The tent was loaded twice while neutral, so the enemy materials must be kept from before the
    // grey replaced them. A second load that kept the current look would bring back grey here.
    EXPECT_EQ(tent->_mainTentMeshRend->sharedMaterial(), enemyBody_);
    EXPECT_EQ(tent->_radiusSphereMeshRend->sharedMaterial(), enemyArea_);
    EXPECT_EQ(tent->_dottedRadiusMeshRend->sharedMaterial(), enemyDots_);
    EXPECT_TRUE(tent->_mainTentMeshRend->transform()->parent()->gameObject()->activeSelf());
}

TEST_F(TentTest, AStoredLevelBeyondTheVisualsIsClamped) {
    Facade::SetInt("T-0_21_Camptent1", 7);
    Tent* tent = BuildTent("Tent_1", {0, 0, 21}, 1, {.captured = true});
    EXPECT_EQ(tent->_lvl, 3);
    EXPECT_TRUE(log_.Contains("stored level 7 is outside 1..3, using 3"));
    // Visuals are indexed by level minus one, so level 3 shows entry 2 and hides entry 0.
    EXPECT_TRUE(tent->_tentVisualByLvl[2]->activeSelf());
    EXPECT_FALSE(tent->_tentVisualByLvl[0]->activeSelf());
}

TEST_F(TentTest, AnIDWithoutATimerSlotIsNeverRetaken) {
    Tent* tent = BuildTent("Tent_5", {0, 0, 21}, 5, {.captured = true});
    EXPECT_TRUE(log_.Contains("ID 5 has no recapture timer slot"));
    tent->UpgradeTent();
    EXPECT_EQ(tent->_lvl, 2);
    // The upgrade itself goes through, but slots 0 to 2 stay untouched, so ID 5 neither starts a
    // timer nor writes into another tent's slot.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Timers()[i], 0.0f);
}

TEST_F(TentTest, SavingStopsWithTheTent) {
    Tent* tent = BuildTent("Tent_1", {0, 0, 21}, 1, {.lvl = 2, .captured = true});
    platform::Object::Destroy(tent->gameObject());
    // Destroy takes effect with the frame, so one has to pass before the tent's subscription is
    // gone.
    Frames(1);
    Facade::Save();  // would reach the destroyed tent if it were still subscribed
    EXPECT_FALSE(Facade::HasKey("T-0_21_Camptent1"));
}

}  // namespace
