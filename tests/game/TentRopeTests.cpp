// The tent's rope: its life at the tent, length, camera, tint target, tightening, the
// capture animation and the knee-point road.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "WrapFixture.h"
#include "app/Destructable.h"
#include "capture/RopeIgnoreLayerResetter.h"
#include "game/ObjectPool.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/physics/RopeRenderer.h"

namespace {

using platform::Color;
using platform::Vector2Int;
using platform::Vector3;

// Drives a tent, its rope and the player through the wrap fixture, mostly by setting the tent's
// state directly, running a few frames and reading the result. Frames last 0.125 s here, so frame
// counts stand for exact times: five are 0.625 s. A wrap can finish by two roads, through the
// rope's active group or through the polygon of knee points, and both end in captures that pay
// items on landing. Helpers rebuild the rope from a named template, place single objects and lay
// out a square of knees.
class TentRopeTest : public WrapTest {
protected:
    // The rope's end hangs on the player's visual.
    void SetUp() override {
        // The base set-up has to run first, since the visual is parented to the player it leaves
        // in player_.
        WrapTest::SetUp();
        auto* visual = platform::GameObject::Create("Visual");
        visual->transform()->SetParent(player_->transform(), false);
        player_->_visual = platform::Ref(visual->transform());
    }

    // The tent rebuilds its rope from the named template.
    Rope* Rebuild(const char* name) {
        // The template is set before the reset, because the reset is what builds a rope from it.
        tent_->_tentRopeTemplate = platform::Resources::Load<platform::GameObject>(name);
        tent_->ResetRope();
        EXPECT_TRUE(RopeRebuilt());
        return rope_;
    }

    Vector3 BackEnd() const { return rope_->BackEnd->transform()->position(); }

    // An object of its own at a place, in a group there, registered after a frame.
    WrappableObj* Lone(const Vector3& at, EResourceType type = EResourceType::WOOD) {
        // The outer object is the group and the member is its child with no offset, so the group's
        // centre and the member's place are the same point.
        auto* go = platform::GameObject::Create("Lone");
        go->transform()->position(at);
        go->AddComponent<WrappableGroup>();
        WrappableObj* obj = MakeMember(go->transform(), "Obj", {}, type);
        Frames(1);
        return obj;
    }

    // Effect pools whose leaves carry a marker component, so the shown ones can be found.
    void MakeLeavesPool(int count) {
        // The template has to be written before the pool loads it by name. Its component serves
        // purely as a tag that LeavesHeights can search for.
        WriteContent("resources/Leaves.json",
                     R"({"object": {"name": "Leaves",
                         "components": [{"type": "RopeIgnoreLayerResetter"}]}})");
        auto* pool = platform::GameObject::Create("LeavesPool")->AddComponent<TemplatePool>();
        pool->_templates.push_back(
            {platform::Resources::Load<platform::GameObject>("Leaves"), count});
        auto* pools = platform::GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
        pools->_treeLeavesPool = platform::Ref(pool);
    }

    static std::vector<float> LeavesHeights() {
        std::vector<float> heights;
        // This finds the tag anywhere in the world, and a rope builder may carry the same
        // component. Use it with a rope that has none, or the rope's own height joins the list.
        for (auto* leaves : platform::World::Current().FindObjectsOfType<RopeIgnoreLayerResetter>())
            heights.push_back(leaves->transform()->position().y);
        // Sorting makes the comparison independent of the order in which the world returns the
        // objects.
        std::sort(heights.begin(), heights.end());
        return heights;
    }

    // Knees on the corners of a square from (0, 0) to (12, 12), numbered in that order.
    void SquareOfKnees() {
        // The order walks round the edge, so the knees form a plain square. Swapping two
        // neighbours would make the outline cross itself and change which points lie inside. The
        // corner (12, 12) is number 3.
        for (Vector2Int knee :
             {Vector2Int(0, 0), Vector2Int(12, 0), Vector2Int(12, 12), Vector2Int(0, 12)})
            tent_->AddKneePoint(knee);
    }
};

// The player is moved between z = -6, which counts as inside the rope's circle, and z = -10, which
// counts as outside. Each move is followed by a counted number of frames.
TEST_F(TentRopeTest, TheRopeDropsAtOnceFirstAndAfterAQuarterSecondOutsideOnceReattached) {
    tent_->_ropeCircleSize = 18.0f;
    Rebuild("ControlledRope");
    ASSERT_TRUE(player_->_pIsRopeAttached());
    EXPECT_TRUE(log_.Contains("ResetRope at tent:Tent _ropeLifeTime:"));
    EXPECT_TRUE(log_.Contains("ROPE BETWEEN (0.00, 0.00, -6.00) Tent: (0.00, 0.00, 0.00)"));
    EXPECT_FLOAT_EQ(rope_->Width, 0.5f);
    EXPECT_FLOAT_EQ(rope_->WrapDistance, 0.18f);
    EXPECT_EQ(rope_->_attachedTent.get(), tent_);
    const Vector3 rest(0, 0.5f, -3);
    EXPECT_EQ(tent_->_startRopeSpawnPosition, rest);

    // The first rope has no cool-down: a frame outside drops it, and its end slides back
    // to the rest point over a third of a second.
    PlacePlayer({0, 0, -10});
    Frames(1);
    EXPECT_FALSE(player_->_pIsRopeAttached());
    Frames(1);
    // Two frames after he stepped out, 0.25 s, the end is still on its way. The third brings it to
    // 0.375 s, past the third of a second the slide takes.
    EXPECT_GT((BackEnd() - rest).magnitude(), 0.5f);
    Frames(1);
    EXPECT_NEAR((BackEnd() - rest).magnitude(), 0.0f, 1e-5f);
    // Sliding home is not a rebuild: the same rope stays until he comes back inside.
    EXPECT_FALSE(RopeRebuilt());

    // Back inside: a fresh rope, attached at once, and a quarter-second slide that slows him.
    PlacePlayer({0, 0, -6});
    Frames(1);
    EXPECT_TRUE(RopeRebuilt());
    EXPECT_TRUE(player_->_pIsRopeAttached());
    EXPECT_FLOAT_EQ(GameManager::inputMoveFrac(), 0.82f);
    // The timer reads 0.375 after this frame and 0 after the next, so it falls by 0.375 in each
    // 0.125 s frame.
    EXPECT_FLOAT_EQ(tent_->_attachRopeAnimTime, 0.375f);
    // The slide's timer lands on exactly 0 at this clock; that ends it too.
    Frames(1);
    EXPECT_EQ(tent_->_attachRopeAnimTime, 0.0f);
    EXPECT_FLOAT_EQ(GameManager::inputMoveFrac(), 1.0f);
    EXPECT_TRUE(player_->_pIsRopeAttached());

    // The cool-down runs only outside, however long he stays in.
    Frames(16);
    // Sixteen frames are 2 s, eight times the cool-down, and none of it was used up.
    EXPECT_FLOAT_EQ(tent_->_detachRopeCoolDown, 0.25f);
    PlacePlayer({0, 0, -10});
    // Two frames use up exactly 0.25 s and he is still attached; the drop comes on the third.
    Frames(2);
    EXPECT_TRUE(player_->_pIsRopeAttached());
    Frames(1);
    EXPECT_FALSE(player_->_pIsRopeAttached());
    EXPECT_FALSE(RopeRebuilt());
}

// Both extra ropes are attached by hand before the resets. Comparing pointers shows that the
// captured tent still has the very same rope and not a new one in its place.
TEST_F(TentRopeTest, AnEnemyTentLosesItsRopeAtItsResetAndACapturedOneElsewhereKeepsIt) {
    Tent* enemy = MakeTent("Enemy", {40, 0, 0}, 1);
    Tent* captured = MakeTent("Captured", {-40, 0, 0}, 2, true);
    MakeRope(enemy);
    Rope* kept = MakeRope(captured);
    enemy->ResetRope();
    captured->ResetRope();
    Frames(1);
    EXPECT_EQ(enemy->_pRope(), nullptr);
    EXPECT_EQ(captured->_pRope(), kept);
    // Resetting other tents must leave the player's own rope alone.
    EXPECT_EQ(tent_->_pRope(), rope_);
}

TEST_F(TentRopeTest, TheFedLengthShortensLongRopesAndKneeHeldOnesAndEasesInAFreshOne) {
    struct Row {
        float length;
        int knees;
        float life;
        float fed;
    };
    // The rows break down into factors. Without knees, 10 stays 10 while 20 and 25 are cut to 0.75
    // of their length. With four knees the factor is 0.91 instead, whatever the length: 20 gives
    // 18.2. A rope 0.1 or 0.5 s old gets 0.75 of that result and one 2 s old gets it in full, so
    // 20 with four knees feeds 18.2 * 0.75 = 13.65 when young.
    for (const Row& r : std::vector<Row>{{10, 0, 0.1f, 7.5f},
                                         {10, 0, 0.5f, 7.5f},
                                         {10, 0, 2, 10},
                                         {10, 4, 0.1f, 6.825f},
                                         {10, 4, 0.5f, 6.825f},
                                         {10, 4, 2, 9.1f},
                                         {20, 0, 0.1f, 11.25f},
                                         {20, 0, 0.5f, 11.25f},
                                         {20, 0, 2, 15},
                                         {20, 4, 0.1f, 13.65f},
                                         {20, 4, 0.5f, 13.65f},
                                         {20, 4, 2, 18.2f},
                                         {25, 0, 0.1f, 14.0625f},
                                         {25, 0, 0.5f, 14.0625f},
                                         {25, 0, 2, 18.75f},
                                         {25, 4, 0.1f, 17.0625f},
                                         {25, 4, 0.5f, 17.0625f},
                                         {25, 4, 2, 22.75f}})
        EXPECT_NEAR(Tent::RopeFeedLength(r.length, r.knees, r.life), r.fed, 1e-4f)
            << r.length << " " << r.knees << " " << r.life;

    // Without a group the estimate is the ends' distance + 1.
    Rebuild("ControlledRope");
    Frames(1);
    const float length = Vector3::Distance(rope_->FrontEnd->transform()->position(), BackEnd()) + 1;
    EXPECT_NEAR(tent_->_ropeLength, length, 1e-4f);
    // The built rope's strip repeats every 5 units of the fed length, once eased in.
    Rebuild("BuiltRope");
    Frames(8);
    // The comparison below uses the unshortened length, so the rope has to be too short for the
    // long-rope cut.
    ASSERT_LT(tent_->_ropeLength, 15.0f);
    auto* strip = rope_->GetComponentInChildren<platform::RopeRenderer>(true);
    ASSERT_NE(strip, nullptr);
    // The factor 0.2 is one repeat per 5 units: a rope of 10 units shows the stripes twice.
    EXPECT_NEAR(strip->textureScale().y, tent_->_ropeLength * 0.2f, 1e-4f);
}

TEST_F(TentRopeTest, TheFollowCameraWidensFrom70To80AsTheRopeGrowsButNotDuringTheCoolDown) {
    // The plain rope has no length control, so the tent keeps the length the test sets.
    player_->AttachRope(rope_);
    ASSERT_TRUE(player_->_pIsRopeAttached());
    // The smoothed length, its velocity and the raw length are all cleared, so nothing carried
    // over from set-up affects the first frame.
    tent_->_smoothedRopeLength = 0.0f;
    tent_->smoothRopeLengthVel = 0.0f;
    tent_->_ropeLength = 0.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(follow_->_fieldOfView, 53.0f);  // the smoothing starts from 0
    Frames(40);
    EXPECT_NEAR(follow_->_fieldOfView, 70.0f, 0.05f);
    // Forty frames are 5 s, enough for the smoothing to settle. A length of 22.2 already gives
    // 79.99, and 40 shows that the view stops at 80 and does not go on widening.
    tent_->_ropeLength = 22.2f;
    Frames(40);
    EXPECT_NEAR(follow_->_fieldOfView, 79.99f, 0.05f);
    tent_->_ropeLength = 40.0f;
    Frames(40);
    EXPECT_NEAR(follow_->_fieldOfView, 80.0f, 0.01f);

    tent_->_detachRopeCoolDown = 0.25f;
    follow_->_fieldOfView = 60.0f;
    // These frames last 0.5 s, yet the 0.25 s cool-down does not run out, as it counts only while
    // he is outside. The exact comparison shows that the tent did not touch the view at all.
    Frames(4);
    EXPECT_EQ(follow_->_fieldOfView, 60.0f);
}

// The tightening is followed frame by frame: the wrap distance is 0 at 0.125 s and about 0.981 at
// 0.25 s, the rope is still the old one at 0.5 s, and the new one is there at 0.625 s.
TEST_F(TentRopeTest, AfterAWrapTheRopeTightensForAboutSixTenthsOfASecondThenStartsAgain) {
    Rebuild("ControlledRope");
    tent_->RopeWrapComplete({0, 0, 5});
    EXPECT_TRUE(tent_->_pWrapComplete());
    tent_->RopeWrapComplete({9, 9, 9});  // ignored until the next reset
    EXPECT_EQ(tent_->_ropeWrapCenter, Vector3(0, 0, 5));
    Frames(1);
    EXPECT_NEAR(rope_->WrapDistance, 0.0f, 1e-6f);
    Frames(1);
    EXPECT_NEAR(rope_->WrapDistance, 0.981f, 0.002f);
    Frames(2);
    EXPECT_FALSE(RopeRebuilt());
    Frames(1);  // 0.625 s
    EXPECT_TRUE(RopeRebuilt());
    // The fresh rope is back at its template's own distance, so the value changed by the
    // tightening has not carried over.
    EXPECT_FLOAT_EQ(rope_->WrapDistance, 0.18f);
    EXPECT_EQ(tent_->_tightenRopeAnimTime, 0.0f);
    EXPECT_FALSE(tent_->_pWrapComplete());
}

TEST_F(TentRopeTest, TheTintTargetReddensAsThePlayerStraysAfterThreeSecondsOutsideTightening) {
    WrappableGroup* a = MakeGroup("A", {0, 0, 5}, 2);
    MakeGroup("B", {0, 0, 12}, 2);
    Rebuild("ControlledRope");
    Report(a, {Member(a, 0)});  // a claims the rope every frame
    PlacePlayer({0, 0, 19});    // 7 from B, 14 from A: t = 0.5
    // The life is set by hand in place of waiting: 4 s is past the three-second limit, and 2 s
    // further down is short of it.
    tent_->_ropeLifeTime = 4.0f;
    Frames(2);
    ASSERT_EQ(rope_->_pActiveWrapGroup(), a);
    const Color strayed = rope_->_pTargetRopeTint();
    // Red stays at 1 while green and blue drop together, so the tint moves from white towards red
    // without darkening.
    EXPECT_NEAR(strayed.r, 1.0f, 1e-5f);
    EXPECT_NEAR(strayed.g, 0.75f, 1e-5f);
    EXPECT_NEAR(strayed.b, 0.75f, 1e-5f);

    tent_->_ropeLifeTime = 2.0f;
    Frames(1);
    EXPECT_EQ(rope_->_pTargetRopeTint(), Color::white());
    tent_->_ropeLifeTime = 4.0f;
    // The life is back at 4 s, so the tightening alone can account for the white target.
    tent_->_tightenRopeAnimTime = 0.5f;
    Frames(1);
    EXPECT_EQ(rope_->_pTargetRopeTint(), Color::white());
}

TEST_F(TentRopeTest, ThePlayerOnTheActiveGroupsPointGivesAWhiteTarget) {
    // A decoy on the same point, made first, wins the tie for the closest group.
    WrappableGroup* decoy = MakeGroup("Decoy", {0, 0, 20}, 2);
    WrappableGroup* active = MakeGroup("Active", {0, 0, 20}, 2);
    Rebuild("ControlledRope");
    Report(active, {Member(active, 0)});
    PlacePlayer({0, 0, 20});
    tent_->_ropeLifeTime = 4.0f;
    Frames(2);
    ASSERT_EQ(rope_->_pActiveWrapGroup(), active);
    ASSERT_EQ(rope_->_pClosestWrapGroup(), decoy);
    const Color target = rope_->_pTargetRopeTint();
    // The player is at distance 0 from both groups, so a ratio of the two distances would be 0 /
    // 0. The NaN check names that failure directly, before the colour is compared.
    EXPECT_FALSE(std::isnan(target.g));
    EXPECT_EQ(target, Color::white());
}

TEST_F(TentRopeTest, CaptureTimingsShortenWithDistanceAndTreesPunchHalfAsLong) {
    struct Row {
        float distance;
        EResourceType type;
        float scale, punch, jump;
    };
    const float near = 0.75f / (9 * 0.005f + 0.82f) + 0.5f;  // 1.36705
    const float far = 0.75f / (64 * 0.005f + 0.82f) + 0.5f;  // 1.15789
    EXPECT_NEAR(near, 1.36705f, 1e-5f);
    EXPECT_NEAR(far, 1.15789f, 1e-5f);
    // The scale time is the base for the other two. The punch lasts 2.5 times as long for wood and
    // 5 times for rock, and the jump is 0.5 s shorter. For wood at 3 units that is 1.367 s, 3.418
    // s and 0.867 s.
    for (const Row& r : std::vector<Row>{{3, EResourceType::WOOD, near, near * 2.5f, near - 0.5f},
                                         {3, EResourceType::ROCK, near, near * 5, near - 0.5f},
                                         {8, EResourceType::WOOD, far, far * 2.5f, far - 0.5f},
                                         {8, EResourceType::ROCK, far, far * 5, far - 0.5f}}) {
        // The function takes the squared distance, so 3 is passed as 9 and 8 as 64.
        const Tent::CaptureTimings t = Tent::CaptureTimingsFor(r.distance * r.distance, r.type);
        EXPECT_NEAR(t.scale, r.scale, 1e-5f) << r.distance;
        EXPECT_NEAR(t.punchSeconds, r.punch, 1e-5f) << r.distance;
        EXPECT_NEAR(t.jumpSeconds, r.jump, 1e-5f) << r.distance;
    }

    // Landing ends the jump: 0.658 s from 8 units, 0.867 s from 3.
    WrappableObj* close = Lone({0, 0, 3});
    WrappableObj* away = Lone({8, 0, 0});
    tent_->RemoveWrappableWithAnim(close, true);
    tent_->RemoveWrappableWithAnim(away, true);
    // Both jumps start together and the nearer object lands last. Five frames are 0.625 s, before
    // either landing; six are 0.75 s, past 0.658; seven are 0.875 s, past 0.867. Each landing pays
    // three items.
    Frames(5);
    EXPECT_EQ(ItemsHeld(), 0);
    Frames(1);
    EXPECT_EQ(ItemsHeld(), 3);
    Frames(1);
    EXPECT_EQ(ItemsHeld(), 6);
}

TEST_F(TentRopeTest, TheGroupRoadCapturesVisibleMembersWithLeavesStackedUpAndRocksShattering) {
    MakeLeavesPool(5);
    WrappableGroup* trees = MakeGroup("Trees", {0, 0, 10}, 5);
    // No knees are added here, so the captures come from the members of the active group. It has
    // to be set before the wrap completes.
    rope_->SetActiveWrapGroup(trees);
    tent_->RopeWrapComplete({0, 0, 10});
    Frames(12);
    EXPECT_EQ(ItemsHeld(), 15);
    // The leaves start at height 3 and go up by one for each further tree, but not beyond 6, so
    // the last two share that height.
    EXPECT_EQ(LeavesHeights(), (std::vector<float>{3, 4, 5, 6, 6}));

    // A rock shatters on landing, and sheds no leaves.
    tent_->_wrapComplete = false;
    // The flag was cleared above because a second completion is ignored while it is set, and no
    // reset has run in between.
    WrappableObj* rock = Lone({0, 0, -8}, EResourceType::ROCK);
    auto* breakable = rock->gameObject()->AddComponent<ZarvikEngine::Destruction::Destructable>();
    rope_->SetActiveWrapGroup(rock->_pWrappableGroup());
    tent_->RopeWrapComplete({0, 0, -8});
    // The rock is 8 units off and lands after 0.658 s, within these 0.875 s. It goes at about
    // 1.158 s, so the breakable pointer is still good when it is read.
    Frames(7);  // landed; the rock itself goes half a second later
    EXPECT_TRUE(breakable->_isDestroyed);
    EXPECT_EQ(ItemsHeld(), 18);
}

TEST_F(TentRopeTest, CopiesWaitingToGrowBackAreNotCapturedByTheGroupRoad) {
    WrappableGroup* group = MakeGroup("Four", {0, 0, 6}, 4);
    Member(group, 1)->SetRespawnTimer(6.0f);
    Member(group, 3)->SetRespawnTimer(6.0f);
    PlacePlayer({0, 0, 6.5f});  // the copies' countdown waits while he is this close
    rope_->SetActiveWrapGroup(group);
    tent_->RopeWrapComplete({0, 0, 6});
    Frames(12);
    // Two visible members at three items each give 6; capturing the waiting ones too would have
    // given 12.
    EXPECT_EQ(ItemsHeld(), 6);
    // The two waiting copies stayed; the two new ones joined them.
    ASSERT_EQ(group->_pWrappables().size(), 4u);
    for (const auto& member : group->_pWrappables()) EXPECT_TRUE(member->IsWaitingToGrowBack());
}

TEST_F(TentRopeTest, GridPointsAndKneesRoundHalvesToEven) {
    // The halves show the rule: 2.5 goes down to 2, 3.5 goes up to 4 and -2.5 goes to -2. Rounding
    // halves away from zero would give 3 and -3 for the first and last.
    const PointInsidePolygon::Point a = Tent::WrapGridPoint({2.5f, 0, 3.5f});
    EXPECT_EQ(a.x, 2);
    EXPECT_EQ(a.z, 4);
    const PointInsidePolygon::Point b = Tent::WrapGridPoint({-2.5f, 0, 1.4999f});
    EXPECT_EQ(b.x, -2);
    EXPECT_EQ(b.z, 1);
    // The results fit a grid step of 3, the spacing of the other knees used here. 7.4 / 3 is 2.47,
    // which rounds to 2 and gives 6; -4.6 / 3 is -1.53, which rounds to -2 and gives -6.
    EXPECT_EQ(Tent::KneeOnGrid({7.4f, 0, -4.6f}), Vector2Int(6, -6));
    EXPECT_EQ(Tent::KneeOnGrid({-1.4f, 0, 10.6f}), Vector2Int(0, 12));
}

TEST_F(TentRopeTest, TheThirdReReportOfTheFirstKneeCompletesWithinNine) {
    for (auto [distance, complete] : {std::pair{8.9f, true}, std::pair{9.1f, false}}) {
        tent_->ResetRope();
        PlacePlayer({distance, 0, 0});
        // The call refreshes the stored distance to the player, so it has to come after he is
        // placed and before the knees are reported again.
        tent_->UpdateCheckNearlyWrapped();
        for (Vector2Int knee : {Vector2Int(0, 0), Vector2Int(3, 6), Vector2Int(-3, 6)})
            tent_->AddKneePoint(knee);
        // Three knees are enough to set this flag, which allows a stray removal to reset the rope.
        EXPECT_TRUE(tent_->allowFailSafeRopeReset);
        tent_->AddKneePoint({0, 0});
        tent_->AddKneePoint({0, 0});
        EXPECT_FALSE(tent_->_pWrapComplete());
        tent_->AddKneePoint({0, 0});
        EXPECT_EQ(tent_->_pWrapComplete(), complete) << distance;
        EXPECT_EQ(tent_->_sequentialCount, 1);  // three knees: no loop evidence
    }
    EXPECT_TRUE(log_.Contains("ADD KNEE CONTAINS (0, 0) count:3 inital:(0, 0) L:9.1"));
    EXPECT_TRUE(log_.Contains("KNEE ARROWS"));
}

TEST_F(TentRopeTest, MoreThanFourKneesCompleteWithinTen) {
    for (auto [distance, complete] : {std::pair{9.9f, true}, std::pair{10.1f, false}}) {
        tent_->ResetRope();
        for (Vector2Int knee : {Vector2Int(0, 0), Vector2Int(6, 0), Vector2Int(9, 6),
                                Vector2Int(6, 12), Vector2Int(0, 12)})
            tent_->AddKneePoint(knee);
        PlacePlayer({-distance, 0, 0});
        tent_->UpdateCheckNearlyWrapped();
        // The knee reported again is the fourth of five and not the first, so with this many knees
        // the completion does not depend on going back to the start.
        for (int i = 0; i < 3; ++i) tent_->AddKneePoint({6, 12});
        EXPECT_EQ(tent_->_pWrapComplete(), complete) << distance;
    }
}

TEST_F(TentRopeTest, FourKneesReReportedThenWalkingWithinSevenCompletesAndResets) {
    Rebuild("ControlledRope");
    // Both objects are held by Ref, so the test can ask at the end whether they still exist. A raw
    // pointer to the captured one could not be tested that way.
    platform::Ref<WrappableObj> inside(Lone({6, 0, 6}));
    platform::Ref<WrappableObj> copy(Lone({5, 0, 5}));
    copy->SetRespawnTimer(6.0f);
    // At 20 units he is too far away for the repeated knees to complete the wrap. They leave a
    // sequential count of 2, and the wrap then completes once he walks within 7.
    PlacePlayer({20, 0, 0});
    SquareOfKnees();
    for (int i = 0; i < 3; ++i) tent_->AddKneePoint({12, 12});
    EXPECT_EQ(tent_->_sequentialCount, 2);
    EXPECT_TRUE(log_.Contains("KNEE _sequentialCount:2 _wrappendEndPointDistance:"));
    EXPECT_FALSE(tent_->_pWrapComplete());

    PlacePlayer({7.5f, 0, 0});
    Frames(1);
    EXPECT_TRUE(log_.Contains("UpdateCheckNearlyWrapped _wrappendEndPointDistance7.5"));
    EXPECT_FALSE(RopeRebuilt());

    PlacePlayer({6.5f, 0, 0});
    Frames(1);
    EXPECT_TRUE(log_.Contains("KNEE _wrapKneePoints:4"));
    EXPECT_TRUE(log_.Contains("KNEE WRAP COMPLETE"));
    EXPECT_TRUE(RopeRebuilt());
    EXPECT_FALSE(tent_->_pWrapComplete());  // the reset starts a new wrap
    // The waiting copy lies inside the square as well but is not counted.
    EXPECT_EQ(tent_->_wrapObjsToDestroy, 1);
    // Twelve frames are 1.5 s. The object is 72 squared units from the tent, so it lands after
    // 0.75 / (0.36 + 0.82) = 0.636 s and is gone half a second later, at about 1.14 s.
    Frames(12);
    EXPECT_EQ(tent_->_wrapObjsToDestroy, 0);
    // The visible object inside gives its three items; the waiting copy gives nothing.
    EXPECT_EQ(ItemsHeld(), 3);
    EXPECT_FALSE(inside);
    EXPECT_TRUE(copy);
}

TEST_F(TentRopeTest, RemovedKneesRenumberAndAStrayRemovalResetsOnlyWithTheFailSafeFlag) {
    tent_->ResetRope();
    // This also uses up the rebuild caused by the reset above, so that the next check can show
    // that the stray removal caused none.
    ASSERT_TRUE(RopeRebuilt());
    tent_->AddKneePoint({0, 0});
    tent_->RemoveKneePoint({9, 9});  // unknown, but the flag is not set
    EXPECT_FALSE(RopeRebuilt());
    tent_->AddKneePoint({3, 0});
    tent_->AddKneePoint({6, 0});
    tent_->RemoveKneePoint({3, 0});
    EXPECT_TRUE(log_.Contains("REMOVE KNEE (3, 0) _kneeCount 2 _sequentialCount 1"));
    tent_->AddKneePoint({9, 3});  // number 3 again
    EXPECT_EQ(tent_->_knees.at({9, 3}), 3);
    // Taking out (3, 0) lowered the count from 3 to 2, but (6, 0) kept its number 3. The next knee
    // takes the count plus one, so (9, 3) is number 3 as well. Knee numbers are therefore not
    // unique after a removal.
    EXPECT_EQ(tent_->_knees.at({6, 0}), 3);
    tent_->RemoveKneePoint({6, 0});
    tent_->RemoveKneePoint({9, 3});
    EXPECT_EQ(tent_->_kneeCount, 1);
    // One knee is left, but the flag set when there were three still stands, so this time an
    // unknown knee resets the rope.
    tent_->RemoveKneePoint({9, 9});
    EXPECT_TRUE(RopeRebuilt());
    EXPECT_TRUE(tent_->_knees.empty());
    EXPECT_FALSE(tent_->allowFailSafeRopeReset);
}

TEST_F(TentRopeTest, TheWrapAreaHoldsThePolygonItsEdgesANudgeTowardsTheCentreAndTheKnees) {
    EXPECT_FALSE(tent_->CheckPosIsInsideWrapArea({6, 0, 6}));
    EXPECT_TRUE(log_.Contains("CheckPosIsInsideWrapArea _wrapComplete = FALSE"));

    // A completion without knees captures nothing.
    platform::Ref<WrappableObj> near(Lone({0.5f, 0, 0.5f}));
    tent_->WrapComplete();
    EXPECT_TRUE(tent_->_pWrapComplete());
    EXPECT_FALSE(tent_->CheckPosIsInsideWrapArea({0, 0, 0}));
    Frames(12);
    EXPECT_EQ(ItemsHeld(), 0);
    EXPECT_TRUE(near);

    tent_->ResetRope();
    PlacePlayer({6, 0, 6});
    SquareOfKnees();
    tent_->WrapComplete();
    // The centre lies over the middle of the square, (6, 6). The nudge in the checks below is
    // towards this point.
    EXPECT_NEAR((tent_->_ropeWrapCenter - Vector3(6, 0.41f, 6)).magnitude(), 0.0f, 1e-4f);
    EXPECT_TRUE(tent_->CheckPosIsInsideWrapArea({6, 0, 6}));
    EXPECT_TRUE(log_.Contains("toCenter:0"));
    EXPECT_TRUE(tent_->CheckPosIsInsideWrapArea({12, 0, 6}));     // on an edge
    EXPECT_TRUE(tent_->CheckPosIsInsideWrapArea({13.2f, 0, 6}));  // two units in: (11, 6)
    // Two units towards the centre bring 15 to 13, still past the edge at 12, and the nearest
    // knees are about 6.7 away.
    EXPECT_FALSE(tent_->CheckPosIsInsideWrapArea({15, 0, 6}));
    EXPECT_FALSE(tent_->CheckPosIsInsideWrapArea({20, 0, 6}));

    // With the centre away from the polygon, only the knees' reach counts outside it.
    tent_->_ropeWrapCenter = {-13, 0, -13};
    // The nudge now leads away from the square, so it cannot help. The point counts because a knee
    // is close enough, and the next one, 1.6 from (0, 0), is already too far.
    EXPECT_TRUE(tent_->CheckPosIsInsideWrapArea({-1, 0, -1}));  // 1.41 from (0, 0)
    EXPECT_FALSE(tent_->CheckPosIsInsideWrapArea({-1.6f, 0, 0}));
    // A position on the centre itself has no direction towards it.
    EXPECT_FALSE(tent_->CheckPosIsInsideWrapArea({-13, 0, -13}));
}

TEST_F(TentRopeTest, OnlyObjectsInTheViewCountAsVisible) {
    WrappableObj* obj = Lone({0, 0, 0});
    platform::Camera* camera = GameManager::_pMainCamera();
    ASSERT_NE(camera, nullptr);
    camera->transform()->position({0, 0, -10});
    camera->transform()->rotation(platform::Quaternion::identity());
    EXPECT_TRUE(tent_->IsWrappableVisible(obj));
    // The unturned camera at z = -10 looks along +z, straight at the object. Half a turn about the
    // y axis puts the object behind it without moving either of them.
    camera->transform()->rotation(platform::Quaternion::Euler(0, 180, 0));
    EXPECT_FALSE(tent_->IsWrappableVisible(obj));
    EXPECT_FALSE(tent_->IsWrappableVisible(nullptr));
}

}  // namespace
