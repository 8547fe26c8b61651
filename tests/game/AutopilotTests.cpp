// The autopilot: its routes as read from JSON, and the driver steering the shipped level's
// player through the joystick.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/Autopilot.h"
#include "game/AutopilotRoute.h"
#include "game/GameManager.h"
#include "game/Player.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/ui/Joystick.h"
#include "tests/game/ShippedGameFixture.h"

namespace {

using Goal = AutopilotGoal::Kind;
using Condition = AutopilotCondition::Kind;

// On a parse failure this records the parser's message and returns an empty route instead of
// dereferencing nothing, so the calling test goes on to its own size check, which then fails in
// turn.
AutopilotRoute Route(const std::string& text) {
    std::string error;
    auto route = AutopilotRoute::Parse(text, error);
    EXPECT_TRUE(route) << error;
    return route ? *route : AutopilotRoute{};
}

// Each goal is read in list order, so g[n] below is the n-th entry of this text, counted from 0.
// Fields an entry omits check the defaults, and fields it sets check that the default gives way.
TEST(AutopilotRoute, ReadsEveryGoalWithItsDefaults) {
    const AutopilotRoute route = Route(R"([
        {"goal": "walk", "to": [3, -1.25]},
        {"goal": "walk", "to": [1, 2], "within": 1.5, "timeout": 9},
        {"goal": "circle", "around": [4.5, 4.5], "radius": 4, "laps": 1.5, "clockwise": true},
        {"goal": "circle", "around": [0, 0], "radius": 2,
         "until": {"condition": "itemsCarried", "atLeast": 3}},
        {"goal": "stand", "until": {"condition": "tentLevel", "tent": 0, "level": 2}},
        {"goal": "stand", "until": {"condition": "tentCaptured", "tent": 1}, "timeout": 0},
        {"goal": "stand", "until": {"condition": "logLine", "contains": "ReCapture: 5"}},
        {"goal": "stand", "seconds": 2.5},
        {"goal": "quit", "exitCode": 4},
        {"goal": "circle", "around": [1, 1], "radius": 2,
         "until": {"condition": "wrapComplete", "tent": 0}}
    ])");
    // This must stop the test on a mismatch, since the lines below index up to g[9] and a shorter
    // list would be read past its end.
    ASSERT_EQ(route.goals.size(), 10u);
    const auto& g = route.goals;
    EXPECT_EQ(g[0].kind, Goal::Walk);
    EXPECT_FLOAT_EQ(g[0].x, 3.0f);
    EXPECT_FLOAT_EQ(g[0].z, -1.25f);
    // The first walk gives neither "within" nor "timeout", so it gets 0.4 and 60. The second sets
    // both and must keep its own 1.5 and 9.
    EXPECT_FLOAT_EQ(g[0].within, 0.4f);
    EXPECT_FLOAT_EQ(g[0].timeout, 60.0f);
    EXPECT_FLOAT_EQ(g[1].within, 1.5f);
    EXPECT_FLOAT_EQ(g[1].timeout, 9.0f);
    EXPECT_EQ(g[2].kind, Goal::Circle);
    EXPECT_FLOAT_EQ(g[2].radius, 4.0f);
    EXPECT_FLOAT_EQ(g[2].laps, 1.5f);
    EXPECT_TRUE(g[2].clockwise);
    // A circle ends either after its laps or on a condition. One given by laps leaves the optional
    // empty, so code must test it before reading through it.
    EXPECT_FALSE(g[2].until);
    // The default time limit depends on the kind of goal: 60 for a walk, 120 for a circle and 300
    // for a stand, as g[0], g[2] and g[4] show.
    EXPECT_FLOAT_EQ(g[2].timeout, 120.0f);
    ASSERT_TRUE(g[3].until);
    EXPECT_EQ(g[3].until->kind, Condition::ItemsCarried);
    // Different JSON keys land in the same field: "atLeast": 3 gives count 3 here, and the
    // "level": 2 of the tentLevel condition below gives count 2.
    EXPECT_EQ(g[3].until->count, 3);
    EXPECT_FALSE(g[3].clockwise);
    EXPECT_EQ(g[4].kind, Goal::Stand);
    EXPECT_EQ(g[4].until->kind, Condition::TentLevel);
    EXPECT_EQ(g[4].until->tent, 0);
    EXPECT_EQ(g[4].until->count, 2);
    EXPECT_FLOAT_EQ(g[4].timeout, 300.0f);
    EXPECT_EQ(g[5].until->kind, Condition::TentCaptured);
    EXPECT_EQ(g[5].until->tent, 1);
    EXPECT_FLOAT_EQ(g[5].timeout, 0.0f) << "0: no time limit";
    EXPECT_EQ(g[6].until->kind, Condition::LogLine);
    EXPECT_EQ(g[6].until->text, "ReCapture: 5");
    EXPECT_FALSE(g[7].until);
    EXPECT_FLOAT_EQ(g[7].seconds, 2.5f);
    EXPECT_EQ(g[8].kind, Goal::Quit);
    EXPECT_EQ(g[8].exitCode, 4);

    // Whole numbers print without decimals, so a radius of 4.0 reads "4" while 4.5 stays "4.5".
    // The text leaves out direction and time limit: this goal is clockwise and has a limit of 120,
    // yet neither appears. These strings also end up in the log, where the timeout test further
    // down looks for one.
    EXPECT_EQ(g[2].Describe(), "circle (4.5, 4.5) at 4 for 1.5 laps");
    EXPECT_EQ(g[4].Describe(), "stand until tentLevel 0 >= 2");
    EXPECT_EQ(g[6].Describe(), "stand until logLine \"ReCapture: 5\"");
    ASSERT_TRUE(g[9].until);
    EXPECT_EQ(g[9].until->kind, Condition::WrapComplete);
    EXPECT_EQ(g[9].until->tent, 0);
    EXPECT_EQ(g[9].Describe(), "circle (1, 1) at 2 until wrapComplete 0");
}

// A counted condition keeps the direction of its bound as well as the number, and its description
// shows which was given: "atLeast" prints as >= and "atMost" as <=. Conditions without a count,
// such as tentNeutral, print just their tent.
TEST(AutopilotRoute, CountedConditionsTakeALowerOrAnUpperBound) {
    const AutopilotRoute route = Route(R"([
        {"goal": "stand", "until": {"condition": "soldiers", "atLeast": 3}},
        {"goal": "stand", "until": {"condition": "resource", "type": "ROCK", "atMost": 0}},
        {"goal": "stand", "until": {"condition": "itemsCarried", "atMost": 2}},
        {"goal": "stand", "until": {"condition": "tentNeutral", "tent": 1}},
        {"goal": "stand", "until": {"condition": "tutorialStage", "atLeast": 7}}
    ])");
    ASSERT_EQ(route.goals.size(), 5u);
    const char* described[] = {"soldiers >= 3", "resource ROCK <= 0", "itemsCarried <= 2",
                               "tentNeutral 1", "tutorialStage >= 7"};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(route.goals[i].until->Describe(), described[i]);
    // Bounds given by "atMost" include their own value: with a limit of 0 rocks, a count of 0
    // meets the condition and 1 does not. For the soldiers' lower bound of 3, a count of 4 passes
    // and 2 fails.
    const AutopilotCondition& rock = *route.goals[1].until;
    EXPECT_EQ(rock.resource, GlobalDefines::EResourceType::ROCK);
    EXPECT_TRUE(rock.Meets(0));
    EXPECT_FALSE(rock.Meets(1));
    EXPECT_TRUE(route.goals[0].until->Meets(4));
    EXPECT_FALSE(route.goals[0].until->Meets(2));
}

// Each row pairs a faulty route with a piece of the message it must give. Goals are numbered from
// 1 in these messages, so the unknown "fly" in second place is reported as goal 2.
TEST(AutopilotRoute, ABadRouteNamesItsFault) {
    const struct {
        const char* text;
        // This is matched as a substring, which lets rows leave out the "goal 1:" prefix where the
        // position is not the point. Some rows hold valid JSON that is still refused: 1e300 fits a
        // double but not a float, and 1 is no substitute for true.
        const char* error;
    } cases[] = {
        {"", "not JSON"},
        {"{\"goal\": \"quit\"}", "a route is a JSON list of goals"},
        {"[]", "a route needs at least one goal"},
        {"[3]", "goal 1: a goal must be an object"},
        {"[{\"to\": [1, 2]}]", "goal 1: a goal needs its \"goal\""},
        {"[{\"goal\": \"quit\"}, {\"goal\": \"fly\"}]", "goal 2: unknown goal \"fly\""},
        {"[{\"goal\": \"walk\"}]", "goal 1: \"to\" must be a point [x, z]"},
        {"[{\"goal\": \"walk\", \"to\": [1, 2, 3]}]", "\"to\" must be a point [x, z]"},
        {"[{\"goal\": \"walk\", \"to\": [1, \"a\"]}]", "\"to\" must be a point [x, z]"},
        {"[{\"goal\": \"walk\", \"to\": [1, 2], \"within\": 0}]", "\"within\" must be above 0"},
        {"[{\"goal\": \"walk\", \"to\": [1, 2], \"timeout\": -1}]",
         "\"timeout\" must be 0 or more"},
        {"[{\"goal\": \"walk\", \"to\": [1, 2], \"within\": 1e300}]",
         "\"within\" must be a number"},
        {"[{\"goal\": \"circle\", \"around\": [0, 0]}]", "a circle needs its \"radius\""},
        {"[{\"goal\": \"circle\", \"around\": [0, 0], \"radius\": 2, \"clockwise\": 1}]",
         "\"clockwise\" must be true or false"},
        {"[{\"goal\": \"stand\"}]", "a stand needs either \"until\" or \"seconds\""},
        {"[{\"goal\": \"stand\", \"seconds\": 1, \"until\": {\"condition\": \"tentCaptured\", "
         "\"tent\": 1}}]",
         "a stand needs either \"until\" or \"seconds\""},
        {"[{\"goal\": \"stand\", \"until\": 3}]", "\"until\" must be an object"},
        {"[{\"goal\": \"stand\", \"until\": {\"tent\": 1}}]", "\"until\" needs a \"condition\""},
        {"[{\"goal\": \"stand\", \"until\": {\"condition\": \"rain\"}}]",
         "unknown condition \"rain\""},
        {"[{\"goal\": \"stand\", \"until\": {\"condition\": \"tentLevel\", \"tent\": 0}}]",
         "\"level\" must be a whole number"},
        {"[{\"goal\": \"stand\", \"until\": {\"condition\": \"tentCaptured\", \"tent\": 1.5}}]",
         "\"tent\" must be a whole number"},
        {"[{\"goal\": \"stand\", \"until\": {\"condition\": \"logLine\", \"contains\": \"\"}}]",
         "\"logLine\" needs a text"},
        {"[{\"goal\": \"quit\", \"exitCode\": 256}]", "\"exitCode\" must be from 0 to 255"},
        {"[{\"goal\": \"stand\", \"until\": {\"condition\": \"soldiers\"}}]",
         "a count needs either \"atLeast\" or \"atMost\""},
        {"[{\"goal\": \"stand\", \"until\": {\"condition\": \"soldiers\", \"atLeast\": 1, "
         "\"atMost\": 2}}]",
         "a count needs either \"atLeast\" or \"atMost\""},
        {"[{\"goal\": \"stand\", \"until\": {\"condition\": \"resource\", \"type\": \"GOLD\", "
         "\"atLeast\": 1}}]",
         "\"type\" must be a resource"},
        {"[{\"goal\": \"stand\", \"until\": {\"condition\": \"resource\", \"type\": "
         "\"NUM_RESOURCES\", \"atLeast\": 1}}]",
         "\"type\" must be a resource"},
    };
    for (const auto& c : cases) {
        // A fresh string for each row keeps one row's message from satisfying the next row's
        // check.
        std::string error;
        EXPECT_FALSE(AutopilotRoute::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

// The route is read from the source tree, so an edit to the content file that breaks its syntax,
// or leaves it without a closing quit, fails here without the game being run.
TEST(AutopilotRoute, TheShippedRouteReadsAndEndsWithAQuit) {
    std::string error;
    auto route = AutopilotRoute::Load(
        std::filesystem::path(VEMLAK_SOURCE_ROOT) / "content" / AutopilotRoute::SHIPPED_ROUTE,
        error);
    ASSERT_TRUE(route) << error;
    // Calling back() on an empty vector is undefined, so the test has to stop here if no goals
    // were read.
    ASSERT_FALSE(route->goals.empty());
    EXPECT_EQ(route->goals.back().kind, Goal::Quit);

    // The error string is reused, so Load has to replace what it held. A file that cannot be read
    // is reported with its path in front, which the exact comparison below pins down.
    EXPECT_FALSE(AutopilotRoute::Load("/nonexistent/route.json", error));
    EXPECT_EQ(error, "/nonexistent/route.json: cannot be read");
}

class AutopilotDriveTest : public ShippedGameTest {
protected:
    // The cast gives null when there is no player or it is of another type. At() dereferences the
    // result unchecked, so a test must assert ThePlayer() before it asks for the position.
    Player* ThePlayer() const { return dynamic_cast<Player*>(GameManager::_pPlayer()); }
    platform::Vector3 At() const { return ThePlayer()->transform()->position(); }
};

TEST_F(AutopilotDriveTest, WalksAndCirclesByTheJoystickThenQuitsWithTheRoutesCode) {
    ASSERT_NE(ThePlayer(), nullptr);
    Autopilot* pilot = Autopilot::Install(Route(R"([
        {"goal": "walk", "to": [-3, -1]},
        {"goal": "circle", "around": [-3, -3], "radius": 2, "laps": 1},
        {"goal": "quit", "exitCode": 5}
    ])"));
    // A few frames let the pilot take hold of the stick. The first target, (-3, -1), must then
    // pull it left and up by more than half on both axes, which shows that the player is steered
    // through the input and not moved directly.
    Frames(3);
    EXPECT_TRUE(platform::Joystick::GetJoystickState(GameManager::JOYSTICK_NAME))
        << "a finger holds the joystick";
    EXPECT_LT(platform::Joystick::GetHorizontalAxis(GameManager::JOYSTICK_NAME), -0.5f);
    EXPECT_GT(platform::Joystick::GetVerticalAxis(GameManager::JOYSTICK_NAME), 0.5f);
    // The limit of 120 frames, two seconds at 1/60 s each, makes a pilot that never arrives fail
    // the assertion after the loop instead of hanging the test.
    int frames = 0;
    while (pilot->goalIndex() == 0 && frames++ < 120) Frames(1);
    ASSERT_EQ(pilot->goalIndex(), 1u) << At().x << ", " << At().z;
    // The tolerance is the walk's default "within" of 0.4, since this goal sets none of its own.
    EXPECT_NEAR(At().x, -3.0f, 0.4f);
    EXPECT_NEAR(At().z, -1.0f, 0.4f);

    // One lap at 2 round (-3, -3): about 12.6 units at 17 a second, with the turn in.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f;
    // The counter is shared with the walk above and must restart, because it is also the lap's
    // measured length. 12.6 units at 17 a second take about 0.74 s, or some 44 frames, so the
    // bound of 100 leaves room for turning while 240 only ends a stuck loop.
    frames = 0;
    while (pilot->goalIndex() == 1 && frames++ < 240) {
        Frames(1);
        minX = std::min(minX, At().x);
        maxX = std::max(maxX, At().x);
        minZ = std::min(minZ, At().z);
    }
    EXPECT_EQ(pilot->goalIndex(), 2u);
    EXPECT_LT(frames, 100);
    // The circle reaches from -5 to -1 on both axes, and each bound allows the path to cut half a
    // unit inside it. The largest z needs no check, as the walk already ended at the top of the
    // circle, at z = -1.
    EXPECT_LT(minX, -4.5f);
    EXPECT_GT(maxX, -1.5f);
    EXPECT_LT(minZ, -4.5f);
    Frames(2);
    EXPECT_TRUE(pilot->done());
    EXPECT_TRUE(platform::Application::isQuitRequested());
    EXPECT_EQ(platform::Application::exitCode(), 5);
    EXPECT_FALSE(platform::Joystick::GetJoystickState(GameManager::JOYSTICK_NAME))
        << "the finger is lifted";
}

// The two goals cover both ways a stand can finish: its condition is met and the route moves on,
// or its time runs out and the whole run ends with the timeout code.
TEST_F(AutopilotDriveTest, AStandEndsOnItsLogLineAndOneThatTimesOutFailsTheRun) {
    Autopilot* pilot = Autopilot::Install(Route(R"([
        {"goal": "stand", "until": {"condition": "logLine", "contains": "the bell rings"}},
        {"goal": "stand", "until": {"condition": "tentCaptured", "tent": 1}, "timeout": 0.5}
    ])"));
    Frames(10);
    EXPECT_EQ(pilot->goalIndex(), 0u) << "its own line names the text but does not count";
    // The awaited text sits in the middle of this line, so the condition has to search within a
    // line and not compare it whole.
    platform::Debug::Log("somewhere the bell rings twice");
    Frames(2);
    EXPECT_EQ(pilot->goalIndex(), 1u);
    EXPECT_FALSE(platform::Application::isQuitRequested());
    // The limit of 0.5 s is 30 frames, so 40 are enough for the second stand to give up.
    Frames(40);
    EXPECT_TRUE(pilot->done());
    EXPECT_TRUE(platform::Application::isQuitRequested());
    EXPECT_EQ(platform::Application::exitCode(), Autopilot::TIMEOUT_EXIT);
    // goalIndex() counts from 0 but the log counts from 1, so index 1 appears as goal 2, followed
    // by the text from Describe().
    EXPECT_TRUE(log_.Contains("[Autopilot] goal 2 (stand until tentCaptured 1) not reached"));
}

// The only goal waits for a capture without a time limit, so a quit seen here comes from the log
// watch and not from the route.
TEST_F(AutopilotDriveTest, ALogLineStopsTheRunAfterItsDelayWhereverTheRouteIs) {
    Autopilot* pilot = Autopilot::Install(Route(R"([
        {"goal": "stand", "until": {"condition": "tentCaptured", "tent": 1}, "timeout": 0}
    ])"));
    pilot->QuitAfterLog("both sides ready", 0.5f);
    Frames(10);
    // The test logs this line itself, so it is the prefix that marks a line as the pilot's own,
    // not who wrote it. Had it counted, the quit would fall due 30 frames later, before the check
    // that comes 10 + 1 + 28 = 39 frames on.
    platform::Debug::Log("[Autopilot] both sides ready");
    Frames(10);
    EXPECT_FALSE(platform::Application::isQuitRequested()) << "its own lines do not count";
    platform::Debug::Log("the battle: both sides ready");
    Frames(1);
    EXPECT_FALSE(platform::Application::isQuitRequested());
    // Frames of 1/60 s: half a second is 30 of them.
    Frames(28);
    EXPECT_FALSE(platform::Application::isQuitRequested());
    // With these, 32 frames have passed since the line was logged, after 29 at the check above.
    // The two checks enclose the 30th frame without depending on which exact frame starts the
    // delay.
    Frames(3);
    EXPECT_TRUE(platform::Application::isQuitRequested());
    // Stopping on the awaited line counts as success, although the route's goal was never reached.
    EXPECT_EQ(platform::Application::exitCode(), 0);
    EXPECT_TRUE(pilot->done());
    EXPECT_TRUE(log_.Contains("[Autopilot] quits after \"both sides ready\""));
}

}  // namespace
