// Whole battles on the battle field, foot soldiers on both sides: who throws at whom and
// when, how many throws settle it, and what each outcome does afterwards; and a battle
// called off from outside.

#include <gtest/gtest.h>

#include <string>

#include "BattleFixture.h"
#include "app/FidelityFacade.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameraNoise.h"

namespace {

using platform::Ref;
using platform::Vector3;

struct OutcomeCase {
    const char* name;
    int soldiers, members;
    bool win;
    int throws;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

class BattleOutcomeTest : public BattleTest {
protected:
    struct Throw {
        int thrower = -1, target = -1;
        int frame = 0, landed = -1;
        bool targetDied = false;
    };

    // Both sides formed up and the fight under way: soldiers first, then members.
    void StartBattle(int soldiers, int members) {
        ASSERT_TRUE(StartWithTeam({{E::FOOT_SOLDIER, members}}));
        AddSoldiers(soldiers);
        Frames(8);
        for (BattleAI* s : AISpawner::GetGroup()) all_.emplace_back(s);
        for (BattleAI* m : site_->GetPVPGroup()) all_.emplace_back(m);
        soldiers_ = soldiers;
        site_->StartGroupFormation();
        ASSERT_TRUE(AISpawner::PVP_ATTACK());
    }

    // One frame, noting each rock thrown (its target is newly marked) and each landing.
    void Step() {
        std::vector<bool> before;
        for (const auto& s : all_) before.push_back(s && s->GetHasProjectileIncoming());
        Frames(1);
        ++frame_;
        for (std::size_t i = 0; i < all_.size(); ++i) {
            const bool now = all_[i] && all_[i]->GetHasProjectileIncoming();
            if (before[i] && !now)
                for (Throw& t : throws_)
                    if (t.target == static_cast<int>(i) && t.landed < 0) {
                        t.landed = frame_;
                        t.targetDied = !all_[i] || !all_[i]->IsAlive();
                    }
            if (!before[i] && now) {
                Throw t;
                t.target = static_cast<int>(i);
                t.thrower = Index(AISpawner::NEXT_AI_TO_ATTACK().get());
                t.frame = frame_;
                throws_.push_back(t);
            }
        }
    }
    int Index(const BattleAI* s) const {
        for (std::size_t i = 0; i < all_.size(); ++i)
            if (all_[i].get() == s) return static_cast<int>(i);
        return -1;
    }
    bool Mine(int index) const { return index >= 0 && index < soldiers_; }
    bool Settled() const {
        return log_.Contains(" ### PVP ### : ### WIN ### ") ||
               log_.Contains(" ### PVP ### : ### LOSE ###");
    }
    platform::Transform* CameraTarget() const { return follow_->follow(); }

    std::vector<Ref<BattleAI>> all_;
    std::vector<Throw> throws_;
    int soldiers_ = 0;
    int frame_ = 0;
};

class OutcomeTableTest : public BattleOutcomeTest,
                         public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(OutcomeTableTest, EachSideThrowsBackWithTheSoldierLastAimedAt) {
    const OutcomeCase& c = GetParam();
    StartBattle(c.soldiers, c.members);
    while (!Settled() && frame_ < 600) Step();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(static_cast<int>(throws_.size()), c.throws);
    // The index moves before the first throw: with several members it aims at member 1.
    std::string first;
    for (const auto& line : log_.Lines())
        if (line.message.find(" canShootAtTarget:") != std::string::npos) {
            first = line.message;
            break;
        }
    EXPECT_EQ(first, "player 0 canShootAtTarget:" + std::to_string(1 % c.members) + " PVP:Tent_1");
    for (std::size_t k = 0; k < throws_.size(); ++k) {
        const Throw& t = throws_[k];
        EXPECT_EQ(Mine(t.thrower), k % 2 == 0) << "throw " << k;
        EXPECT_NE(Mine(t.thrower), Mine(t.target)) << "throw " << k;
        if (k == 0) continue;
        const Throw& last = throws_[k - 1];
        // The answer comes with the soldier just aimed at, once the rock has landed; when
        // that rock killed it, the next in line throws.
        ASSERT_GE(last.landed, 0) << "throw " << k;
        if (!last.targetDied) {
            EXPECT_EQ(t.thrower, last.target) << "throw " << k;
        }
        EXPECT_GE(t.frame, last.landed) << "throw " << k;
        EXPECT_LE(t.frame - last.landed, 1) << "throw " << k;
    }
    EXPECT_FALSE(AISpawner::PVP_ATTACK());
    EXPECT_EQ(log_.Count(" ### PVP ### : ### WIN ### "), c.win ? 1u : 0u);
    EXPECT_EQ(log_.Count(" ### PVP ### : ### LOSE ###"), c.win ? 0u : 1u);
    EXPECT_TRUE(log_.Contains(std::string("playerTeamDead:") + (c.win ? "False" : "True") +
                              " cpuTeamDead:" + (c.win ? "True" : "False")));
    platform::Transform* player = player_->transform();
    platform::Transform* tent = tent_->transform();
    EXPECT_EQ(CameraTarget(), player);
    if (c.win) {
        // The camera swings to the tent 2.25 s later, which turns neutral with a shake,
        // and comes back 2.25 s after that.
        EXPECT_EQ(log_.Count("No SFX with Group ID Key: CHEER"), 1u);
        Frames(17);
        EXPECT_EQ(CameraTarget(), player);
        EXPECT_FALSE(tent_->_isNeutral);
        Frames(2);
        EXPECT_EQ(CameraTarget(), tent);
        EXPECT_TRUE(tent_->_isNeutral);
        platform::VirtualCameraNoise* noise = follow_->noise();
        EXPECT_FLOAT_EQ(noise->amplitudeGain(), 0.5f);
        // This fixture runs at low fidelity, which slows every shake to 0.382 of its frequency.
        const float scale = FidelityFacade::IsLowFidelityNow() ? 0.382f : 1.0f;
        EXPECT_FLOAT_EQ(noise->frequencyGain(), 2.5f * scale);
        Frames(16);  // 4.375 s
        EXPECT_EQ(CameraTarget(), tent);
        Frames(2);
        EXPECT_EQ(CameraTarget(), player);
        return;
    }
    // The team re-forms around the point 10 units from the tent, halfway towards it.
    EXPECT_EQ(log_.Count("No SFX with Group ID Key: EVIL_LAUGH"), 1u);
    const Vector3 at = tent->position();
    const Vector3 start = at - at.normalized() * 10.0f;
    EXPECT_EQ(site_->_groupStartPos, start);
    const std::size_t mark = log_.Lines().size();
    Frames(3);
    const std::vector<Order> orders = OrdersSince(mark);
    ASSERT_EQ(static_cast<int>(orders.size()), site_->GetPVPGroupSize());
    ASSERT_FALSE(orders.empty());
    EXPECT_NEAR(Vector3::Distance(orders[0].point, start + Vector3(3, 0, 0)), 0.0f, 0.01f);
    for (const Order& o : orders) {
        EXPECT_FALSE(o.prepare);
        EXPECT_NEAR(Vector3::Distance(o.target, (o.point + at) * 0.5f), 0.0f, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, OutcomeTableTest,
                         ::testing::Values(OutcomeCase{"OneOnOne", 1, 1, true, 3},
                                           OutcomeCase{"TwoOnTwo", 2, 2, true, 7},
                                           OutcomeCase{"ThreeOnTwo", 3, 2, true, 7},
                                           OutcomeCase{"TwoOnThree", 2, 3, false, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleOutcomeTest, ABattleCalledOffFromOutsideEndsWithNeitherOutcome) {
    StartBattle(2, 2);
    while (throws_.empty() && frame_ < 400) Step();
    ASSERT_FALSE(throws_.empty());
    AISpawner::PVP_ATTACK() = false;
    while (!log_.Contains("PVPFightFlowProjectiles FINISHED") && frame_ < 440) Step();
    ASSERT_TRUE(log_.Contains("PVPFightFlowProjectiles FINISHED"));
    EXPECT_TRUE(log_.Contains("playerTeamDead:False cpuTeamDead:False"));
    EXPECT_FALSE(Settled());
    EXPECT_EQ(CameraTarget(), player_->transform());
    Frames(40);
    EXPECT_FALSE(tent_->_isNeutral);
    EXPECT_FALSE(log_.Contains("No SFX with Group ID Key: CHEER"));
    EXPECT_FALSE(log_.Contains("No SFX with Group ID Key: EVIL_LAUGH"));
}

}  // namespace
