/*
 * Checks how bodies move and how they keep in step with transforms and colliders. Each test sets
 * up objects with the fixture's builders, runs whole steps of 0.02 s through Frames and compares
 * the outcome with motion worked out by hand. Tolerances leave room for the error of stepping,
 * while values that must not change at all are compared exactly or nearly so.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsFixture.h"

using namespace platform;

namespace {

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedVelocity;  // after one step, for (2, 0, 0) on a 2 kg body
};

void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << c.name;
}

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, OneStepOfPush) {
    GameObject* go = MakeSphere("Ball", Vector3::zero(), 0.5f);
    // Gravity is off, so the push is the only thing that changes the velocity.
    Rigidbody* rb = AddBody(go, false, false);
    rb->mass(2.0f);
    rb->AddForce(Vector3(2, 0, 0), GetParam().mode);
    Frames(1);
    EXPECT_NEAR(rb->velocity().x, GetParam().expectedVelocity, 1e-4f);
    // A continuous force lasts one step only.
    Frames(1);
    EXPECT_NEAR(rb->velocity().x, GetParam().expectedVelocity, 1e-4f);
}

// For a push of 2 on 2 kg: a force gives 2 / 2 * 0.02 = 0.02, an acceleration ignores mass and
// gives 2 * 0.02 = 0.04, an impulse ignores time and gives 2 / 2 = 1, and a velocity change is
// taken as it is.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"force", ForceMode::Force, 0.02f},
                      ForceCase{"acceleration", ForceMode::Acceleration, 0.04f},
                      ForceCase{"impulse", ForceMode::Impulse, 1.0f},
                      ForceCase{"velocityChange", ForceMode::VelocityChange, 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BodyFallsUnderGravityAndWritesItsTransform) {
    GameObject* go = MakeSphere("Ball", Vector3(0, 10, 0), 0.5f);
    Rigidbody* rb = AddBody(go, false);
    Frames(50);  // one second
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.05f);
    // The exact fall is 4.905. Stepping that updates velocity before position falls about 0.1
    // further in 50 steps, hence the 0.15.
    EXPECT_NEAR(go->transform()->position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    // Compared exactly: the transform must hold the body's own position, not one computed
    // separately.
    EXPECT_EQ(rb->position(), go->transform()->position());
}

TEST_F(PhysicsTest, DragGravitySwitchAndConstraints) {
    GameObject* a = MakeSphere("A", Vector3(0, 0, 0), 0.5f);
    Rigidbody* dragged = AddBody(a, false, false);
    dragged->drag(1.0f);
    dragged->velocity(Vector3(10, 0, 0));
    GameObject* b = MakeSphere("B", Vector3(0, 5, 10), 0.5f);
    Rigidbody* frozen = AddBody(b, false);
    // Gravity stays on for this body, so only the frozen axis holds it at y = 5. Z is left free: 5
    // per second for a second takes it from 10 to 15.
    frozen->constraints(RigidbodyConstraints::FreezePositionY |
                        RigidbodyConstraints::FreezeRotation);
    frozen->AddForce(Vector3(0, 0, 5), ForceMode::VelocityChange);
    Frames(50);
    // Decay at 1 per second for a second.
    EXPECT_NEAR(dragged->velocity().x, 10.0f * std::exp(-1.0f), 0.1f);
    EXPECT_NEAR(a->transform()->position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(b->transform()->position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(b->transform()->position().z, 15.0f, 0.05f);
}

TEST_F(PhysicsTest, MovingATransformTeleportsItsBody) {
    GameObject* go = MakeSphere("Ball", Vector3::zero(), 0.5f);
    Rigidbody* rb = AddBody(go, false, false);
    rb->velocity(Vector3(1, 0, 0));
    Frames(1);
    // Sets x back to 0 as well, so the following step leaves it at 0.02 and not 0.04. The velocity
    // has to survive the jump.
    go->transform()->position(Vector3(0, 0, 20));
    Frames(1);
    EXPECT_NEAR(go->transform()->position().z, 20.0f, 1e-4f);
    EXPECT_NEAR(go->transform()->position().x, 0.02f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodyPushesDynamicOne) {
    MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    GameObject* crate = MakeBox("Crate", Vector3(0, 0.5f, 0), Vector3::one());
    AddBody(crate, false);
    GameObject* pusher = MakeBox("Pusher", Vector3(-2, 0.5f, 0), Vector3(1, 1, 3));
    Rigidbody* kin = AddBody(pusher, true);
    for (int i = 0; i < 60; ++i) {
        // The target is taken from the transform each time, so it relies on the last step having
        // written the position back. Sixty moves of 0.05 go from -2 to 1, and 0.05 in 0.02 s is a
        // speed of 2.5.
        kin->MovePosition(pusher->transform()->position() + Vector3(0.05f, 0, 0));
        Frames(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(kin->velocity().x, 2.5f, 1e-3f);
    // The pusher's front face ends at 1.5, so a crate just touching it would be centred near 2.
    EXPECT_GT(crate->transform()->position().x, 1.4f);
}

TEST_F(PhysicsTest, SphereRadiusChangesAtRunTime) {
    GameObject* zone = MakeSphere("Zone", Vector3::zero(), 0.5f, true);
    zone->AddComponent<ContactLog>();
    // Kinematic, so it stays put, reaching from x = 2.75 to 3.25: clear of the zone at radius 0.5
    // and inside it at 3.
    AddBody(MakeSphere("Ball", Vector3(3, 0, 0), 0.25f), true);
    Frames(2);
    EXPECT_TRUE(ContactLog::Take().empty());
    zone->GetComponent<SphereCollider>()->radius(3.0f);
    Frames(1);
    // Only the zone carries a log, so the pair leaves one line and not two.
    EXPECT_EQ(ContactLog::Take(), (std::vector<std::string>{"TriggerEnter:Zone<-Ball"}));
    EXPECT_EQ(Physics::OverlapSphere(Vector3(2.9f, 0, 0), 0.01f).size(), 2u);
}

TEST_F(PhysicsTest, ScaledObjectScalesItsColliders) {
    GameObject* box = MakeBox("Box", Vector3::zero(), Vector3::one());
    box->transform()->localScale(Vector3(4, 1, 1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(-5, 0, 0), Vector3::right(), hit));
    // Four wide, the box has its face at x = -2, which is 3 from the ray's start.
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    EXPECT_NEAR(box->GetComponent<Collider>()->bounds().size().x, 4.0f, 1e-4f);
}

TEST_F(PhysicsTest, BodiesAndCollidersRemovedInAnyOrderLeaveTheRestWorking) {
    MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    GameObject* a = MakeBox("A", Vector3(0, 2, 0), Vector3::one());
    Rigidbody* body = AddBody(a, false);
    GameObject* arm = MakeSphere("Arm", Vector3(1, 2, 0), 0.3f);
    // Once parented, the sphere belongs to A's body and falls with it.
    arm->transform()->SetParent(a->transform());
    Frames(10);
    // The body goes: its colliders stay, static where they are.
    Object::DestroyImmediate(body);
    Frames(2);
    // Read once the removal has had two frames to take effect; ten more must not move the object
    // by any amount.
    const float y = a->transform()->position().y;
    Frames(10);
    EXPECT_EQ(a->transform()->position().y, y);
    RaycastHit hit;
    // At x = 1 the ray passes beside A's box, which ends at 0.5, and meets the arm before the
    // ground.
    ASSERT_TRUE(Physics::Raycast(Vector3(1, 10, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.collider()->gameObject(), arm);

    // A body loses a child collider mid-flight, then the child's object goes.
    Rigidbody* again = AddBody(a, false);
    Frames(2);
    // Takes away the shape alone while the body is falling; the emptied object follows two frames
    // later.
    Object::DestroyImmediate(arm->GetComponent<Collider>());
    Frames(2);
    Object::DestroyImmediate(arm);
    // Enough for the fall of under 1.5 units and for coming to rest: a box of size 1 on ground at
    // y = 0 is centred at 0.5.
    Frames(60);
    // It fell and rests on the ground.
    EXPECT_NEAR(a->transform()->position().y, 0.5f, 0.05f);
    EXPECT_LT(again->velocity().magnitude(), 0.1f);
}

}  // namespace
