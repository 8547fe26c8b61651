/*
 * Moves a ball in or through a trigger box and compares the messages that the objects' ContactLog
 * components collect with the expected text. Each line reads as message, receiver and the other
 * object, so the order of lines is checked along with their content. The parameterised test runs
 * one fixed path under several layer and body setups, and the two tests after it cover a falling
 * body and a collider parented to a body. Taking the log empties it, so a test sees what came
 * since its last call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsFixture.h"

using namespace platform;

namespace {

struct TriggerCase {
    // Becomes the test's name suffix, so it has to be unique in the suite and hold letters, digits
    // or underscores alone.
    const char* name;
    int ballLayer;
    int zoneLayer;
    bool ignoreLayers;  // the two layers do not collide
    bool ballBody;      // a kinematic body carries the ball
    // One entry per message, led by the step it came in; empty means the pass must stay silent.
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument lookup when it prints a parameter, so it has to stay in the
// namespace of TriggerCase.
void PrintTo(const TriggerCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerSequenceTest : public PhysicsTest,
                            public ::testing::WithParamInterface<TriggerCase> {};

// A ball moved 0.3 a step along x through a unit trigger box at the origin overlaps it for
// steps 5 to 9 (x from -0.5 to 0.7).
TEST_P(TriggerSequenceTest, BallPassingThroughZone) {
    const TriggerCase& c = GetParam();
    if (c.ignoreLayers) Physics::IgnoreLayerCollision(c.ballLayer, c.zoneLayer);
    GameObject* zone = MakeBox("Zone", Vector3::zero(), Vector3::one(), true, c.zoneLayer);
    zone->AddComponent<ContactLog>();
    GameObject* ball = MakeSphere("Ball", Vector3(-2, 0, 0), 0.25f, false, c.ballLayer);
    ball->AddComponent<ContactLog>();
    if (c.ballBody) AddBody(ball, true);

    std::vector<std::string> seen;
    // The ball's radius and the box's half width add up to 0.75. Step 4 at x = -0.8 is still
    // outside and step 10 at 1.0 is out again; the two steps after that would catch a late or
    // repeated message.
    for (int step = 0; step < 13; ++step) {
        ball->transform()->position(Vector3(-2.0f + 0.3f * step, 0, 0));
        Frames(1);
        for (const std::string& line : ContactLog::Take())
            seen.push_back(std::to_string(step) + " " + line);
    }
    EXPECT_EQ(seen, c.expected);
}

// The exit comes in the first step without overlap, not the last one with it, and the zone hears
// before the ball in each step.
const std::vector<std::string> kFullPass = {
    "5 TriggerEnter:Zone<-Ball", "5 TriggerEnter:Ball<-Zone", "6 TriggerStay:Zone<-Ball",
    "6 TriggerStay:Ball<-Zone",  "7 TriggerStay:Zone<-Ball",  "7 TriggerStay:Ball<-Zone",
    "8 TriggerStay:Zone<-Ball",  "8 TriggerStay:Ball<-Zone",  "9 TriggerStay:Zone<-Ball",
    "9 TriggerStay:Ball<-Zone",  "10 TriggerExit:Zone<-Ball", "10 TriggerExit:Ball<-Zone",
};

INSTANTIATE_TEST_SUITE_P(
    Layers, TriggerSequenceTest,
    ::testing::Values(TriggerCase{"sameLayer", 0, 0, false, true, kFullPass},
                      TriggerCase{"collidingLayers", 8, 9, false, true, kFullPass},
                      TriggerCase{"ignoredLayers", 8, 9, true, true, {}},
                      TriggerCase{"ignoredWithinOneLayer", 8, 8, true, true, {}},
                      // Two colliders without a body never meet.
                      TriggerCase{"noBody", 0, 0, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DynamicBodyFallingThroughTriggerHearsEnterThenExit) {
    GameObject* zone = MakeBox("Zone", Vector3(0, -2, 0), Vector3(4, 1, 4), true);
    zone->AddComponent<ContactLog>();
    // The ball carries no log, so each line below is the zone's.
    GameObject* ball = MakeSphere("Ball", Vector3::zero(), 0.25f);
    AddBody(ball, false);
    Frames(80);
    auto lines = ContactLog::Take();
    // Enter, at least one stay and exit. It stops the test before front and back are read from an
    // empty list.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "TriggerEnter:Zone<-Ball");
    EXPECT_EQ(lines.back(), "TriggerExit:Zone<-Ball");
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i], "TriggerStay:Zone<-Ball");
    // The trigger stops nothing.
    EXPECT_LT(ball->transform()->position().y, -3.0f);
}

TEST_F(PhysicsTest, ChildColliderReportsToItsBodysObjectToo) {
    GameObject* zone = MakeBox("Zone", Vector3::zero(), Vector3::one(), true);
    zone->AddComponent<ContactLog>();
    GameObject* carrier = GameObject::Create("Carrier");
    carrier->transform()->position(Vector3(-3, 0, 0));
    carrier->AddComponent<ContactLog>();
    AddBody(carrier, true);
    GameObject* hand = MakeSphere("Hand", Vector3(-3, 0, 0), 0.2f);
    hand->transform()->SetParent(carrier->transform());
    hand->AddComponent<ContactLog>();
    // A step with the hand well clear of the zone, so that the jump to the origin is a fresh
    // enter.
    Frames(1);
    carrier->transform()->position(Vector3::zero());
    Frames(1);
    // The zone names the collider it met, Hand, and not the body's object. Carrier has no collider
    // of its own and still hears, after Hand.
    EXPECT_EQ(ContactLog::Take(),
              (std::vector<std::string>{"TriggerEnter:Zone<-Hand", "TriggerEnter:Hand<-Zone",
                                        "TriggerEnter:Carrier<-Zone"}));
}

}  // namespace
