// A tent's team site: the formation rule along z and x, the battle line before the tent,
// and the idle team halfway between its point and the tent.

#include <gtest/gtest.h>

#include "BattleFixture.h"

namespace {

using platform::Vector3;

// Offsets from the start point (across the direction, along it) of members 1 to 7.
const std::pair<float, float> kOffsets[] = {{3, 0},  {-3, 3}, {0, 3}, {3, 3},
                                            {-3, 6}, {0, 6},  {3, 6}};

TEST_F(BattleTest, FormationsGrowInRowsOfThreeAlongEitherAxis) {
    auto* team = site_->_teamDatas[0].get();
    Frames(1);
    tent_->CancelInvoke("SetupTent");  // the site makes no team of its own here
    struct Case {
        const char* what;
        Vector3 dir, facing;
        int dead;  // a member that died before the order, or -1
    } cases[] = {
        {"along z", {0.6f, 0, -0.8f}, {0, 0, -0.8f}, -1},
        {"along x", {-0.8f, 0, 0.6f}, {-0.8f, 0, 0}, -1},
        {"along z, member 1 dead", {0.6f, 0, -0.8f}, {0, 0, -0.8f}, 1},
    };
    const Vector3 s(-2, 0, -3);
    AISpawner::PVP_ATTACK() = true;  // the points themselves, not halfway to the tent
    for (const Case& c : cases) {
        for (int n = 1; n <= 7; ++n) {
            if (c.dead >= n) continue;
            team->_FollowerGroupComposition = {{E::FOOT_SOLDIER, n}};
            const auto made = AISpawner::SpawnFollowerEnemyGroup(site_, team, tent_, s);
            site_->_teamAI = made;
            if (c.dead >= 0) made[c.dead]->_isDead = true;
            site_->_activeTeamData = platform::Ref(team);
            site_->_groupStartPos = s;
            site_->_teamDir = c.dir;
            site_->_currentFormationDelayTime = 0.125f;
            const std::size_t mark = log_.Lines().size();
            Frames(1);
            const std::vector<Order> orders = OrdersSince(mark);
            // A member that left the list leaves no gap: the rest take the first places.
            const int placed = c.dead >= 0 ? n - 1 : n;
            ASSERT_EQ(static_cast<int>(orders.size()), placed) << c.what << " n=" << n;
            const bool alongZ = c.facing.z != 0;
            for (int i = 0; i < placed; ++i) {
                const auto [across, along] = kOffsets[i];
                const Vector3 p = orders[i].point;
                EXPECT_NEAR(p.x - s.x, alongZ ? across : along, 0.01f) << c.what << " " << i;
                EXPECT_NEAR(p.z - s.z, alongZ ? along : across, 0.01f) << c.what << " " << i;
                EXPECT_FLOAT_EQ(p.y, s.y);
            }
            for (BattleAI* member : site_->GetPVPGroup())
                EXPECT_EQ(member->_fightLookDir, c.facing) << c.what;
            for (const auto& member : made) platform::Object::Destroy(member->gameObject());
            Frames(1);
        }
    }
}

TEST_F(BattleTest, TheBattleLineStandsBeforeTheTentAndTheIdleTeamHalfwayToIt) {
    ASSERT_TRUE(StartWithTeam({{E::FOOT_SOLDIER, 3}}));
    const Vector3 tent = tent_->transform()->position();
    const float d = 3.0f;
    struct Case {
        const char* what;
        bool battle;
        Vector3 start, facing;
    } cases[] = {
        // Made 15 units from the tent towards the origin, facing from the tent to the player.
        {"idle", false, tent - tent.normalized() * 15.0f, {0, 0, -1}},
        // The tent's attack side, 10 units out, and 1.618 spacings back towards the tent.
        {"battle", true, tent + Vector3(0, 0, -10) + Vector3(0, 0, d * 1.618f), {0, 0, -1}},
    };
    AddSoldiers(1);
    for (const Case& c : cases) {
        const std::size_t mark = log_.Lines().size();
        if (c.battle) {
            site_->StartGroupFormation();
            Frames(2);
        } else {
            // The idle order came with the team; it is asked for again here.
            site_->_groupStartPos = c.start;
            site_->_currentFormationDelayTime = 0.125f;
            Frames(1);
        }
        const std::vector<Order> orders = OrdersSince(mark);
        ASSERT_EQ(orders.size(), 3u) << c.what;
        const Vector3 expected[] = {c.start + Vector3(d, 0, 0), c.start + Vector3(-d, 0, d),
                                    c.start + Vector3(0, 0, d)};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(Vector3::Distance(orders[i].point, expected[i]), 0.0f, 0.01f)
                << c.what << " " << i;
            EXPECT_EQ(orders[i].prepare, c.battle) << c.what;
            const Vector3 walk = c.battle ? expected[i] : (expected[i] + tent) * 0.5f;
            EXPECT_NEAR(Vector3::Distance(orders[i].target, walk), 0.0f, 0.01f)
                << c.what << " " << i;
            BattleAI* member = site_->_teamAI[i].get();
            EXPECT_EQ(member->_fightLookDir, c.facing) << c.what;
            EXPECT_NEAR(Vector3::Distance(member->_navMeshAgent->destination(), walk), 0.0f, 0.3f)
                << c.what << " " << i;
        }
    }
}

}  // namespace
