// The player's soldiers in their slots: ring geometry by group size, the swing towards the
// space behind the player, the tent as target while the rope is on, the slot test against
// the player's speed, the tracking loop's re-aim threshold and the jitter.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "capture/AISpawner.h"
#include "capture/BattleAI.h"
#include "capture/Rope.h"
#include "capture/Tent.h"
#include "game/Player.h"
#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavFixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;

class SoldierSlotTest : public NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        AddSurface();
        spawner_ = GameObject::Create("Spawner")->AddComponent<AISpawner>();
        auto* go = GameObject::Create("Player");
        go->tag("Player");
        player_ = go->AddComponent<Player>();
    }
    // One more of the player's soldiers, following the player; with an agent on request.
    BattleAI* Soldier(int id, bool agent = false, const Vector3& at = {}) {
        GameObject* go =
            agent ? MakeAgent("Soldier", at)->gameObject() : GameObject::Create("Soldier");
        go->transform()->position(at);
        auto* soldier = go->AddComponent<BattleAI>();
        soldier->_spawnAnimTime = 0.0f;  // no drop-in
        if (agent)
            soldier->_navMeshAgent = platform::Ref(go->GetComponent<platform::NavMeshAgent>());
        soldier->_id = id;
        soldier->_humanPlayer = platform::Ref(player_);
        soldier->_groupTargetTransform = platform::Ref(player_->transform());
        spawner_->_aiSpawned.push_back(platform::Ref(soldier));
        return soldier;
    }
    void GrowGroupTo(int n) {
        while (AISpawner::GetGroupSize() < n) Soldier(AISpawner::GetGroupSize());
    }
    // The compass angle of the soldier's last slot around the point, in [0, 360).
    static float SlotAngle(const BattleAI* s, const Vector3& around) {
        const Vector3 d = s->_lastPosInGroup - around;
        return platform::Mathf::Repeat(std::atan2(d.x, d.z) * platform::Mathf::Rad2Deg, 360.0f);
    }
    static float Flat(const Vector3& a, const Vector3& b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    }
    // Brings the player's smoothed velocity, which the slot test reads, to exactly (speed,
    // 0, 0) through his agent. Fed far past the speed, the spring runs fast; fed the speed
    // once half-way there, it overshoots, and the smoothing snaps onto the speed exactly.
    void SettlePlayerVelocity(platform::NavMeshAgent* agent, float speed) {
        const float from = player_->GetVelocity().x;
        float fed = from + 10.0f * (speed - from);
        for (int i = 0; i < 300; ++i) {
            if (player_->GetVelocity().x > (from + speed) * 0.5f) fed = speed;
            agent->velocity({fed, 0, 0});
            Frames(1);
        }
        ASSERT_EQ(player_->GetVelocity().magnitude(), speed);
    }
    static float Jitter(BattleAI* s) {
        return (s->PositionNearTargetInTheGroup() - s->_lastPosInGroup).x;
    }
    // A generator state from which the first and the third slot point drawn carry the same
    // jitter. A tracking check draws one slot point, and a re-aim two more, the second of
    // which it remembers; started from this state, a check's slot point differs from the
    // remembered one by the slot's own move.
    static platform::Random::State SameJitterState(BattleAI* s) {
        for (int seed = 1; seed < 100000; ++seed) {
            platform::Random::InitState(seed);
            const platform::Random::State state = platform::Random::state();
            const float first = Jitter(s);
            Jitter(s);
            if (std::fabs(Jitter(s) - first) < 1e-3f) return state;
        }
        ADD_FAILURE() << "no state found";
        return platform::Random::state();
    }
    AISpawner* spawner_ = nullptr;
    Player* player_ = nullptr;
};

TEST_F(SoldierSlotTest, RingsAndRadiiByGroupSizeAtDistanceScaleOne) {
    struct Case {
        int n;
        float angle;
        int slotsPerRing;
        int rings[10];  // of ids 0-9; ids count past the side size, rings stop at it
    } cases[] = {{1, 180, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                 {4, 45, 8, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                 {8, 22.5f, 16, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                 {9, 137.5f, 2, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}},
                 {10, 137.5f, 2, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}}};
    GameObject* post = GameObject::Create("Post");
    for (const Case& c : cases) {
        GrowGroupTo(c.n);
        BattleAI* s = spawner_->_aiSpawned.front().get();
        EXPECT_FLOAT_EQ(s->AngleDegFromGroupSize(), c.angle) << c.n;
        const float spread = 0.125f + std::sqrt(static_cast<float>(c.n)) * 0.0125f;
        for (int id = 0; id < 10; ++id) {
            // A ring takes the slots a circle has room for at that angle.
            EXPECT_EQ(c.rings[id], std::min(id, c.n) / c.slotsPerRing) << c.n << " id " << id;
            s->_id = id;
            // With a spread of 1 the radius reads the ring off the player's base 2.55.
            EXPECT_FLOAT_EQ(s->RadiusNearTargetInGroup(1.0f, c.angle, 2.55f), 2.55f + c.rings[id])
                << c.n << " id " << id;
            // Round anything but the player or the rival leader the base is 2.5.
            s->_groupTargetTransform = platform::Ref(post->transform());
            EXPECT_FLOAT_EQ(s->RadiusNearTargetInGroup(1.0f, c.angle, 2.55f), 2.5f + c.rings[id])
                << c.n << " id " << id;
            s->_groupTargetTransform = platform::Ref(player_->transform());
            s->PositionNearTargetInTheGroup();
            EXPECT_NEAR(Flat(s->_lastPosInGroup, player_->transform()->position()),
                        2.55f + static_cast<float>(c.rings[id]) * spread, 1e-4f)
                << c.n << " id " << id;
        }
    }
}

TEST_F(SoldierSlotTest, SlotsSwingTowardsBehindThePlayerUnlessExactlyOpposite) {
    struct Case {
        int n, id;
        float yaw, slot;
    } cases[] = {
        {1, 0, 0, 45},    // in front: 45 degrees round towards behind
        {1, 1, 0, 180},   // exactly behind already: 180 degrees off the heading, not swung
        {1, 1, 1, 181},   // 179 degrees off: swung the last degree to behind
        {4, 2, 0, 135},   // at the side
        {1, 0, 90, 315},  // the other way round
        {4, 1, 270, 90},  // 135 degrees off the heading: swung the last 45 to behind
    };
    for (const Case& c : cases) {
        while (AISpawner::GetGroupSize() > c.n) {
            spawner_->_aiSpawned.back()->_isDead = true;
            AISpawner::GetGroupSize();
        }
        GrowGroupTo(c.n);
        BattleAI* s = spawner_->_aiSpawned.front().get();
        s->_id = c.id;
        player_->transform()->rotation(platform::Quaternion::Euler(0, c.yaw, 0));
        s->PositionNearTargetInTheGroup();
        EXPECT_NEAR(platform::Mathf::DeltaAngle(c.slot, SlotAngle(s, Vector3::zero())), 0.0f, 0.01f)
            << c.n << " id " << c.id << " yaw " << c.yaw;
    }
}

TEST_F(SoldierSlotTest, WhileTheRopeIsOnTheSoldiersRingTheClosestTentFromTwoAndAHalf) {
    auto* near = GameObject::Create("Near")->AddComponent<Tent>();
    near->transform()->position({6, 0, 0});
    GameObject::Create("Far")->AddComponent<Tent>()->transform()->position({-9, 0, 0});
    player_->_visual = platform::Ref(player_->transform());
    auto* rope = GameObject::Create("Rope")->AddComponent<Rope>();
    rope->BackEnd = platform::Ref(GameObject::Create("RopeEnd"));
    player_->AttachRope(rope);
    ASSERT_TRUE(player_->_pIsRopeAttached());

    GrowGroupTo(10);
    BattleAI* s = spawner_->_aiSpawned.back().get();
    s->transform()->position({4, 0, 0});
    s->_spawned = true;
    s->ForceMoveToPlayer();
    EXPECT_EQ(s->_activeTent.get(), near);
    EXPECT_EQ(s->_groupTargetTransform.get(), near->transform());
    // Ring 4 for soldier 9 of 10, and no swing: the player is not the target.
    s->PositionNearTargetInTheGroup();
    const float spread = 0.125f + std::sqrt(10.0f) * 0.0125f;
    EXPECT_NEAR(Flat(s->_lastPosInGroup, {6, 0, 0}), 2.5f + 4.0f * spread, 1e-4f);
    EXPECT_NEAR(SlotAngle(s, {6, 0, 0}), 137.5f * 9.0f - 1080.0f, 0.01f);
    // Outside a battle a tent never counts as reached, and the heading flag is left alone.
    s->_alignRotationWithPlayer = true;
    s->transform()->position(s->_lastPosInGroup);
    EXPECT_FALSE(s->IsNearTarget(false));
    EXPECT_TRUE(s->_alignRotationWithPlayer);
}

TEST_F(SoldierSlotTest, NeverNearAtWalkingSpeedAndWithPredictionNeverUpToFiftyFour) {
    platform::NavMeshAgent* agent = MakeAgent("PlayerAgent", {0, 0, 0});
    platform::Object::Destroy(player_->gameObject());
    Frames(1);
    player_ = agent->gameObject()->AddComponent<Player>();
    agent->gameObject()->tag("Player");
    agent->enabled(true);
    agent->acceleration(1e6f);  // the crowd drops the fed velocity before it moves anyone
    struct Case {
        float speed;
        bool near, predictedNear;  // for groups of up to 54
    } cases[] = {{0.5f, false, false}, {1.0f, false, false}, {1.0005f, true, false}};
    for (const Case& c : cases) {
        for (auto& s : spawner_->_aiSpawned) platform::Object::Destroy(s->gameObject());
        spawner_->_aiSpawned.clear();
        SettlePlayerVelocity(agent, c.speed);
        // Soldier 0, on the innermost ring, standing on the player: the best placed.
        BattleAI* s = Soldier(0);
        s->_groupTargetTransform = platform::Ref(player_->transform());
        for (int n = 1; n <= 54; ++n) {
            GrowGroupTo(n);
            s->transform()->position(player_->transform()->position());
            EXPECT_EQ(s->IsNearTarget(false), c.near) << c.speed << " n " << n;
            EXPECT_EQ(s->_alignRotationWithPlayer, c.near) << c.speed << " n " << n;
            EXPECT_EQ(s->IsNearTarget(true), c.predictedNear) << c.speed << " n " << n;
        }
        // From 55 soldiers on the agent radius outgrows the prediction's margin.
        GrowGroupTo(55);
        EXPECT_EQ(s->IsNearTarget(true), c.speed > 1.0f) << c.speed;
    }
}

TEST_F(SoldierSlotTest, TrackingReAimsOnlyWhenTheSlotHasMovedByMoreThanAboutAThird) {
    BattleAI* s = Soldier(0, true, {3, 0, -3});
    s->_spawned = true;
    s->IsNearTarget(true);  // sets the agent radius the jitter scales with
    const platform::Random::State same = SameJitterState(s);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            platform::Random::state(same);
            Frames(1);
        }
    };
    platform::Random::state(same);
    s->ForceMoveToPlayer();
    frames(1);
    platform::NavMeshAgent* agent = s->_navMeshAgent.get();
    const Vector3 aimed = agent->destination();
    EXPECT_LE(Flat(aimed, s->_lastPosInGroup), std::sqrt(2.0f) * s->GetRadius() + 1e-3f);
    struct Step {
        float playerX;
        bool reAimed;
    } steps[] = {{0.0f, false}, {0.31f, false}, {0.33f, true}};
    for (const Step& step : steps) {
        player_->transform()->position({step.playerX, 0, 0});
        frames(12);  // two checks at 0.1 s
        const Vector3 now = agent->destination();
        if (step.reAimed) {
            // Each check starts from the same state, so the new aim carries the old jitter.
            EXPECT_NEAR(now.x - aimed.x, step.playerX, 1e-3f);
            EXPECT_NEAR(now.z, aimed.z, 1e-3f);
        } else {
            EXPECT_EQ(now.x, aimed.x) << step.playerX;
            EXPECT_EQ(now.z, aimed.z) << step.playerX;
        }
    }
}

TEST_F(SoldierSlotTest, JitterRunsAlongXEqualsZWithinOneAgentRadius) {
    BattleAI* s = Soldier(0, true, {3, 0, -3});
    GrowGroupTo(4);
    s->IsNearTarget(false);
    EXPECT_NEAR(s->GetRadius(), 0.572f, 1e-3f);  // r = (4^(1/4) + 0.438) / 2, times 0.618
    platform::Random::InitState(7);
    const float radius = s->GetRadius();
    float least = 0.0f, most = 0.0f;
    for (int i = 0; i < 200; ++i) {
        const Vector3 p = s->PositionNearTargetInTheGroup();
        const Vector3 off = p - s->_lastPosInGroup;
        EXPECT_FLOAT_EQ(off.x, off.z);
        EXPECT_EQ(off.y, 0.0f);
        EXPECT_LE(std::fabs(off.x), radius * 1.0001f);
        least = std::min(least, off.x);
        most = std::max(most, off.x);
    }
    EXPECT_LT(least, -0.5f * radius);
    EXPECT_GT(most, 0.5f * radius);
    // In a battle the slot test narrows every soldier to 0.375.
    AISpawner::PVP_ATTACK() = true;
    s->IsNearTarget(false);
    EXPECT_FLOAT_EQ(s->GetRadius(), 0.375f);
}

}  // namespace
