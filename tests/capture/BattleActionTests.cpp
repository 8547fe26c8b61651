// A soldier's battle actions: the ready report at its formation point, the marks that keep
// one rock in flight per soldier, the rock's wind-up, arc and impact, and the animal's
// charge and bite beside its invisible rock.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "capture/AISpawner.h"
#include "capture/BattleAI.h"
#include "capture/MovementAI.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavFixture.h"
#include "support/EngineFixture.h"

namespace {

using E = GlobalDefines::EInfantryType;
using platform::GameObject;
using platform::Vector3;

// A soldier made ready for a battle: no drop-in, a rock to show, on the player's side
// unless it is a team member.
BattleAI* Armed(GameObject* go, E type, const Vector3& at, bool teamMember) {
    // The type, side and rock are in place before SpawnAI runs. The spawn time and both flags are
    // overwritten after it, so the soldier counts as landed at once and a test needs no frames for
    // the drop-in.
    auto* s = go->AddComponent<BattleAI>();
    s->_infantryType = type;
    s->_isPartOfPVPFightGroup = teamMember;
    auto* rock = GameObject::Create("Rock");
    // The rock starts hidden because its active state is what the tests read as being in flight.
    rock->SetActive(false);
    s->_rockObj = platform::Ref(rock);
    s->SpawnAI(nullptr, at, 0, nullptr, false);
    s->_spawnAnimTime = 0.0f;
    s->_spawned = s->_hasFinishedSpawnInTransition = true;
    return s;
}

// Throws on a clock of 1/256 s a frame, so the rock's times read to a few milliseconds.
class RockThrowTest : public EngineTest {
protected:
    // A power of two keeps the frame times exact: the shortest wind-up of 0.0625 s is 16 frames
    // and the longest of 0.1875 s is 48.
    static constexpr float FRAME = 1.0f / 256.0f;
    void SetUp() override {
        platform::EngineOptions options;
        options.frameSeconds = FRAME;
        StartEngine(options);
        AISpawner::PVP_ATTACK() = true;
    }
    static BattleAI* Soldier(E type, const Vector3& at, bool teamMember = false) {
        return Armed(GameObject::Create("Soldier"), type, at, teamMember);
    }
    struct Flight {
        // -1 marks a time not yet measured; both times are frame counts turned into seconds.
        float windUp = -1.0f, airborne = -1.0f, peak = 0.0f;
        Vector3 landed;
        bool damagedInFlight = false;
    };
    // Throws and follows the rock frame by frame until it has landed.
    Flight Throw(BattleAI* thrower, BattleAI* target) {
        Flight f;
        // Read before the throw, so a drop seen while the rock is still up means the damage came
        // early.
        const int health = target->_health;
        EXPECT_TRUE(thrower->ThrowRockAt(target));
        GameObject* rock = thrower->_rockObj.get();
        int frames = 0, flying = 0;
        // The cap of 200 frames, 0.78 s, is well past the longest wind-up, so a rock that stays
        // hidden ends the loop and fails the caller's upper bound.
        while (!rock->activeSelf() && frames < 200) {
            Frames(1);
            ++frames;
        }
        f.windUp = static_cast<float>(frames) * FRAME;
        // Positions are sampled before the frame is run, so the last pass keeps the final one seen
        // in the air. The target is read only while the rock is active, since the landing may kill
        // it.
        while (rock->activeSelf() && flying < 200) {
            f.peak = std::max(f.peak, rock->transform()->position().y);
            f.landed = rock->transform()->position();
            f.damagedInFlight |= target->_health != health;
            EXPECT_TRUE(target->GetHasProjectileIncoming());
            Frames(1);
            ++flying;
        }
        f.airborne = static_cast<float>(flying) * FRAME;
        return f;
    }
};

TEST_F(RockThrowTest, TheRockFliesAboutAQuarterSecondOverA282PeakAndHurtsOnLanding) {
    // The target has 2 health: a foot soldier's rock takes 1 and leaves 1, a horseback's takes 2
    // and leaves 0.
    struct Case {
        E thrower;
        int healthLeft;
    } cases[] = {{E::FOOT_SOLDIER, 1}, {E::HORSEBACK, 0}};
    for (const Case& c : cases) {
        BattleAI* a = Soldier(c.thrower, {0, 0, 0});
        BattleAI* b = Soldier(E::FOOT_SOLDIER, {0, 0, -6}, true);
        // The Ref turns false once the soldier is removed, which the raw pointer b cannot show.
        platform::Ref<BattleAI> target(b);
        const Flight f = Throw(a, b);
        EXPECT_GE(f.windUp, 0.0625f) << static_cast<int>(c.thrower);
        // The wind-up is counted in whole frames, so it may read up to one frame long.
        EXPECT_LE(f.windUp, 0.1875f + FRAME) << static_cast<int>(c.thrower);
        // 1 / 3.5793 is 0.2794 s, about 71.5 frames, so a count of 71 or 72 passes.
        EXPECT_NEAR(f.airborne, 1.0f / 3.5793f, FRAME) << static_cast<int>(c.thrower);
        EXPECT_NEAR(f.peak, 2.82f, 1e-3f);
        // The last position seen can lie a frame before the impact; 6 units in about 71.5 frames
        // are some 0.084 a frame, within the 0.1 allowed.
        EXPECT_NEAR(f.landed.z, -6.0f, 0.1f);
        EXPECT_FALSE(f.damagedInFlight);
        // The landing deals the damage and lifts the mark.
        EXPECT_EQ(b->_health, c.healthLeft);
        EXPECT_FALSE(b->GetHasProjectileIncoming());
        EXPECT_EQ(b->IsAlive(), c.healthLeft > 0);
        // 400 frames are 1.56 s, against the 1.14 s that launch and sinking take together. b must
        // not be used once target is false.
        if (c.healthLeft == 0) {
            // A horseback's 2 kills 2 health: launched, sunk and removed within 0.62 + 0.52 s.
            for (int i = 0; i < 400 && target; ++i) Frames(1);
            EXPECT_FALSE(target);
        }
    }
}

TEST_F(RockThrowTest, TheWindUpLastsBetweenOneSixteenthAndThreeSixteenthsOfASecond) {
    // The fixed seed makes the forty wind-ups repeatable, so the checks on the extremes do not
    // depend on luck from run to run.
    platform::Random::InitState(11);
    BattleAI* a = Soldier(E::FOOT_SOLDIER, {0, 0, 0});
    BattleAI* b = Soldier(E::FOOT_SOLDIER, {0, 0, -6}, true);
    float least = 1.0f, most = 0.0f;
    for (int i = 0; i < 40; ++i) {
        // A foot soldier's rock takes 1 of 2 health, so without the refill the second throw would
        // kill the target.
        b->_health = 2;
        const float windUp = Throw(a, b).windUp;
        EXPECT_GE(windUp, 0.0625f);
        EXPECT_LE(windUp, 0.1875f + FRAME);
        least = std::min(least, windUp);
        most = std::max(most, windUp);
    }
    // Two draws summed: most wind-ups near the middle, but both ends are reached.
    EXPECT_LT(least, 0.1f);
    // Both limits lie 0.0375 s inside the range of 0.0625 to 0.1875 s, so neither needs an extreme
    // draw.
    EXPECT_GT(most, 0.15f);
}

TEST_F(RockThrowTest, AMarkedTargetAndAMarkedThrowerAreRefused) {
    BattleAI* a = Soldier(E::FOOT_SOLDIER, {0, 0, 0});
    BattleAI* b = Soldier(E::FOOT_SOLDIER, {0, 0, -6}, true);
    BattleAI* c = Soldier(E::FOOT_SOLDIER, {2, 0, -6}, true);
    EXPECT_FALSE(a->ThrowRockAt(nullptr));
    EXPECT_TRUE(a->ThrowRockAt(b));
    // An accepted throw records the thrower, puts it in battle and marks the target within the
    // call itself, before a frame has run.
    EXPECT_EQ(AISpawner::NEXT_AI_TO_ATTACK().get(), a);
    EXPECT_TRUE(a->_isInBattle);
    EXPECT_TRUE(b->GetHasProjectileIncoming());
    EXPECT_FALSE(c->ThrowRockAt(b)) << "a second rock at a marked target";
    // a is not marked as a target, so the refusal comes from b's own mark.
    EXPECT_FALSE(b->ThrowRockAt(a)) << "a marked thrower";
    // The refused calls left the record of the last thrower untouched.
    EXPECT_EQ(AISpawner::NEXT_AI_TO_ATTACK().get(), a);
    // 128 frames are 0.5 s, just over the longest wind-up and flight together, 0.1875 + 0.2794 =
    // 0.467 s.
    Frames(128);  // the rock has landed
    EXPECT_EQ(b->_health, 1);
    EXPECT_FALSE(b->GetHasProjectileIncoming());
    // The same call that was refused above succeeds once the mark is gone.
    EXPECT_TRUE(b->ThrowRockAt(a));
    EXPECT_EQ(AISpawner::NEXT_AI_TO_ATTACK().get(), b);
}

// Soldiers that walk: an agent, the mover and an animator with the battle parameters.
class BattleMoveTest : public NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        AISpawner::PVP_ATTACK() = true;
    }
    // The agent, mover and animator are handed to the soldier after Armed returns, so SpawnAI runs
    // before these fields are filled here.
    BattleAI* Walker(E type, const Vector3& at, bool teamMember) {
        platform::NavMeshAgent* agent = MakeAgent("Soldier", at);
        auto* mover = agent->gameObject()->AddComponent<MovementAI>();
        mover->_navAgent = platform::Ref(agent);
        std::string error;
        // The trigger leads from any state to Bite with no blend, and no transition leads out
        // again, so a bite can still be seen on a later frame.
        auto* controller = platform::AnimatorController::Parse(
            "Soldier",
            R"({"parameters": [{"name": "MoveSpeed", "type": "Float"},
                               {"name": "IsIdleWithGun", "type": "Bool"},
                               {"name": "IsAttackingWithGun", "type": "Bool"},
                               {"name": "MeleeAttack", "type": "Trigger"}],
                "layers": [{"defaultState": "Idle",
                            "states": [{"name": "Idle", "clip": {"length": 1}},
                                       {"name": "Bite", "clip": {"length": 1}}],
                            "anyState": [{"to": "Bite", "duration": 0, "conditions": [
                                {"parameter": "MeleeAttack", "mode": "If"}]}]}]})",
            error);
        auto* animator = agent->gameObject()->AddComponent<platform::Animator>();
        animator->runtimeAnimatorController(controller);
        mover->_animator = platform::Ref(animator);
        BattleAI* s = Armed(agent->gameObject(), type, at, teamMember);
        s->_navMeshAgent = platform::Ref(agent);
        s->_movementAi = platform::Ref(mover);
        s->_animator = platform::Ref(animator);
        return s;
    }
    static int& ReadyCount(bool teamMember) {
        return teamMember ? AISpawner::PVP_READY_COUNT() : AISpawner::PLAYER_READY_COUNT();
    }
};

TEST_F(BattleMoveTest, ReadyIsCountedOncePerOrderAndOnlyWhenNearFacingAndReached) {
    // A closed pen: its inside is on the mesh but out of reach.
    MakeBox("PenS", Vector3(6, 1, 1.5f), Vector3(10, 2, 1));
    // The four walls leave x 2 to 10 and z 2 to 9 free inside, with the pen case's point (6, 0,
    // 5.5) at the centre.
    MakeBox("PenN", Vector3(6, 1, 9.5f), Vector3(10, 2, 1));
    MakeBox("PenW", Vector3(1.5f, 1, 5.5f), Vector3(1, 2, 7));
    MakeBox("PenE", Vector3(10.5f, 1, 5.5f), Vector3(1, 2, 7));
    AddSurface();
    // The first case meets the conditions; the others each break one: the length of the direction,
    // a path to the point, or the arrival.
    struct Case {
        const char* what;
        Vector3 point, direction;
        float heldAt;  // the agent is stopped this close to the point; 0: never
        int counted;
    } cases[] = {{"reachable, facing -z", {-2, 0, -6}, {0, 0, -1}, 0, 1},
                 {"a direction shorter than 1", {-2, 0, -6}, {0.8f, 0, 0}, 0, 0},
                 {"inside the pen", {6, 0, 5.5f}, {0, 0, -1}, 0, 0},
                 {"held 2 units short", {-2, 0, -6}, {0, 0, -1}, 2.0f, 0}};
    for (bool teamMember : {true, false}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + (teamMember ? ", team" : ", player's");
            // The counts are static and are compared with absolute numbers below, so what the
            // previous case left has to be cleared before the flag goes up again.
            AISpawner::EndPVP();
            AISpawner::PVP_ATTACK() = true;
            BattleAI* s = Walker(E::FOOT_SOLDIER, {-7, 0, -1}, teamMember);
            // The soldier starts facing +x, and the straight way to (-2, 0, -6) runs at 45
            // degrees, a forward z of about -0.71. Facing -z within 0.05 therefore takes a further
            // turn at the end.
            s->transform()->rotation(platform::Quaternion::LookRotation({1, 0, 0}));
            Frames(1);
            s->MoveToFormationPoint(c.point, c.direction, true);
            EXPECT_TRUE(s->_preparing_to_fight && s->_isInBattle) << what;
            // Counts frames that are near but not yet reached, to show that near is the wider of
            // the two tests and would report too soon by itself.
            int nearNotReached = 0;
            for (int i = 0; i < 500; ++i) {
                // Read before each frame, so a rise is tied to the frame it came in and the
                // soldier's state is judged there.
                const int before = ReadyCount(teamMember);
                // A distance is not below 0, so the cases with heldAt 0 are left to walk on.
                if (Vector3::Distance(s->transform()->position(), c.point) < c.heldAt)
                    s->_navMeshAgent->isStopped(true);
                Frames(1);
                const bool near = s->_movementAi->IsNearDestination();
                const bool reached = s->_movementAi->HasReachedDestination();
                nearNotReached += near && !reached;
                if (ReadyCount(teamMember) != before) {
                    EXPECT_TRUE(near && reached) << what;
                    EXPECT_NEAR(s->transform()->forward().z, -1.0f, 0.05f) << what;
                }
            }
            // The loop runs on after the arrival, so a soldier that reported on each frame there
            // would overshoot 1.
            EXPECT_EQ(ReadyCount(teamMember), c.counted) << what;
            if (c.counted) {
                EXPECT_GT(nearNotReached, 0) << what << ": near before it reached";
                // A new order counts once more.
                s->MoveToFormationPoint({-5, 0, -3}, {0, 0, -1}, true);
                Frames(400);
                EXPECT_EQ(ReadyCount(teamMember), 2) << what;
            } else if (c.direction.x != 0.0f) {
                // It arrives as the first case does, so the direction's length of 0.8 is what
                // holds the report back.
                EXPECT_TRUE(s->_movementAi->HasReachedDestination()) << what;
            } else if (c.heldAt > 0.0f) {
                // Facing the right way within 3 units, but not there.
                EXPECT_TRUE(s->_movementAi->IsNearDestination()) << what;
                EXPECT_FALSE(s->_movementAi->HasReachedDestination()) << what;
                EXPECT_NEAR(s->transform()->forward().z, -1.0f, 0.05f) << what;
            } else {
                EXPECT_FALSE(s->_movementAi->IsNearDestination()) << what;
            }
            // The next soldier starts from the same spot, so this one is removed and a frame run
            // first.
            platform::Object::Destroy(s->gameObject());
            Frames(1);
        }
    }
}

TEST_F(BattleMoveTest, AnAnimalChargesToNinetyOnePercentAndBitesWhileItsRockDealsTheDamage) {
    AddSurface();
    BattleAI* dog = Walker(E::ANIMAL, {-4, 0, 0}, false);
    BattleAI* target = Walker(E::FOOT_SOLDIER, {4, 0, 0}, true);
    Frames(1);
    // No formation order is given here, so the state one would leave is set by hand; the point is
    // where the animal returns after its charge.
    dog->_preparing_to_fight = true;
    dog->_startFormationPoint = {-4, 0, 0};
    ASSERT_TRUE(dog->ThrowRockAt(target));
    // The charge covers 91 percent of the 8 units from x -4 to 4: -4 + 0.91 * 8 = 3.28, short of
    // the target.
    EXPECT_TRUE(log_.Contains("DOG ATTACK:(3.28, 0.00, 0.00)"));
    EXPECT_GE(dog->_celebrateCountdown, 2.25f);
    EXPECT_LE(dog->_celebrateCountdown, 3.5f);
    EXPECT_NEAR(dog->_navMeshAgent->destination().x, 3.28f, 0.05f);
    float hitAt = -1.0f, bitAt = -1.0f;
    bool rockShown = false;
    int frame = 0;
    // At 0.02 s a frame the longest countdown of 3.5 s takes about 175 frames, so 250 leave room
    // and still end a countdown that sticks.
    for (; frame < 250 && dog->_celebrateCountdown > 0.0f; ++frame) {
        Frames(1);
        const float now = static_cast<float>(frame + 1) * 0.02f;
        rockShown |= dog->_rockObj->activeSelf();
        // The rock stays hidden, so the first drop below the full 2 health is the sign of its
        // landing.
        if (hitAt < 0.0f && target->_health < 2) hitAt = now;
        if (bitAt < 0.0f && dog->_animator->GetCurrentAnimatorStateInfo(0).IsName("Bite"))
            bitAt = now;
    }
    EXPECT_FALSE(rockShown);
    // Wind-up and flight: 0.0625 + 0.28 to 0.1875 + 0.28 s, a frame later at most.
    EXPECT_GE(hitAt, 0.0625f + 0.27f);
    EXPECT_LE(hitAt, 0.1875f + 0.28f + 0.04f);
    EXPECT_GT(bitAt, 0.0f);
    // The melee flag is logged again and again during the charge, while health below has dropped
    // just once, by the rock's 1.
    EXPECT_GT(log_.Count("_meleeAnimOnReachTarget"), 10u);
    // The bites themselves deal nothing.
    EXPECT_EQ(target->_health, 1);
    // The charge over, the animal walks back to its formation point.
    Frames(1);
    // The flag has to be down once the countdown is over, and the destination is back at the x of
    // -4 set as the formation point.
    EXPECT_FALSE(dog->_meleeAnimOnReachTarget);
    EXPECT_NEAR(dog->_navMeshAgent->destination().x, -4.0f, 0.05f);
    EXPECT_TRUE(log_.Contains("Celebrate Over Dog:(-4.00, 0.00, 0.00)"));
}

}  // namespace
