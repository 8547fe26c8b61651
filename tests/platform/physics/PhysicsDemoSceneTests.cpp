/*
 * Plays the "PhysicsDemo" scene for 800 frames, then checks what its actors did on the way and
 * where they stand at the end. Objects are looked up by name, so the names in the scene are part
 * of the test. What comes and goes during play (contacts, fragments, a closed gate, the rope's
 * stretch) is gathered by a collision handler and by the frame loop; lasting state is read after
 * the loop.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/demo/PhysicsDemoBehaviours.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/FractureFragment.h"
#include "platform/physics/ParticleRope.h"
#include "platform/physics/PhysicsDebugLines.h"
#include "platform/physics/RopeRenderer.h"
#include "platform/physics/RopeSolver.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// The shipped demonstration scene, run for 16 seconds of game time.
class PhysicsDemoSceneTest : public EngineTest {
protected:
    void SetUp() override {
        StaticResets::ResetAll();
        EngineOptions options;
        // At 0.02 s a frame, the 800 frames below make the 16 seconds.
        options.frameSeconds = 0.02f;
        options.contentDir = std::string(VEMLAK_SOURCE_ROOT) + "/content";
        StartEngine(options);
    }
};

TEST_F(PhysicsDemoSceneTest, AgentsWalkTheRopeWrapsThePillarAndTheCrateShatters) {
    ASSERT_TRUE(SceneManager::LoadScene("PhysicsDemo"));
    // Everything is drawn, from a camera, in the light.
    for (const char* name :
         {"Ground", "NorthWall", "SouthWall", "EastWall", "WestWall", "MiddleWallWest",
          "MiddleWallEast", "Gate", "Platform", "Post", "Pillar", "Cart", "Crate", "Ball",
          "Patroller", "Visitor", "Climber"}) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        // The renderer may sit on a child, so the whole object is searched and not just its root.
        EXPECT_NE(go->GetComponentInChildren<MeshRenderer>(), nullptr) << name;
    }
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_FALSE(world().FindObjectsOfType<Light>().empty());
    auto* solver = GameObject::Find("RopeSolver")->GetComponent<RopeSolver>();
    int pillarContacts = 0;
    // Counts contacts, not frames: one event with three particles close to the pillar adds three.
    // The counter is captured by reference, so it has to outlive the frames that raise the event.
    solver->OnCollision() += RopeSolver::CollisionEvent::Handler(
        [&](RopeSolver*, const std::vector<RopeContact>& contacts) {
            for (const RopeContact& c : contacts)
                if (c.collider() && c.collider()->gameObject()->name() == "Pillar" &&
                    c.distance < 0.25f)
                    ++pillarContacts;
        });
    GameObject* visitor = GameObject::Find("Visitor");
    GameObject* climber = GameObject::Find("Climber");
    GameObject* crate = GameObject::Find("Crate");
    auto* gate = GameObject::Find("Gate")->GetComponent<DemoGate>();
    // Starts far below the 6 asked for at the end, so that value can only come from the visitor.
    float visitorNorth = -100.0f;
    bool gateWasClosed = false;
    int fragmentsSeen = 0;
    ParticleRope* rope = GameObject::Find("Rope")->GetComponent<ParticleRope>();
    float worstStretch = 0.0f;
    for (int frame = 0; frame < 800; ++frame) {
        Frames(1);
        visitorNorth = std::max(visitorNorth, visitor->transform()->position().z);
        // The first eleven frames (0 to 10) don't count, so a gate that is closed only while the
        // scene starts up does not satisfy the check.
        if (!gate->isOpen() && frame > 10) gateWasClosed = true;
        // Keeps the peak, because the fragments are gone by the end. The explicit int gives
        // std::max one type for an int and a size_t.
        fragmentsSeen =
            std::max<int>(fragmentsSeen, world().FindObjectsOfType<FractureFragment>().size());
        // Also a peak: a single badly stretched frame is enough to fail.
        worstStretch = std::max(worstStretch, rope->MaxStretch());
    }
    EXPECT_TRUE(gateWasClosed);
    EXPECT_TRUE(gate->isOpen());
    // Through the gate to the north half.
    EXPECT_GT(visitorNorth, 6.0f);
    EXPECT_GE(GameObject::Find("Patroller")->GetComponent<DemoPatrol>()->visited(), 3);
    // Up the link onto the platform, carried across by game code.
    EXPECT_EQ(climber->GetComponent<DemoLinkCrosser>()->linksCrossed(), 1);
    EXPECT_NEAR(climber->transform()->position().y, 1.0f, 0.1f);
    EXPECT_LT((climber->transform()->position() - Vector3(10, 1, 11)).magnitude(), 0.5f);
    // The cart drags the rope round the pillar.
    EXPECT_GT(pillarContacts, 50);
    EXPECT_LT(worstStretch, 1.2f);
    EXPECT_FALSE(GameObject::Find("Rope")->GetComponent<RopeRenderer>()->points().empty());
    EXPECT_FALSE(GameObject::Find("Rope")->GetComponent<LineRenderer>()->positions().empty());
    EXPECT_TRUE(PhysicsDebugLines::switches().paths);
    // The ball broke the crate; its fragments have gone again.
    EXPECT_TRUE(crate->GetComponent<DemoShatterOnHit>()->shattered());
    EXPECT_FALSE(crate->GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(gate->GetComponentInChildren<MeshRenderer>(true)->enabled()) << "open";
    // An exact count: a second break while the first pieces were still there would push the peak
    // above 8.
    EXPECT_EQ(fragmentsSeen, 8);
    // Means removal, not absence, only together with the peak checked above.
    EXPECT_TRUE(world().FindObjectsOfType<FractureFragment>().empty());
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

}  // namespace
