// The soldier's mover on a small navigation fixture: destinations, the two flags, pending
// paths, the level crossing of off-mesh links and its pause.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "capture/MovementAI.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/LogCapture.h"
#include "platform/nav/NavFixture.h"
#include "platform/nav/NavMeshLink.h"

namespace {

using platform::Vector3;

// Gives the mover two kinds of ground: the base fixture's ground around the origin, and two
// platforms with a gap between them. The west box spans x 30 to 40 and the east box x 41 to 50,
// both with their top at y 0, and the link bridges the gap from x 39.3 to 41.7. Tests call the
// mover, step the world by frames and read its fields directly.
class MovementTest : public NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        MakeBox("West", Vector3(35, -0.5f, 0), Vector3(10, 1, 6));
        MakeBox("East", Vector3(45.5f, -0.5f, 0), Vector3(9, 1, 6));
        auto* go = platform::GameObject::Create("Link");
        go->transform()->position(Vector3(39.3f, 0, 0));
        go->AddComponent<platform::NavMeshLink>()->endPoint(Vector3(2.4f, 0, 0));
        AddSurface();
    }
    // Wires the agent and the animator into the mover by hand, then runs one frame before handing
    // it out. The controller needs no more than one state, because the tests look only at the
    // MoveSpeed parameter.
    MovementAI* MakeMover(const Vector3& at) {
        platform::NavMeshAgent* agent = MakeAgent("Soldier", at);
        auto* mover = agent->gameObject()->AddComponent<MovementAI>();
        mover->_navAgent = platform::Ref(agent);
        std::string error;
        auto* controller = platform::AnimatorController::Parse(
            "Soldier",
            R"({"parameters": [{"name": "MoveSpeed", "type": "Float"}],
                "layers": [{"states": [{"name": "Idle", "clip": {"length": 1}}]}]})",
            error);
        auto* animator = agent->gameObject()->AddComponent<platform::Animator>();
        animator->runtimeAnimatorController(controller);
        mover->_animator = platform::Ref(animator);
        Frames(1);
        return mover;
    }
    static float MoveSpeed(MovementAI* m) { return m->_animator->GetFloat("MoveSpeed"); }
    platform::LogCapture log_;
};

TEST_F(MovementTest, DestinationsAreSampledWithinFourUnitsAndOthersRefused) {
    MovementAI* mover = MakeMover({0, 0, 0});
    struct Case {
        const char* what;
        Vector3 asked;
        bool accepted;
        bool logged;
    } cases[] = {
        {"3.9 above the ground", {3, 3.9f, 3}, true, false},
        {"4.5 above the ground", {-3, 4.5f, 3}, false, true},
        {"not a number", {std::nanf(""), 0, 0}, false, false},
    };
    for (const Case& c : cases) {
        // Stopped afresh for each case; otherwise the un-stop from the case before would let the
        // IsStopped check below pass by itself.
        mover->_navAgent->isStopped(true);
        // The log keeps growing across the cases, so each one is measured against the count taken
        // just before its call.
        const std::size_t errors = log_.Count("no path sampled position valid at ");
        EXPECT_EQ(mover->SetDestination(c.asked), c.accepted) << c.what;
        EXPECT_EQ(log_.Count("no path sampled position valid at ") - errors, c.logged ? 1u : 0u)
            << c.what;
        // Refused or not, the agent was un-stopped before the checks.
        EXPECT_FALSE(mover->IsStopped()) << c.what;
        if (c.accepted) {
            // The point asked for hangs at y 3.9, but the agent receives the sampled point on the
            // ground below it.
            EXPECT_NEAR((mover->_navAgent->destination() - Vector3(3, 0, 3)).magnitude(), 0, 0.3f);
        }
    }
    EXPECT_TRUE(log_.Contains(
        "MovementAI: Nav Mesh destination no path sampled position valid at (-3.00, 4.50, 3.00)"));
    // The old destination stays after a refusal.
    EXPECT_NEAR(mover->_navAgent->destination().x, 3.0f, 0.3f);
}

TEST_F(MovementTest, ANewPathIsPendingUntilTheNextCrowdUpdateAndNearIsNotReached) {
    MovementAI* mover = MakeMover({0, 0, 0});
    mover->_navAgent->stoppingDistance(2.5f);
    // The target is about 1.41 units away, well within 3, so only the pending path accounts for
    // the false that follows.
    ASSERT_TRUE(mover->SetDestination({1, 0, 1}));
    // Within 3 units, but the path is still being computed.
    EXPECT_TRUE(mover->_navAgent->pathPending());
    EXPECT_FALSE(mover->IsNearDestination());
    Frames(1);
    EXPECT_FALSE(mover->_navAgent->pathPending());
    // The mover polls before the crowd runs, so it sees the path a frame later.
    Frames(1);
    EXPECT_TRUE(mover->IsNearDestination());

    // Stopped 2.5 units short: near (straight line) but not reached (path distance).
    ASSERT_TRUE(mover->SetDestination({6, 0, 0}));
    Frames(120);
    EXPECT_TRUE(mover->IsNearDestination());
    EXPECT_FALSE(mover->HasReachedDestination());
    // About 2.5 units of path are left, more than 1.18 agent radii, while the near test already
    // passes at that distance.
    EXPECT_GT(mover->_navAgent->remainingDistance(), mover->_navAgent->radius() * 1.18f);
    EXPECT_NEAR(mover->_navAgent->remainingDistance(),
                Vector3::Distance(mover->transform()->position(), {6, 0, 0}), 0.3f);
}

TEST_F(MovementTest, LinksAreCrossedLevelInDistanceOverSpeedSeconds) {
    struct Case {
        const char* what;
        float speed;
        bool interrupt;
    } cases[] = {{"speed 3.5", 3.5f, false},
                 {"speed 0 ends at once", 0.0f, false},
                 {"paused and re-aimed", 3.5f, true}};
    for (const Case& c : cases) {
        MovementAI* mover = MakeMover({33, 0.25f, 0});
        platform::NavMeshAgent* agent = mover->_navAgent.get();
        ASSERT_TRUE(mover->SetDestination({47, 0, 0}));
        ASSERT_GE(FramesUntil([&] { return agent->isOnOffMeshLink(); }, 400), 0) << c.what;
        const float height = mover->transform()->position().y;
        const Vector3 start = mover->transform()->position();
        // Set only once the agent stands on the link, so the walk up to it runs at the agent's own
        // speed and the case's speed governs the crossing alone.
        agent->speed(c.speed);
        Frames(1);  // the crossing starts
        // At speed 0 the crossing is over within its first frame. The case leaves the loop body
        // early because the expected time below divides by the speed.
        if (c.speed == 0.0f) {
            EXPECT_FALSE(mover->_isMovingAcrossNavMeshLink) << c.what;
            Frames(30);  // the crowd settles it past the link
            EXPECT_GT(mover->transform()->position().x, 41.0f) << c.what;
            continue;
        }
        ASSERT_TRUE(mover->_isMovingAcrossNavMeshLink) << c.what;
        Frames(1);
        EXPECT_EQ(MoveSpeed(mover), 1.0f) << c.what;
        // Counts the one frame run since the crossing was seen to start. Only frames in which the
        // soldier moves are added from here on.
        int frames = 1;
        if (c.interrupt) {
            Frames(2);
            mover->Stop();
            const Vector3 held = mover->transform()->position();
            // These ten frames stay out of the count. If the crossing went on during the pause,
            // the measured time would come out 0.2 s short, four times the tolerance.
            Frames(10);
            EXPECT_EQ(mover->transform()->position(), held);
            EXPECT_EQ(MoveSpeed(mover), 0.0f);
            // Refused while crossing, but the pause ends.
            EXPECT_FALSE(mover->SetDestination({33, 0, 0}));
            frames += 2;
        }
        // The condition also checks the height, so the level crossing is tested on every frame
        // polled and not just at its end.
        frames += FramesUntil(
            [&] {
                EXPECT_NEAR(mover->transform()->position().y, height, 1e-4f) << c.what;
                return !mover->_isMovingAcrossNavMeshLink;
            },
            200);
        const float seconds = frames * 0.02f;
        // The distance is taken at the starting height, from where the agent really stood. From x
        // 39.3 it would be 2.4 units, and 2.4 / 3.5 is about 0.69 s or 34 frames.
        const float expected = (Vector3(41.7f, start.y, 0) - start).magnitude() / c.speed;
        EXPECT_NEAR(seconds, expected, 0.05f) << c.what;
        EXPECT_FALSE(agent->isOnOffMeshLink()) << c.what;
        // The next case needs the link and the start to itself; the frame afterwards lets the
        // destruction take effect.
        platform::Object::Destroy(mover->gameObject());
        Frames(1);
    }
}

}  // namespace
