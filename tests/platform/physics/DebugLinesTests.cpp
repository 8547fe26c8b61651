/*
 * Switches the debug lines on kind by kind over one scene that holds something of each, and counts
 * the lines by colour. The switches are shared state, so the test resets them between steps and
 * leaves them off at the end.
 */
#include <gtest/gtest.h>

#include "platform/nav/NavFixture.h"
#include "platform/physics/ParticleRope.h"
#include "platform/physics/PhysicsDebugLines.h"
#include "platform/physics/RopeSolver.h"

using namespace platform;

namespace {

std::size_t CountOf(const Color& color) {
    std::size_t n = 0;
    for (const DebugLine& l : PhysicsDebugLines::lines()) n += l.color == color ? 1 : 0;
    return n;
}

TEST_F(NavTest, DebugLinesComeForEachKindSwitchedOn) {
    AddSurface();
    MakeBox("Zone", Vector3(3, 0.5f, 3), Vector3::one(), true);
    MakeAgent("Walker", Vector3(-5, 0, 0))->SetDestination(Vector3(5, 0, 0));
    GameObject* solver = GameObject::Create("Solver");
    solver->AddComponent<RopeSolver>();
    GameObject* rope = GameObject::Create("Rope");
    rope->transform()->SetParent(solver->transform());
    rope->AddComponent<ParticleRope>();
    Frames(2);
    // Nothing is drawn until a switch is turned on, although the scene is complete.
    EXPECT_TRUE(PhysicsDebugLines::lines().empty());

    // A reference, so the assignments below change the shared switches and not a copy.
    auto& on = PhysicsDebugLines::switches();
    on.colliders = true;
    Frames(1);
    EXPECT_EQ(CountOf(PhysicsDebugLines::kCollider), 12u);  // the ground box's edges
    // The zone is a box too, with 12 edges of its own.
    EXPECT_EQ(CountOf(PhysicsDebugLines::kTrigger), 12u);
    EXPECT_EQ(CountOf(PhysicsDebugLines::kNavMesh), 0u);

    on = PhysicsDebugLines::Switches();
    on.navMesh = on.paths = on.ropes = true;
    Frames(1);
    EXPECT_EQ(CountOf(PhysicsDebugLines::kCollider), 0u);
    EXPECT_GT(CountOf(PhysicsDebugLines::kNavMesh), 4u);
    EXPECT_GE(CountOf(PhysicsDebugLines::kPath), 1u);
    // One line between neighbours: n particles give n - 1.
    EXPECT_EQ(CountOf(PhysicsDebugLines::kRope),
              static_cast<std::size_t>(rope->GetComponent<ParticleRope>()->particleCount() - 1));

    on = PhysicsDebugLines::Switches();
    Frames(1);
    EXPECT_TRUE(PhysicsDebugLines::lines().empty());
}

}  // namespace
