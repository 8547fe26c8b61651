// A soldier's body on a clock of 1/64 s a frame: drop-in and death timings, the hit
// trigger, turning, outfits and the colours of splats on both sides.

#include <gtest/gtest.h>

#include "capture/AISpawner.h"
#include "capture/BattleAI.h"
#include "capture/FakePlayerData.h"
#include "foundation/StaticResets.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace {

using E = GlobalDefines::EInfantryType;
using platform::Color;
using platform::GameObject;
using platform::Vector3;

// A power of two, so times built from whole frames are exact in a float: 0.5 s is 32 frames and
// 0.0625 s is 4.
constexpr float FRAME = 1.0f / 64.0f;

// Runs soldiers without a nav mesh, so that only their own timers and transforms are at work. The
// statics are reset before the engine starts, because the battle flag set by one test would change
// the death timing in another. Tests create a soldier, spawn it and then poll its fields frame by
// frame.
class SoldierBodyTest : public EngineTest {
protected:
    void SetUp() override {
        StaticResets::ResetAll();
        platform::EngineOptions options;
        options.frameSeconds = FRAME;
        StartEngine(options);
        spawner_ = GameObject::Create("Spawner")->AddComponent<AISpawner>();
    }
    // The type is set before the caller spawns the soldier, since the spawn takes health and
    // damage from it.
    static BattleAI* Soldier(E type = E::FOOT_SOLDIER) {
        auto* soldier = GameObject::Create("Soldier")->AddComponent<BattleAI>();
        soldier->_infantryType = type;
        return soldier;
    }
    // Frames until the condition holds, in seconds; -1 when it never does.
    template <typename F>
    float SecondsUntil(F done, int limit = 400) {
        // The condition is tested before each frame, so one that already holds gives 0. With the
        // default limit the wait gives up after 400 frames, or 6.25 s.
        for (int i = 0; i < limit; ++i) {
            if (done()) return static_cast<float>(i) * FRAME;
            Frames(1);
        }
        return -1.0f;
    }
    // The TakeDamage trigger leads from any state into Hit with no blend time, so the current
    // state shows whether the trigger was fired. Die is declared as a parameter but has no
    // transition.
    static platform::Animator* AddAnimator(BattleAI* s) {
        std::string error;
        auto* controller = platform::AnimatorController::Parse(
            "Soldier",
            R"({"parameters": [{"name": "TakeDamage", "type": "Trigger"},
                               {"name": "Die", "type": "Trigger"}],
                "layers": [{"defaultState": "Idle",
                            "states": [{"name": "Idle", "clip": {"length": 1}},
                                       {"name": "Hit", "clip": {"length": 1}}],
                            "anyState": [{"to": "Hit", "duration": 0, "conditions": [
                                {"parameter": "TakeDamage", "mode": "If"}]}]}]})",
            error);
        auto* animator = s->gameObject()->AddComponent<platform::Animator>();
        animator->runtimeAnimatorController(controller);
        s->_animator = platform::Ref(animator);
        return animator;
    }
    // A splat template with its two named particle children.
    static GameObject* SplatTemplate() {
        auto* splat = GameObject::Create("Splat");
        for (const char* name : {"Particle System", "Puddle"}) {
            auto* child = GameObject::Create(name);
            child->transform()->SetParent(splat->transform());
            child->AddComponent<platform::ParticleSystem>();
        }
        return splat;
    }
    AISpawner* spawner_ = nullptr;
};

TEST_F(SoldierBodyTest, DropInTimesWithAndWithoutTheSpawnAnimation) {
    struct Case {
        bool animated;
        float rise, total;
    } cases[] = {{true, 0.5f, 0.75f}, {false, 0.0625f, 0.3125f}};
    for (const Case& c : cases) {
        BattleAI* s = Soldier();
        s->_isPartOfPVPFightGroup = true;  // no following afterwards
        s->SpawnAI(nullptr, {0, 0, 0}, 0, nullptr, c.animated);
        // Sampled inside the wait's condition, so the highest point is caught on whichever frame
        // it falls, the height before the first frame included.
        float peak = 0.0f;
        const float rise = SecondsUntil([&] {
            peak = std::max(peak, s->transform()->position().y);
            return s->_hasFinishedSpawnInTransition;
        });
        // The second wait starts on the frame where the first one ended, so the two add up to the
        // full time. Each may be off by a frame, hence the two frames of tolerance below.
        const float total = SecondsUntil([&] { return s->_spawned; }) + rise;
        EXPECT_NEAR(rise, c.rise, FRAME) << c.animated;
        EXPECT_NEAR(total, c.total, 2 * FRAME) << c.animated;
        EXPECT_NEAR(peak, 2.382f, 0.01f) << c.animated;
        EXPECT_FLOAT_EQ(s->transform()->position().y, 0.0f) << c.animated;
    }
}

// In battle the launch and the sink take 0.618 + 0.524, about 1.14 s. Outside it they take 1 +
// 0.393, about 1.39 s.
TEST_F(SoldierBodyTest, DeathTakesLaunchAndSinkInAndOutOfBattle) {
    struct Case {
        bool battle;
        float seconds;
    } cases[] = {{true, 1.0f / 1.618f + 1.0f / 1.91f}, {false, 1.0f + 0.75f / 1.91f}};
    for (const Case& c : cases) {
        // The flag is a static that outlives the soldier, so each case sets it before its soldier
        // is spawned.
        AISpawner::PVP_ATTACK() = c.battle;
        BattleAI* s = Soldier();
        s->SpawnAI(nullptr, {0, 0, 0}, 0, nullptr, false);
        // Ends the drop-in at once, so that it does not overlap the death being timed.
        s->_spawnAnimTime = 0.0f;
        platform::Ref<BattleAI> alive(s);
        // A foot soldier has 2 health, so this is just enough to kill.
        s->TakeDamage(2);
        EXPECT_FALSE(s->IsAlive());
        EXPECT_NEAR(SecondsUntil([&] { return !alive; }), c.seconds, 2 * FRAME) << c.battle;
    }
}

TEST_F(SoldierBodyTest, ASecondDeathDuringTheSinkChangesNothing) {
    BattleAI* s = Soldier();
    s->SpawnAI(nullptr, {0, 0, 0}, 0, nullptr, false);
    s->DeathAnimStart(1.0f);
    // Waits for the launch to finish. The sink timer rises above 0 only then, and the second death
    // has to arrive during that phase.
    SecondsUntil([&] { return s->_deathAnimTime > 0.0f; });
    Frames(3);
    const float sink = s->_deathAnimTime;
    const Vector3 at = s->transform()->position();
    s->DeathAnimStart(1.0f);
    // Still 0, so the launch was not started again. No frame runs between the second call and
    // these checks, which lets timer and position be compared directly.
    EXPECT_FLOAT_EQ(s->_startDeathAnimTime, 0.0f);
    EXPECT_FLOAT_EQ(s->_deathAnimTime, sink);
    EXPECT_EQ(s->transform()->position(), at);
}

// One point of damage leaves an animal with 2 of its 3 health and a foot soldier with 1 of 2, one
// case on each side of the limit.
TEST_F(SoldierBodyTest, TheHitTriggerFiresOnlyWithTwoOrMoreHealthLeft) {
    struct Case {
        E type;
        bool fired;
    } cases[] = {{E::ANIMAL, true}, {E::FOOT_SOLDIER, false}};
    for (const Case& c : cases) {
        BattleAI* s = Soldier(c.type);
        platform::Animator* animator = AddAnimator(s);
        s->SpawnAI(nullptr, {}, 0, nullptr, false);
        s->TakeDamage(1);
        Frames(2);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).IsName("Hit"), c.fired)
            << static_cast<int>(c.type);
        EXPECT_GT(s->_hitTime, 0.0f);  // the flash runs either way
    }
}

TEST_F(SoldierBodyTest, LookAtDirMatchesOnlyADirectionOfUnitLength) {
    BattleAI* s = Soldier();
    bool matched = false;
    for (int i = 0; i < 200 && !matched; ++i) {
        // Each call turns the soldier a step further, so it is repeated once a frame. For a
        // direction of length 0.8 it never reports a match in 200 frames; code that waits for true
        // has to pass a normalised direction.
        matched = s->LookAtDir({0.8f, 0, 0});
        Frames(1);
    }
    EXPECT_FALSE(matched);
    int frames = 0;
    while (!s->LookAtDir({0, 0, -1}) && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 200);
    EXPECT_NEAR(s->transform()->forward().z, -1.0f, 1e-4f);
}

TEST_F(SoldierBodyTest, OutfitsFollowTheTeamType) {
    BattleAI* s = Soldier();
    // The order matters: the three outfits sit at index 2 plus the team number. The last two
    // objects are not handed to the soldier, which leaves it without an animal model.
    GameObject* parts[7];
    const char* names[] = {"Human", "Horse", "Blue", "Red", "Yellow", "Animal", "Anim"};
    for (int i = 0; i < 7; ++i) parts[i] = GameObject::Create(names[i]);
    s->_humanObj = platform::Ref(parts[0]);
    s->_calvaryRiderObj = platform::Ref(parts[1]);
    s->_calvaryBlueOutfitObj = platform::Ref(parts[2]);
    s->_calvaryRedOutfitObj = platform::Ref(parts[3]);
    s->_calvaryYellowOutfitObj = platform::Ref(parts[4]);
    for (int team = 0; team < 3; ++team) {
        s->SetInfantryType(E::HORSEBACK, static_cast<GlobalDefines::ETeamType>(team));
        EXPECT_FALSE(parts[0]->activeSelf());
        EXPECT_TRUE(parts[1]->activeSelf());
        // Exactly one outfit is on for each team. As the same soldier is dressed three times, this
        // also shows that the outfit of the team before is switched off.
        for (int o = 0; o < 3; ++o) EXPECT_EQ(parts[2 + o]->activeSelf(), o == team) << team;
    }
    // An animal without its model shows nothing.
    s->SetInfantryType(E::ANIMAL, GlobalDefines::ETeamType::ENEMY_1);
    // The rider was showing after the loop, so the change to an animal has hidden it.
    EXPECT_FALSE(parts[0]->activeSelf() || parts[1]->activeSelf());
}

TEST_F(SoldierBodyTest, ThePlayersSoldiersSplatCyanAndTeamsInTheirColour) {
    auto* prefab = GameObject::Create("SoldierTemplate");
    // Both sides are spawned from this one template, so a difference in colour comes from how the
    // soldier was spawned.
    prefab->AddComponent<BattleAI>()->takeDamageSplatFXTemplate = platform::Ref(SplatTemplate());
    spawner_->_footSoldierAITemplate = platform::Ref(prefab);
    AISpawner::SpawnPVPMan(E::FOOT_SOLDIER, {}, nullptr, false);
    BattleAI* mine = spawner_->_aiSpawned.back().get();
    auto* team = static_cast<PVP::FakePlayerData*>(
        platform::World::Current().AdoptAsset(std::make_unique<PVP::FakePlayerData>()));
    // The alpha of 0.5 is there to be dropped: the soldier's colour is expected with the same red,
    // green and blue but an alpha of 1.
    team->playerColor = Color(0.85f, 0.2f, 0.2f, 0.5f);
    // One foot soldier makes a group of one, so front() below is the whole group.
    team->_FollowerGroupComposition = {{E::FOOT_SOLDIER, 1}};
    BattleAI* theirs = AISpawner::SpawnFollowerEnemyGroup(nullptr, team, nullptr, {}).front().get();
    struct Case {
        BattleAI* soldier;
        Color colour;
    } cases[] = {{mine, Color(0, 1, 1, 1)}, {theirs, Color(0.85f, 0.2f, 0.2f, 1)}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.soldier->_color, c.colour);
        // Creates the splat from the template, and the particle reference checked next is filled
        // by this call.
        c.soldier->MakeTeamColoredSplatFX({0, 3.5f, 0}, 1.0f);
        ASSERT_TRUE(c.soldier->_splatLiquidParticles);
        EXPECT_EQ(c.soldier->_splatLiquidParticles->_startColor, c.colour);
    }
}

}  // namespace
