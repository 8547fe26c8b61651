// The soldier spawner on the battle field: the handshake that turns both sides being ready
// into the fight, the trimmed list and its deaths, the computer team it makes, the order
// that ends the winners' celebration, and the cached centre.

#include <gtest/gtest.h>

#include "BattleFixture.h"

namespace {

using platform::Vector3;

struct HandshakeCase {
    const char* name;
    int soldiers;
    bool oneUnreachable;  // the first soldier starts in the pen
};

class SpawnerHandshakeTest : public BattleTest,
                             public ::testing::WithParamInterface<HandshakeCase> {};

// From the order to form up: the first enemy report raises PVP_INIT at once; the player's
// side is ready when every soldier has reported, or 2.75 s after PVP_INIT.
TEST_P(SpawnerHandshakeTest, TheFightStartsAtTheLastReportOrAfterTheTimeOut) {
    const HandshakeCase& c = GetParam();
    ASSERT_TRUE(StartWithTeam({{E::FOOT_SOLDIER, 3}}));
    ASSERT_EQ(site_->GetPVPGroupSize(), 3);
    std::vector<Vector3> at;
    for (int i = 0; i < c.soldiers; ++i) at.push_back({-3.0f + 3.0f * i, 0, -6});
    if (c.oneUnreachable) at[0] = {12, 0, -12};
    const std::vector<BattleAI*> soldiers = AddSoldiers(at);
    // The player waits before his line; his soldiers gather round him.
    player_->transform()->position({0, 0, -1});
    Frames(16);
    site_->StartGroupFormation();
    if (c.soldiers == 0) {
        Frames(80);
        EXPECT_FALSE(AISpawner::PVP_ATTACK());
        EXPECT_FALSE(log_.Contains("PVP StartGroupFormation"));
        for (BattleAI* member : site_->GetPVPGroup()) EXPECT_FALSE(member->_preparing_to_fight);
        return;
    }
    ASSERT_TRUE(AISpawner::PVP_ATTACK());
    int frame = 0, initAt = -1, playerAt = -1, lastReportAt = -1, reports = 0;
    for (; frame < 200 && playerAt < 0; ++frame) {
        Frames(1);
        if (initAt < 0 && AISpawner::PVP_INIT()) {
            initAt = frame;
            EXPECT_GE(AISpawner::PVP_READY_COUNT(), 1);
        }
        // The player's line-up clears the count; reports before it do not last.
        if (AISpawner::PLAYER_READY_COUNT() > reports) lastReportAt = frame;
        reports = AISpawner::PLAYER_READY_COUNT();
        if (AISpawner::PLAYER_INIT()) playerAt = frame;
    }
    ASSERT_GE(initAt, 0);
    ASSERT_GE(playerAt, 0);
    // The enemy reported itself; its time-out never ran.
    EXPECT_FALSE(log_.Contains("PVP_INIT: no enemy reported ready in time"));
    const float wait = static_cast<float>(playerAt - initAt) * FRAME;
    if (c.oneUnreachable) {
        EXPECT_EQ(reports, c.soldiers - 1);
        EXPECT_FALSE(soldiers[0]->_ready_to_fight);
        // Counted from the frame PVP_INIT rose in, the time-out ends within a frame of 2.75 s.
        EXPECT_NEAR(wait, AISpawner::PLAYER_INIT_TIMEOUT, FRAME);
    } else {
        EXPECT_EQ(reports, c.soldiers);
        EXPECT_LT(wait, AISpawner::PLAYER_INIT_TIMEOUT - FRAME);
        EXPECT_LE(playerAt - lastReportAt, 1);
    }
    EXPECT_EQ(log_.Count("PLAYER_INIT: true"), 1u);
    Frames(2);
    EXPECT_TRUE(log_.Contains(" TEAMS READY: PLAYER INIT True PVP INITTrue"));
}

INSTANTIATE_TEST_SUITE_P(Sides, SpawnerHandshakeTest,
                         ::testing::Values(HandshakeCase{"NoSoldiers", 0, false},
                                           HandshakeCase{"OneCannotReachItsPoint", 3, true},
                                           HandshakeCase{"AllReachTheirPoints", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleTest, TheDyingLeaveTheListAtOnceAndTheLastCentreStays) {
    ASSERT_TRUE(StartWithTeam({{E::FOOT_SOLDIER, 1}}));
    std::vector<BattleAI*> soldiers = AddSoldiers(3);
    Frames(8);
    std::vector<platform::Ref<BattleAI>> bodies(soldiers.begin(), soldiers.end());
    // Two deaths in one frame: both leave at the next trim, while their bodies sink.
    soldiers[0]->TakeDamage(2);
    soldiers[2]->TakeDamage(2);
    EXPECT_EQ(AISpawner::GetGroupSize(), 1);
    EXPECT_EQ(AISpawner::GetGroup(), std::vector<BattleAI*>{soldiers[1]});
    EXPECT_TRUE(bodies[0] && bodies[2]);
    EXPECT_EQ(spawner_->_deathCount, 0);  // counted when the sink ends
    ASSERT_GE(FramesUntil([&] { return !bodies[0] && !bodies[2]; }, 40), 0);
    EXPECT_EQ(spawner_->_deathCount, 2);
    EXPECT_TRUE(log_.Contains("PVP PLAYER 1 / 3"));
    EXPECT_TRUE(log_.Contains("PVP PLAYER 2 / 3"));

    // With nobody left to average, the last centre stays.
    AISpawner::RefreshCachedGroupPos();
    EXPECT_EQ(AISpawner::ApproximateGroupPos(), soldiers[1]->transform()->position());
    soldiers[1]->TakeDamage(2);
    ASSERT_GE(FramesUntil([&] { return !bodies[1]; }, 40), 0);
    EXPECT_TRUE(spawner_->_aiSpawned.empty());
    AISpawner::RefreshCachedGroupPos();
    const Vector3 last = AISpawner::ApproximateGroupPos();
    EXPECT_NE(last, Vector3::zero());
    Frames(4);
    AISpawner::RefreshCachedGroupPos();
    EXPECT_EQ(AISpawner::ApproximateGroupPos(), last);
    EXPECT_EQ(AISpawner::GetGroupSize(), 0);
}

TEST_F(BattleTest, ATeamIsMadeOfFootSoldiersNumberedInEntryOrder) {
    ASSERT_TRUE(StartWithTeam({{E::FOOT_SOLDIER, 2}, {E::ANIMAL, 1}}));
    const std::vector<platform::Ref<BattleAI>>& team = site_->_teamAI;
    ASSERT_EQ(team.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const BattleAI* m = team[i].get();
        EXPECT_EQ(m->_id, i);
        EXPECT_EQ(m->_pInfantryType(), E::FOOT_SOLDIER) << i;
        EXPECT_EQ(m->_health, 2) << i;
        EXPECT_EQ(m->_damagePerAttack, 1) << i;
        EXPECT_EQ(m->_color, platform::Color(0.85f, 0.2f, 0.2f, 1)) << i;
        EXPECT_EQ(m->_teamLeaderName, "Brannoc") << i;
        EXPECT_TRUE(m->_isPartOfPVPFightGroup) << i;
        // All start at the site's point, 15 units from the tent towards the origin.
        EXPECT_EQ(m->_startSpawnPos, Vector3(0, 0, -1)) << i;
        EXPECT_EQ(m->transform()->parent(), nullptr) << i;
    }
    // None of them is the player's.
    EXPECT_EQ(AISpawner::GetGroupSize(), 0);
}

TEST_F(BattleTest, TheRecallTwoAndAHalfSecondsAfterAWinCutsTheCelebration) {
    ASSERT_TRUE(StartWithTeam({{E::FOOT_SOLDIER, 1}}));
    std::vector<BattleAI*> soldiers = AddSoldiers(2);
    Frames(8);
    AISpawner::ResetPlayersTeam(true);
    for (BattleAI* s : soldiers) EXPECT_FLOAT_EQ(s->_celebrateCountdown, 3.0f);
    Frames(19);  // 2.375 s
    for (BattleAI* s : soldiers) EXPECT_TRUE(s->IsCelebrating());
    Frames(2);  // 2.625 s: recalled with half a second of cheering left
    for (BattleAI* s : soldiers) {
        EXPECT_FALSE(s->IsCelebrating());
        EXPECT_FALSE(s->_followRoutine.done());
    }
}

}  // namespace
