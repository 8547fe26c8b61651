// Soldiers and the battle state where the plain reading would hang, divide by zero or
// forget its radius: the enemy side's forming time-out, team index arithmetic, an empty
// side's ring, stats by template type, and one following routine per soldier.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "capture/AISpawner.h"
#include "capture/BattleAI.h"
#include "capture/FakePlayerData.h"
#include "capture/PVPTeamSpawner.h"
#include "capture/Tent.h"
#include "foundation/StaticResets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "support/EngineFixture.h"

namespace {

using E = GlobalDefines::EInfantryType;

// Runs the soldiers and the spawner's battle state without a nav mesh, on coarse frames of an
// eighth of a second, so that 8 s is exactly 64 frames. The battle flags are statics, so they are
// reset before the engine starts and the spawner is created. The log is captured because some
// fallbacks show themselves by a warning.
class SoldierTest : public EngineTest {
protected:
    void SetUp() override {
        StaticResets::ResetAll();
        platform::EngineOptions options;
        options.frameSeconds = 0.125f;
        StartEngine(options);
        spawner_ = platform::GameObject::Create("Spawner")->AddComponent<AISpawner>();
    }
    // The soldier is not entered in the spawner's list, so it does not count towards the size of
    // the player's group.
    static BattleAI* Soldier(E type) {
        auto* go = platform::GameObject::Create("Soldier");
        auto* soldier = go->AddComponent<BattleAI>();
        soldier->_infantryType = type;
        return soldier;
    }
    AISpawner* spawner_ = nullptr;
    platform::LogCapture log_;
};

TEST_F(SoldierTest, TheEnemySideIsTakenAsReadyEightSecondsAfterTheOrderWithAWarning) {
    // The site has no team, so nobody on the enemy side can report ready and only the time-out can
    // end the wait.
    auto* site = platform::GameObject::Create("Site")->AddComponent<PVPTeamSpawner>();
    AISpawner::SetActiveTeamSpawner(site);
    AISpawner::PVP_ATTACK() = true;
    Frames(63);  // 7.875 s
    EXPECT_FALSE(AISpawner::PVP_INIT());
    // The clock now stands at 8.125 s, one frame past the limit.
    Frames(2);
    EXPECT_TRUE(AISpawner::PVP_INIT());
    EXPECT_EQ(log_.Messages(platform::LogType::Warning).size(), 1u);
    // With no player's soldier the player's side follows at once.
    Frames(1);
    EXPECT_TRUE(AISpawner::PLAYER_INIT());
    EXPECT_TRUE(log_.Contains("PLAYER_INIT: true"));
    // Clears all three flags together, the order to attack as well as both sides' readiness.
    AISpawner::EndPVP();
    EXPECT_FALSE(AISpawner::PVP_ATTACK() || AISpawner::PVP_INIT() || AISpawner::PLAYER_INIT());
}

TEST_F(SoldierTest, ANewSpawnerStartsInPeace) {
    // Left over as if from a battle. Creating the next spawner is enough to clear them; no frame
    // has to run.
    AISpawner::PVP_ATTACK() = AISpawner::PVP_INIT() = true;
    AISpawner::PVP_READY_COUNT() = 3;
    platform::GameObject::Create("Next")->AddComponent<AISpawner>();
    EXPECT_FALSE(AISpawner::PVP_ATTACK());
    EXPECT_FALSE(AISpawner::PVP_INIT());
    EXPECT_EQ(AISpawner::PVP_READY_COUNT(), 0);
}

TEST_F(SoldierTest, TeamIndexesStayInsideTheDefinitions) {
    auto* site = platform::GameObject::Create("Site")->AddComponent<PVPTeamSpawner>();
    site->SelectNextTeam();
    // With an empty list the index stays at 0 and there is no division by the number of teams.
    EXPECT_EQ(site->GetActiveTeamIndex(), 0);  // no definitions
    for (int i = 0; i < 3; ++i) {
        platform::Object* team =
            platform::World::Current().AdoptAsset(std::make_unique<PVP::FakePlayerData>());
        site->_teamDatas.push_back(platform::Ref(static_cast<PVP::FakePlayerData*>(team)));
    }
    // Three steps over three teams go 1, 2 and back to 0.
    site->SelectNextTeam();
    site->SelectNextTeam();
    site->SelectNextTeam();
    EXPECT_EQ(site->GetActiveTeamIndex(), 0);
    // Beyond the last team on purpose: 7 modulo 3 is 1, which is the team found active after the
    // spawn below.
    site->SetActiveTeamIndex(7);
    auto* tent = platform::GameObject::Create("Tent")->AddComponent<Tent>();
    tent->transform()->position({0, 0, 21});
    site->SpawnTeamIdle(tent);
    EXPECT_EQ(site->GetActiveTeamIndex(), 1);
    EXPECT_EQ(site->_activeTeamData.get(), site->_teamDatas[1].get());
    EXPECT_EQ(log_.Messages(platform::LogType::Warning).size(), 1u);
    // The group starts 15 units short of the tent on the site's side: 21 - 15 = 6.
    EXPECT_EQ(site->_groupStartPos, platform::Vector3(0, 0, 6));
}

// The last case separates the two types. The soldier was spawned as a foot soldier and then turned
// into a rider, and it keeps the foot soldier's damage of 1 where a rider has 2.
TEST_F(SoldierTest, StatsFollowTheTypeCarriedAtSpawnAndHealthStopsAtZero) {
    struct Case {
        E carried, bought;
        int health, damage;
    } cases[] = {{E::FOOT_SOLDIER, E::FOOT_SOLDIER, 2, 1},
                 {E::HORSEBACK, E::HORSEBACK, 2, 2},
                 {E::ANIMAL, E::ANIMAL, 3, 1},
                 {E::FOOT_SOLDIER, E::HORSEBACK, 2, 1}};
    for (const Case& c : cases) {
        BattleAI* s = Soldier(c.carried);
        s->SpawnAI(nullptr, {}, 0, nullptr, false);
        s->SetInfantryType(c.bought, GlobalDefines::ETeamType::PLAYER);
        EXPECT_EQ(s->_health, c.health);
        EXPECT_EQ(s->_damagePerAttack, c.damage);
        EXPECT_EQ(s->_pInfantryType(), c.bought);
    }
    BattleAI* s = Soldier(E::FOOT_SOLDIER);
    s->SpawnAI(nullptr, {}, 0, nullptr, false);
    // More than the 2 health left, so the result shows the clamp at 0 and not -3.
    s->TakeDamage(5);
    EXPECT_EQ(s->_health, 0);
    EXPECT_FALSE(s->IsAlive());
    EXPECT_EQ(s->_startDeathAnimTime, 1.0f);
    s->TakeDamage(1);  // ignored when dead
    EXPECT_EQ(s->_health, 0);
}

TEST_F(SoldierTest, AnAnimalKeepsItsAgentRadiusForTheResets) {
    BattleAI* s = Soldier(E::ANIMAL);
    auto* agent = s->gameObject()->AddComponent<platform::NavMeshAgent>();
    agent->radius(0.7f);
    s->_navMeshAgent = platform::Ref(agent);
    // The soldier notes its agent's radius during this frame, so the agent has to be attached and
    // sized before it.
    Frames(1);
    EXPECT_FLOAT_EQ(s->_baseNavAgentRadius, 0.7f);
    // Stands in for a radius changed during a battle. The reset has to bring back the radius noted
    // earlier, not keep this one.
    agent->radius(0.375f);
    s->ResetAfterPVP(false);
    EXPECT_FLOAT_EQ(agent->radius(), 0.7f);
}

TEST_F(SoldierTest, AnEmptySideHasEveryAngleInfiniteAndEverySlotOnRingZero) {
    // No side at all: the angle is infinite and every slot is on ring 0.
    BattleAI* lone = Soldier(E::FOOT_SOLDIER);
    lone->_id = 3;
    // Small groups share out 180 degrees by their size, and here the size is 0.
    EXPECT_TRUE(std::isinf(lone->AngleDegFromGroupSize()));
    // The base is 2.5 and not the 2.55 passed in, because the soldier's target is not the player.
    // Id 3 adds no ring.
    EXPECT_FLOAT_EQ(lone->RadiusNearTargetInGroup(1.0f, lone->AngleDegFromGroupSize(), 2.55f),
                    2.5f);
    // Its slot point is not a number, which the mover refuses.
    lone->_groupTargetTransform = platform::Ref(platform::GameObject::Create("Post")->transform());
    EXPECT_TRUE(std::isnan(lone->PositionNearTargetInTheGroup().x));
}

TEST_F(SoldierTest, ManyCallsToFollowLeaveOneFollowingRoutine) {
    BattleAI* s = Soldier(E::FOOT_SOLDIER);
    for (int i = 0; i < 50; ++i) s->ForceMoveToPlayer();
    // Keeps its own handle to the running routine, because the next call replaces the one in the
    // soldier.
    platform::Coroutine last = s->_followRoutine;
    EXPECT_FALSE(last.done());
    s->ForceMoveToPlayer();
    // The new call has ended the routine before it. As each call does this to its predecessor, 50
    // calls leave one routine running and not 50.
    EXPECT_TRUE(last.done());
}

}  // namespace
