/*
 * Runs agents frame by frame over a built surface and checks where they end up and what they
 * report on the way. The NavTest cases cover walking, stopping, warping, moving an agent by hand
 * and disabling it. LinkTest adds two platforms joined by a link and follows an agent through the
 * crossing, both automatic and completed by the test. Path results appear only after a frame has
 * run, so tests set a destination, step frames and then read the agent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/nav/NavFixture.h"
#include "platform/nav/NavMeshLink.h"

using namespace platform;

namespace {

TEST_F(NavTest, AgentReachesItsDestinationWithinStoppingDistance) {
    // The wall leaves only the strip from x = 6 to the ground's edge at 10 open, so the way from z
    // = -5 to 5 has to bend.
    Wall("Wall", -10, 6, 0);
    AddSurface();
    NavMeshAgent* agent = MakeAgent("Walker", Vector3(0, 0, -5));
    agent->stoppingDistance(1.0f);
    ASSERT_TRUE(agent->SetDestination(Vector3(0, 0, 5)));
    EXPECT_TRUE(agent->pathPending());
    // Infinity while the path is pending keeps a wait for a small remaining distance from ending
    // before the path exists.
    EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());
    Frames(1);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    // The straight line is 10 units, so more than 15 shows that the distance is measured along the
    // detour.
    EXPECT_GT(agent->remainingDistance(), 15.0f);

    // About 17 units at 3.5 a second: within 10 seconds.
    const int frames = FramesUntil([&] { return agent->remainingDistance() <= 1.0f; }, 500);
    ASSERT_GE(frames, 0);
    // 500 frames are 10 seconds, so 50 make a second. Walking straight through the wall to the
    // stopping distance would be 9 units, about 129 frames.
    EXPECT_GT(frames, 150);
    // Time to brake: the wait ends as soon as the distance reaches 1.0, when the agent may still
    // be moving.
    Frames(60);
    EXPECT_LE(agent->remainingDistance(), 1.0f);
    EXPECT_LT(agent->velocity().magnitude(), 0.05f);
    const Vector3 at = agent->transform()->position();
    EXPECT_LE((at - Vector3(0, 0, 5)).magnitude(), 1.1f);
    EXPECT_EQ(at, agent->nextPosition());
    // It turned to where it walked: from the wall's end at +x back towards the target.
    EXPECT_GT(agent->transform()->forward().z, 0.3f);
    EXPECT_LT(agent->transform()->forward().x, -0.3f);
}

TEST_F(NavTest, StopResumeWarpAndOffMeshDestinations) {
    AddSurface();
    NavMeshAgent* agent = MakeAgent("Walker", Vector3(-5, 0, 0));
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination(Vector3(5, 0, 0)));
    Frames(30);
    agent->isStopped(true);
    // Lets the agent come to rest before x is taken; the next 30 frames must then not move it.
    Frames(60);
    const float x = agent->transform()->position().x;
    Frames(30);
    EXPECT_NEAR(agent->transform()->position().x, x, 1e-3f);
    // Stopped on the way, it still has the rest of the way to go.
    EXPECT_NEAR(agent->remainingDistance(), 5.0f - x, 0.05f);
    agent->isStopped(false);
    ASSERT_GE(FramesUntil([&] { return agent->remainingDistance() < 0.1f; }, 400), 0);

    // A destination far off the surface is refused and the old one stays.
    EXPECT_FALSE(agent->SetDestination(Vector3(0, 30, 0)));
    EXPECT_NEAR((agent->destination() - Vector3(5, 0, 0)).magnitude(), 0.0f, 0.1f);

    EXPECT_FALSE(agent->Warp(Vector3(50, 0, 50)));
    // The target is 0.2 above the ground, and the agent lands on the surface at height 0.
    ASSERT_TRUE(agent->Warp(Vector3(-3, 0.2f, 4)));
    EXPECT_NEAR((agent->transform()->position() - Vector3(-3, 0, 4)).magnitude(), 0.0f, 0.05f);
    EXPECT_FALSE(agent->hasPath());
    // A warp drops the path, and without one the distance reads 0, not infinity. Code that takes a
    // small distance for arrival must check hasPath too.
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(NavTest, NextPositionStaysOnTheSurfaceAndUpdatePositionDecidesTheTransform) {
    Wall("Wall", -10, 10, 2);
    AddSurface();
    NavMeshAgent* agent = MakeAgent("Walker", Vector3(0, 0, 0));
    // Lifts the transform 1 above the surface point, which is why y reads 1 after the next frame.
    agent->baseOffset(1.0f);
    Frames(1);
    EXPECT_NEAR(agent->transform()->position().y, 1.0f, 0.05f);
    // Pushed into the wall, it stops at the wall less its radius.
    agent->nextPosition(Vector3(0, 0, 5));
    // The wall's near face is at 2 - 0.5 = 1.5; a radius of 0.5 less leaves 1.0. The move takes
    // effect at once, without a frame.
    EXPECT_NEAR(agent->nextPosition().z, 1.0f, 0.1f);
    EXPECT_NEAR(agent->transform()->position().z, 1.0f, 0.1f);

    // From here the agent moves alone: nextPosition goes to x = -2 while the transform stays at 0.
    agent->updatePosition(false);
    agent->nextPosition(Vector3(-2, 0, 0));
    EXPECT_NEAR(agent->nextPosition().x, -2.0f, 0.05f);
    EXPECT_NEAR(agent->transform()->position().x, 0.0f, 0.05f);
    // Switching it back on moves the transform to the agent at once, with no frame between.
    agent->updatePosition(true);
    EXPECT_NEAR(agent->transform()->position().x, -2.0f, 0.05f);

    // Moving the transform moves the agent, over the surface.
    agent->transform()->position(Vector3(3, 1, 0));
    // Unlike a write to nextPosition, a moved transform is checked only after a frame has run.
    Frames(1);
    EXPECT_NEAR(agent->nextPosition().x, 3.0f, 0.05f);
}

TEST_F(NavTest, DisabledAgentLeavesTheCrowdAndComesBack) {
    AddSurface();
    NavMeshAgent* agent = MakeAgent("Walker", Vector3(-5, 0, 0));
    ASSERT_TRUE(agent->SetDestination(Vector3(5, 0, 0)));
    Frames(20);
    agent->enabled(false);
    // Leaving and rejoining the surface both show at once, before any frame runs.
    EXPECT_FALSE(agent->isOnNavMesh());
    const Vector3 at = agent->transform()->position();
    Frames(20);
    EXPECT_EQ(agent->transform()->position(), at);
    agent->enabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    // It kept its destination.
    ASSERT_GE(FramesUntil([&] { return agent->remainingDistance() < 0.1f; }, 400), 0);
}

// Two platforms across a gap at x = 40, joined by a link from 39 to 41.
class LinkTest : public NavTest {
protected:
    // The boxes and the link are made before the surface. West spans x 30 to 40 and East 41 to 50,
    // both with their top at height 0.
    void SetUp() override {
        NavTest::SetUp();
        MakeBox("West", Vector3(35, -0.5f, 0), Vector3(10, 1, 6));
        MakeBox("East", Vector3(45.5f, -0.5f, 0), Vector3(9, 1, 6));
        GameObject* go = GameObject::Create("Link");
        go->transform()->position(Vector3(39.3f, 0, 0));
        link_ = go->AddComponent<NavMeshLink>();
        // The end is given relative to the object: 39.3 + 2.4 = 41.7 in the world. Both ends lie a
        // little inside the platforms' edges at 40 and 41, where an agent can still stand.
        link_->endPoint(Vector3(2.4f, 0, 0));
        AddSurface();
    }
    NavMeshLink* link_ = nullptr;
};

TEST_F(LinkTest, PathsTakeTheLinkAndAgentsCrossOnTheirOwn) {
    NavMeshPath path;
    ASSERT_TRUE(
        NavMesh::CalculatePath(Vector3(33, 0, 0), Vector3(47, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    NavMeshAgent* agent = MakeAgent("Jumper", Vector3(33, 0, 0));
    ASSERT_TRUE(agent->SetDestination(Vector3(47, 0, 0)));
    // Collected over the frames, because the crossing is over by the time the agent arrives.
    bool sawLink = false;
    const int frames = FramesUntil(
        [&] {
            sawLink |= agent->isOnOffMeshLink();
            return agent->remainingDistance() < 0.1f && !agent->pathPending();
        },
        600);
    ASSERT_GE(frames, 0);
    EXPECT_TRUE(sawLink);
    EXPECT_NEAR(agent->transform()->position().x, 47.0f, 0.15f);
}

TEST_F(LinkTest, AgentWaitsOnTheLinkUntilGameCodeCompletesIt) {
    NavMeshAgent* agent = MakeAgent("Climber", Vector3(33, 0, 0));
    // The agent now stops at the link's start and stays there until CompleteOffMeshLink is called.
    agent->autoTraverseOffMeshLink(false);
    ASSERT_TRUE(agent->SetDestination(Vector3(47, 0, 0)));
    ASSERT_GE(FramesUntil([&] { return agent->isOnOffMeshLink(); }, 300), 0);
    const OffMeshLinkData data = agent->currentOffMeshLinkData();
    ASSERT_TRUE(data.valid);
    EXPECT_EQ(data.offMeshLink(), link_);
    EXPECT_NEAR((data.startPos - Vector3(39.3f, 0, 0)).magnitude(), 0.0f, 0.2f);
    EXPECT_NEAR((data.endPos - Vector3(41.7f, 0, 0)).magnitude(), 0.0f, 0.2f);

    // Held: the crowd leaves it where it stands, however long.
    const Vector3 held = agent->transform()->position();
    Frames(120);
    EXPECT_TRUE(agent->isOnOffMeshLink());
    EXPECT_LT((agent->transform()->position() - held).magnitude(), 1e-4f);
    // Still on the west platform, whose edge is at x = 40.
    EXPECT_LT(held.x, 40.0f);

    // Game code moves it across itself, then completes the link.
    agent->updatePosition(false);
    for (int i = 1; i <= 10; ++i) {
        // Steps of a tenth; at i = 10 the factor is 1 and the agent stands on the link's end.
        const Vector3 p = Vector3::Lerp(held, data.endPos, i / 10.0f);
        agent->nextPosition(p);
        agent->transform()->position(p);
        Frames(1);
        // Holds on the last step too: reaching the end does not complete the link by itself.
        EXPECT_TRUE(agent->isOnOffMeshLink());
    }
    agent->updatePosition(true);
    agent->CompleteOffMeshLink();
    EXPECT_FALSE(agent->isOnOffMeshLink());
    ASSERT_GE(FramesUntil([&] { return agent->remainingDistance() < 0.1f; }, 300), 0);
    EXPECT_NEAR(agent->transform()->position().x, 47.0f, 0.15f);
}

TEST_F(LinkTest, AgentDestroyedOnTheLinkFreesItsPlace) {
    NavMeshAgent* agent = MakeAgent("Climber", Vector3(33, 0, 0));
    agent->autoTraverseOffMeshLink(false);
    ASSERT_TRUE(agent->SetDestination(Vector3(47, 0, 0)));
    ASSERT_GE(FramesUntil([&] { return agent->isOnOffMeshLink(); }, 300), 0);
    Object::Destroy(agent->gameObject());
    Frames(1);
    // A new agent never inherits the old one's crossing.
    NavMeshAgent* next = MakeAgent("Next", Vector3(33, 0, 2));
    // The target lies away from the link, so arriving shows that the new agent walks freely and is
    // not held as on a crossing.
    ASSERT_TRUE(next->SetDestination(Vector3(31, 0, 2)));
    ASSERT_GE(FramesUntil([&] { return next->remainingDistance() < 0.1f; }, 300), 0);
    EXPECT_NEAR(next->transform()->position().x, 31.0f, 0.15f);
}

}  // namespace
