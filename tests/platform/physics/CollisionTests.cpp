#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/PhysicsFixture.h"

using namespace platform;

namespace {

// Destroys or deactivates its own object, or the other one, when a contact enters.
class ContactBreaker : public Behaviour {
public:
    enum class Act { None, DestroyOther, DeactivateOther, DestroySelf } act = Act::None;

protected:
    void OnTriggerEnter(Collider* other) override {
        switch (act) {
            case Act::DestroyOther:
                Object::DestroyImmediate(other->gameObject());
                break;
            case Act::DeactivateOther:
                other->gameObject()->SetActive(false);
                break;
            case Act::DestroySelf:
                Object::DestroyImmediate(gameObject());
                break;
            case Act::None:
                break;
        }
    }
};

TEST_F(PhysicsTest, FallingBallEntersGroundWithItsTagAndImpactVelocity) {
    GameObject* ground = MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    ground->tag("Finish");
    GameObject* ball = MakeSphere("Ball", Vector3(0, 2, 0), 0.5f);
    auto* log = ball->AddComponent<ContactLog>();
    Rigidbody* rb = AddBody(ball, false);
    Frames(60);

    ASSERT_FALSE(log->collisions.empty());
    const Collision& hit = log->collisions.front();
    EXPECT_EQ(hit.gameObject()->tag(), "Finish");
    EXPECT_EQ(hit.collider()->gameObject(), ground);
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_EQ(hit.transform(), ground->transform());
    // Free fall over about 1.5 units: about 5.4 units a second, the other side at rest; the
    // relative velocity points up, from the ball's view.
    EXPECT_NEAR(hit.relativeVelocity().y, 5.4f, 0.6f);
    EXPECT_NEAR(hit.relativeVelocity().x, 0.0f, 1e-4f);
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(hit.GetContact(0).thisCollider, ball->GetComponent<Collider>());
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.05f);

    auto lines = ContactLog::Take();
    EXPECT_EQ(lines.front(), "CollisionEnter:Ball<-Ground");
    EXPECT_EQ(lines.back(), "CollisionStay:Ball<-Ground");
    // At rest on the ground, within Bullet's resting penetration.
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);

    // Lifted off, the contact exits once.
    rb->isKinematic(true);
    ball->transform()->position(Vector3(0, 3, 0));
    Frames(2);
    EXPECT_EQ(ContactLog::Take(), (std::vector<std::string>{"CollisionExit:Ball<-Ground"}));
}

TEST_F(PhysicsTest, KinematicBodiesAndStaticCollidersDoNotCollide) {
    MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10))->AddComponent<ContactLog>();
    GameObject* mover = MakeBox("Mover", Vector3(0, 0, 0), Vector3::one());
    mover->AddComponent<ContactLog>();
    AddBody(mover, true);
    Frames(5);
    EXPECT_TRUE(ContactLog::Take().empty());
}

struct MidContactCase {
    const char* name;
    ContactBreaker::Act act;
    std::vector<std::string> expected;
};

void PrintTo(const MidContactCase& c, std::ostream* os) {
    *os << c.name;
}

class MidContactTest : public PhysicsTest, public ::testing::WithParamInterface<MidContactCase> {};

// The zone (lower id) hears first; its hook acts on the contact at once.
TEST_P(MidContactTest, ObjectGoneWhileTouching) {
    GameObject* zone = MakeBox("Zone", Vector3::zero(), Vector3::one(), true);
    zone->AddComponent<ContactLog>();
    zone->AddComponent<ContactBreaker>()->act = GetParam().act;
    GameObject* ball = MakeSphere("Ball", Vector3(5, 0, 0), 0.25f);
    ball->AddComponent<ContactLog>();
    AddBody(ball, true);
    Frames(1);
    ball->transform()->position(Vector3::zero());
    Frames(3);
    EXPECT_EQ(ContactLog::Take(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Gone, MidContactTest,
    ::testing::Values(
        MidContactCase{
            "untouched",
            ContactBreaker::Act::None,
            {"TriggerEnter:Zone<-Ball", "TriggerEnter:Ball<-Zone", "TriggerStay:Zone<-Ball",
             "TriggerStay:Ball<-Zone", "TriggerStay:Zone<-Ball", "TriggerStay:Ball<-Zone"}},
        // The ball's behaviours are never called once it is destroyed, and nobody is handed
        // a destroyed collider.
        MidContactCase{
            "otherDestroyed", ContactBreaker::Act::DestroyOther, {"TriggerEnter:Zone<-Ball"}},
        // A deactivated ball hears nothing more; the zone hears it leave.
        MidContactCase{"otherDeactivated",
                       ContactBreaker::Act::DeactivateOther,
                       {"TriggerEnter:Zone<-Ball", "TriggerExit:Zone<-Ball"}},
        // The zone's log hears first; the ball is then never handed the destroyed zone.
        MidContactCase{
            "selfDestroyed", ContactBreaker::Act::DestroySelf, {"TriggerEnter:Zone<-Ball"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DisabledColliderLeavesAndComesBack) {
    GameObject* zone = MakeBox("Zone", Vector3::zero(), Vector3::one(), true);
    zone->AddComponent<ContactLog>();
    GameObject* ball = MakeSphere("Ball", Vector3::zero(), 0.25f);
    AddBody(ball, true);
    Frames(1);
    ball->GetComponent<Collider>()->enabled(false);
    Frames(1);
    ball->GetComponent<Collider>()->enabled(true);
    Frames(1);
    EXPECT_EQ(ContactLog::Take(),
              (std::vector<std::string>{"TriggerEnter:Zone<-Ball", "TriggerExit:Zone<-Ball",
                                        "TriggerEnter:Zone<-Ball"}));
}

TEST_F(PhysicsTest, DisabledBehaviourStillHearsContacts) {
    GameObject* zone = MakeBox("Zone", Vector3::zero(), Vector3::one(), true);
    zone->AddComponent<ContactLog>()->enabled(false);
    AddBody(MakeSphere("Ball", Vector3::zero(), 0.25f), true);
    Frames(1);
    EXPECT_EQ(ContactLog::Take(), (std::vector<std::string>{"TriggerEnter:Zone<-Ball"}));
}

}  // namespace
