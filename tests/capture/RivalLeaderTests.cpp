// The rival leader on a test template of its own: death and damage, its slot variant, the
// near test, sampling, and the spawner's paths that address a leader.

#include <gtest/gtest.h>

#include "capture/AISpawner.h"
#include "capture/BattleAI.h"
#include "capture/FakePVPLeaderAI.h"
#include "foundation/StaticResets.h"
#include "game/Player.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/LogCapture.h"
#include "platform/nav/NavFixture.h"

namespace {

using platform::Vector3;

// Sets a leader on the nav mesh beside a spawner and a tagged player. The leader and the spawner
// share state through statics, such as the leader instance and the battle flags, so the statics
// are reset before anything is created. Leaders and soldiers are built by hand, and a test that
// needs the spawner to know them puts them in its lists itself.
class RivalLeaderTest : public NavTest {
protected:
    void SetUp() override {
        StaticResets::ResetAll();
        NavTest::SetUp();
        AddSurface();
        spawner_ = platform::GameObject::Create("Spawner")->AddComponent<AISpawner>();
        auto* go = platform::GameObject::Create("Player");
        go->tag("Player");
        player_ = go->AddComponent<Player>();
    }
    // The test template "RivalLeader": an agent and an animator with the leader's states.
    FakePVPLeaderAI* MakeLeader(const std::string& name, const Vector3& at) {
        platform::NavMeshAgent* agent = MakeAgent(name, at);
        auto* leader = agent->gameObject()->AddComponent<FakePVPLeaderAI>();
        leader->_navMeshAgent = platform::Ref(agent);
        std::string error;
        auto* controller = platform::AnimatorController::Parse(
            "RivalLeader",
            R"({"parameters": [{"name": "MoveSpeed", "type": "Float"}],
                "layers": [{"states": [{"name": "Idle", "clip": {"length": 1}},
                                       {"name": "Spawn", "clip": {"length": 1}},
                                       {"name": "Attack", "clip": {"length": 1}},
                                       {"name": "PVPStart", "clip": {"length": 1}},
                                       {"name": "DeSpawn", "clip": {"length": 1}}]}]})",
            error);
        auto* animator = agent->gameObject()->AddComponent<platform::Animator>();
        animator->runtimeAnimatorController(controller);
        leader->_animator = platform::Ref(animator);
        return leader;
    }
    // Puts soldiers straight into the spawner's list without spawning them, which is enough where
    // only the group's size matters. An n of 0 adds nobody.
    void AddSoldiers(int n) {
        for (int i = 0; i < n; ++i)
            spawner_->_aiSpawned.push_back(
                platform::Ref(platform::GameObject::Create("Soldier")->AddComponent<BattleAI>()));
    }
    AISpawner* spawner_ = nullptr;
    Player* player_ = nullptr;
    platform::LogCapture log_;
};

TEST_F(RivalLeaderTest, ASecondDieOnlyLogsAndDamageOnTheDeadIsIgnored) {
    FakePVPLeaderAI* leader = MakeLeader("Leader", {2, 0, 2});
    leader->SpawnPVPPlayer({2, 0, 2}, 0, platform::Color(0.5f, 0.5f, 0.5f, 1), "Rival", 10, 20);
    EXPECT_EQ(leader->_health, 100);
    leader->TakeDamage(40);
    EXPECT_EQ(leader->_health, 60);
    // 60 less 500 is held at 0. The same call runs the death, which logs once, sets the height to
    // 0.1 and starts the sink timer at 1.
    leader->TakeDamage(500);  // to 0, not below, and the leader dies
    EXPECT_EQ(leader->_health, 0);
    EXPECT_FALSE(leader->IsAlive());
    EXPECT_EQ(log_.Count("PVP LEADER DIE"), 1u);
    EXPECT_FLOAT_EQ(leader->transform()->position().y, 0.1f);
    EXPECT_FLOAT_EQ(leader->_deathAnimTime, 1.0f);
    // Lets the timer move away from 1, so that a second death starting it again would show in the
    // comparison below.
    Frames(5);
    const float sinking = leader->_deathAnimTime;
    leader->Die();
    EXPECT_EQ(log_.Count("ALL READY DEAD : Die FAKE PVP LEADER"), 1u);
    EXPECT_EQ(log_.Count("PVP LEADER DIE"), 1u);
    EXPECT_FLOAT_EQ(leader->_deathAnimTime, sinking);
    // Health is raised by hand on the dead leader because at 0 the clamp would hide the result: 0
    // less 3 would read 0 whether or not the damage was ignored.
    leader->_health = 7;
    leader->TakeDamage(3);
    EXPECT_EQ(leader->_health, 7);
}

TEST_F(RivalLeaderTest, TheSinkTakesAboutOnePointSixSecondsAndTakesTheTeamAlong) {
    FakePVPLeaderAI* leader = MakeLeader("Leader", {0, 0, 0});
    auto* member = platform::GameObject::Create("Member")->AddComponent<BattleAI>();
    // The member is tied to the leader only through the spawner's active group, and that is how
    // the leader's death reaches it.
    AISpawner::SetActiveGroup({platform::Ref(member)});
    // The reference turns empty when the leader is destroyed, so the wait below measures the whole
    // time from death to removal, about 81 frames.
    platform::Ref<FakePVPLeaderAI> ref(leader);
    leader->Die();
    const int frames = FramesUntil([&] { return !ref; }, 200);
    // 1 / 0.618 s at 0.02 s a frame.
    EXPECT_NEAR(frames * 0.02f, 1.0f / 0.618f, 0.05f);
    EXPECT_FALSE(member->IsAlive());
}

TEST_F(RivalLeaderTest, HealthComesFromTheLeadersOwnMaximumWhenTheFirstLeaderIsGone) {
    FakePVPLeaderAI* first = MakeLeader("First", {0, 0, 0});
    FakePVPLeaderAI* second = MakeLeader("Second", {1, 0, 0});
    // The leader created first holds the instance; creating a second one does not replace it.
    EXPECT_EQ(FakePVPLeaderAI::_pInstance(), first);
    platform::Object::Destroy(first->gameObject());
    Frames(1);
    // The second leader does not move up into the empty place. The static queries must therefore
    // cope with having no instance, and answer null and false.
    EXPECT_EQ(FakePVPLeaderAI::GetTransform(), nullptr);
    EXPECT_FALSE(FakePVPLeaderAI::IsSetToDie());
    // Spawned while no instance exists, so the 100 can't have been read from the first leader.
    second->SpawnPVPPlayer({1, 0, 0}, 1, platform::Color::white(), "Second", 0, 0);
    EXPECT_EQ(second->_health, 100);
}

TEST_F(RivalLeaderTest, SlotAnglesByGroupSize) {
    FakePVPLeaderAI* leader = MakeLeader("Leader", {0, 0, 0});
    struct Case {
        int soldiers;
        float angle;
    } cases[] = {{0, 90}, {4, 90}, {5, 51}, {8, 51}, {9, 137.5f}, {12, 137.5f}};
    int made = 0;
    for (const Case& c : cases) {
        // Adds just the difference to the case before, so the cases have to stay in rising order
        // of group size. From 5 to 8, for instance, three soldiers are added.
        AddSoldiers(c.soldiers - made);
        made = c.soldiers;
        EXPECT_FLOAT_EQ(leader->AngleDegFromGroupSize(), c.angle) << c.soldiers;
    }
    // 137.5 gives two slots a ring: id 5 stands on ring 2. Away from the player the base
    // is 2.25; with the player as target it is the distance scale (1) plus the gap.
    leader->_id = 5;
    EXPECT_FLOAT_EQ(leader->RadiusNearTargetInGroup(1.0f, 137.5f, 3.5f), 2.25f + 2.0f);
    Frames(2);  // the leader finds the player, then walks with him
    EXPECT_EQ(leader->_groupTargetTransform.get(), player_->transform());
    // The player's base is 1 + 3.5 = 4.5. At 90 degrees a ring holds four slots, so id 5 falls on
    // ring 1 and adds one spread of 1, giving 5.5.
    EXPECT_FLOAT_EQ(leader->RadiusNearTargetInGroup(1.0f, 90.0f, 3.5f), 4.5f + 1.0f);
}

TEST_F(RivalLeaderTest, NeverNearAPlayerWhoStandsStill) {
    FakePVPLeaderAI* leader = MakeLeader("Leader", {0, 0, 0});
    // Player and leader share one spot, so distance can't be the reason for the refusals below;
    // the player's speed is.
    player_->transform()->position({0, 0, 0});
    Frames(2);
    ASSERT_EQ(leader->_groupTargetTransform.get(), player_->transform());
    EXPECT_LT(player_->GetVelocity().magnitude(), 1.0f);
    EXPECT_FALSE(leader->IsNearTarget(false));
    EXPECT_FALSE(leader->IsNearTarget(true));
    // Away from the player only the distance counts.
    auto* post = platform::GameObject::Create("Post");
    post->transform()->position({2, 0, 0});
    // No frame runs between this and the check, so the leader has no chance to choose the player
    // as its target again.
    leader->_groupTargetTransform = platform::Ref(post->transform());
    EXPECT_TRUE(leader->IsNearTarget(false));
}

TEST_F(RivalLeaderTest, AFailedSampleGivesTheOrigin) {
    FakePVPLeaderAI* leader = MakeLeader("Leader", {0, 0, 0});
    // Far off the mesh, with nothing to sample within 5 units.
    leader->transform()->position({200, 0, 200});
    EXPECT_EQ(leader->RandomNavmeshLocation(5.0f, false), Vector3::zero());
    // Around the player, on the ground, a mesh point within the radius.
    player_->transform()->position({3, 0, 3});
    Frames(1);
    // The leader still stands at (200, 0, 200), so a point within 4 units of (3, 0, 3) shows that
    // the flag moves the centre of the search to the player.
    const Vector3 p = leader->RandomNavmeshLocation(4.0f, true);
    EXPECT_LE(Vector3::Distance(p, {3, 0, 3}), 4.0f + 0.01f);
    EXPECT_NEAR(p.y, 0.0f, 0.3f);
}

TEST_F(RivalLeaderTest, StrikesDealNoDamageAndTheSpawnerReachesTheLeader) {
    FakePVPLeaderAI* leader = MakeLeader("Leader", {0, 0, 0});
    auto* victim = platform::GameObject::Create("Victim")->AddComponent<BattleAI>();
    // The victim is spawned for its health of 2, but it is not in the spawner's list. It therefore
    // does not count as a soldier when the battle start is tried below.
    victim->SpawnAI(nullptr, {1, 0, 0}, 0, nullptr, false);
    leader->_nearestEnemy = platform::Ref(victim);
    // The strike marks the leader as having attacked, yet the victim keeps its full health.
    leader->AttackEnemy();
    EXPECT_TRUE(leader->_hasAttacked);
    EXPECT_EQ(victim->_health, 2);

    EXPECT_EQ(AISpawner::GetFakePVPLeaderPlayer(), nullptr);
    AISpawner::PauseFakePVPLeaderPlayer();  // nobody to pause
    // The spawner finds its leader through this list. Until the leader is in it, the getter
    // returns null and pausing has no effect.
    spawner_->_followerPVPLeaderSpawned.push_back(platform::Ref(leader));
    AISpawner::PauseFakePVPLeaderPlayer();
    EXPECT_TRUE(log_.Contains("PVP Leader PAUSED "));
    // Without soldiers the leader's battle start does nothing.
    AISpawner::StartPVP();
    EXPECT_FALSE(AISpawner::PVP_ATTACK());
    AddSoldiers(1);
    // Raised by hand so that the check below can see the battle start clear it.
    AISpawner::ATTACK_IN_PROGRESS() = true;
    AISpawner::StartPVP();
    EXPECT_TRUE(AISpawner::PVP_ATTACK());
    EXPECT_FALSE(AISpawner::ATTACK_IN_PROGRESS());
    EXPECT_TRUE(log_.Contains("PVP Leader UN-PAUSED "));
    AISpawner::RemoveFakePVPLeaderPlayerByWalkingOffScreen();
    EXPECT_TRUE(FakePVPLeaderAI::IsSetToDie());
    // The leader was put in the list by hand and never counted, so its removal takes the count
    // from 0 to -1.
    EXPECT_EQ(spawner_->_PVPLeaderSpawnCount, -1);
}

}  // namespace
