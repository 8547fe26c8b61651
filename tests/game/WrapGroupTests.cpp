// Wrap groups: contact marks, the half rule, the fail-safe timer, loops, lengths and the
// squeeze point.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WrapFixture.h"
#include "platform/physics/ParticleRope.h"
#include "platform/physics/RopeAttachment.h"
#include "platform/tween/Tweens.h"

namespace {

using platform::Vector3;

TEST_F(WrapTest, TheFailSafeLastsByMemberCountOnceAMemberIsWrapped) {
    EXPECT_FLOAT_EQ(WrappableGroup::FailsafeTimeout(0), 4.0f);
    EXPECT_NEAR(WrappableGroup::FailsafeTimeout(1), 2.857143f, 1e-5f);
    EXPECT_FLOAT_EQ(WrappableGroup::FailsafeTimeout(2), 2.75f);
    EXPECT_FLOAT_EQ(WrappableGroup::FailsafeTimeout(5), 2.75f);

    struct Case {
        int members;
        int wrapped;
        float armed;  // 0: not armed
    } cases[] = {
        {0, 0, 0.0f},  // an empty group never arms
        {1, 0, 0.0f},  // nor one with nothing wrapped, although 0 >= 1 / 2
        {1, 1, 2.857143f}, {2, 1, 2.75f}, {4, 1, 0.0f},  // half of four is two
        {4, 2, 2.75f},     {5, 2, 2.75f},                // half of five, rounded down
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        WrappableGroup* group =
            MakeGroup(fmt::format("G{}", n), {0, 0, 40.0f * static_cast<float>(n)}, c.members);
        ASSERT_EQ(static_cast<int>(group->_pWrappables().size()), c.members);
        std::vector<WrappableObj*> touched;
        for (int i = 0; i < c.wrapped; ++i) touched.push_back(Member(group, i));
        Report(group, touched);
        Frames(1);
        EXPECT_NEAR(group->_pWrapFailsafeTimeout(), c.armed, 1e-5f)
            << c.members << " members, " << c.wrapped << " wrapped";
        platform::Object::Destroy(group->gameObject());
        Frames(1);
    }
}

TEST_F(WrapTest, TheTimerFreezesBelowHalfAndResumes) {
    WrappableGroup* group = MakeGroup("G", {0, 0, 5}, 4);
    PlacePlayer({0, 0, 20});  // farther than 15: an expiry resets the rope
    Report(group, {Member(group, 0), Member(group, 1)});
    Frames(1);
    EXPECT_FLOAT_EQ(group->_pWrapFailsafeTimeout(), 2.75f);
    Frames(2);
    EXPECT_FLOAT_EQ(group->_pWrapFailsafeTimeout(), 2.5f);
    Report(group, {Member(group, 0)});
    Frames(4);
    EXPECT_FLOAT_EQ(group->_pWrapFailsafeTimeout(), 2.5f);
    Report(group, {Member(group, 0), Member(group, 2)});
    Frames(1);
    EXPECT_FLOAT_EQ(group->_pWrapFailsafeTimeout(), 2.375f);
}

TEST_F(WrapTest, ALoopCountsOnlyInTheLastStretchOfTheTimer) {
    // Timer values after one frame of 0.125 s: 0.7 recognises the loop, 0.8 does not.
    for (auto [before, loop] : {std::pair{0.825f, true}, std::pair{0.925f, false}}) {
        tent_->_wrapComplete = false;
        WrappableGroup* group = MakeGroup("G", {0, 0, 5}, 4);
        WrappableObj* first = Member(group, 0);
        Report(group, {first, Member(group, 1)});
        ASSERT_EQ(group->_pFirstWrappable(), first);
        PlacePlayer(first->transform()->position() + Vector3(0.5f, 0, 0));
        group->_pWrapFailsafeTimeout(before);
        Frames(1);
        EXPECT_EQ(tent_->_pWrapComplete(), loop) << before;
        EXPECT_EQ(log_.Contains("CheckForLoopCondition LOOP COMPLETE"), loop) << before;
        if (loop) {
            // The tent's completion captured the group: four visible members, twelve items
            // once they land.
            platform::Tweens::KillAll(true);
            EXPECT_EQ(ItemsHeld(), 12);
            EXPECT_TRUE(group->_pWrappables().empty());
        } else {
            EXPECT_NEAR(group->_pWrapFailsafeTimeout(), 0.8f, 1e-5f);
        }
        platform::Object::Destroy(group->gameObject());
        Frames(1);
        log_.Clear();
    }
}

TEST_F(WrapTest, AtExpiryThePlayersDistanceDecidesBetweenCompletionAndReset) {
    for (auto [distance, complete] : {std::pair{14.9f, true}, std::pair{15.1f, false}}) {
        tent_->_wrapComplete = false;
        WrappableGroup* group = MakeGroup("G", {0, 0, 5}, 2);
        Report(group, {Member(group, 0)});
        PlacePlayer({distance, 0, 5});
        group->_pWrapFailsafeTimeout(0.1f);
        Frames(1);
        EXPECT_EQ(tent_->_pWrapComplete(), complete) << distance;
        EXPECT_EQ(RopeRebuilt(), !complete) << distance;
        // The timer is spent and re-arms at once: for the emptied group after a completion.
        EXPECT_FLOAT_EQ(group->_pWrapFailsafeTimeout(), complete ? 4.0f : 2.75f) << distance;
        platform::Object::Destroy(group->gameObject());
        Frames(1);
    }
}

TEST_F(WrapTest, ContactMarksAreRebuiltAtEveryReport) {
    WrappableGroup* group = MakeGroup("G", {0, 0, 5}, 3);
    WrappableObj* a = Member(group, 0);
    WrappableObj* b = Member(group, 1);
    auto report = [&](std::vector<std::pair<WrappableObj*, float>> touched) {
        std::vector<platform::RopeContact> contacts;
        for (auto [obj, d] : touched) {
            platform::RopeContact c;
            c.collider_ = platform::Ref(ColliderOf(obj));
            c.distance = d;
            contacts.push_back(c);
        }
        group->OnSolverContacts(nullptr, contacts);
    };
    // 0.24 touches, 0.26 does not; the first after a contact-free report is the first.
    report({{a, 0.24f}, {b, 0.26f}});
    EXPECT_TRUE(a->IsWrapped());
    EXPECT_FALSE(b->IsWrapped());
    EXPECT_EQ(group->_pFirstWrappable(), a);
    // a leaves the rope: unwrapped at this report; it stays first while it was wrapped
    // before, and is dropped at the next report it is still off the rope.
    report({{b, 0.1f}});
    EXPECT_FALSE(a->IsWrapped());
    EXPECT_TRUE(b->IsWrapped());
    EXPECT_EQ(group->_pFirstWrappable(), a);
    report({{b, 0.1f}});
    EXPECT_EQ(group->_pFirstWrappable(), nullptr);
    // b was wrapped before: it does not become first until a report with nothing wrapped.
    report({{b, 0.1f}});
    EXPECT_EQ(group->_pFirstWrappable(), nullptr);
    report({});
    EXPECT_FALSE(b->IsWrapped());
    report({{b, 0.1f}});
    EXPECT_EQ(group->_pFirstWrappable(), b);

    // A neighbour's member touched by the same rope is the neighbour's business.
    WrappableGroup* other = MakeGroup("Other", {0, 0, 12}, 2);
    report({});
    report({{Member(other, 0), 0.1f}});
    EXPECT_EQ(group->_pFirstWrappable(), nullptr);
    EXPECT_FALSE(Member(other, 0)->IsWrapped());
}

TEST_F(WrapTest, AGroupHearsTheNearestSolverAndMarksWhatTheRopeTouches) {
    WrappableGroup* group = MakeGroup("G", {0, 0, 5}, 2);
    // No solver: a search at once, then none for half a second.
    auto* near = platform::GameObject::Create("NearSolver");
    near->transform()->position({0, 0, 6});
    auto* solver = near->AddComponent<platform::RopeSolver>();
    solver->gravity(Vector3::zero());
    auto* far = platform::GameObject::Create("FarSolver");
    far->transform()->position({0, 0, 60});
    far->AddComponent<platform::RopeSolver>();
    Frames(4);  // the search that found nothing blocks the next one for 0.5 s
    EXPECT_EQ(group->solver.get(), nullptr);
    Frames(1);
    EXPECT_EQ(group->solver.get(), solver);

    // A rope held across the first member's collider marks it at the next report.
    auto* ropeObj = platform::GameObject::Create("Rope");
    ropeObj->transform()->SetParent(near->transform(), false);
    const Vector3 at = Member(group, 0)->transform()->position() + Vector3(0.2f, 0, 0);
    platform::RopeBlueprint bp;
    bp.thickness = 0.1f;
    platform::RopeControlPoint p0, p1;
    p0.position = ropeObj->transform()->InverseTransformPoint(at + Vector3(0, 0, -2));
    p1.position = ropeObj->transform()->InverseTransformPoint(at + Vector3(0, 0, 2));
    bp.controlPoints = {p0, p1};
    ropeObj->AddComponent<platform::ParticleRope>()->SetBlueprint(bp);
    for (int end : {0, 1}) {
        auto* anchor = platform::GameObject::Create("Anchor");
        anchor->transform()->position(at + Vector3(0, 0, end == 0 ? -2.0f : 2.0f));
        auto* tie = ropeObj->AddComponent<platform::RopeAttachment>();
        tie->target(anchor->transform());
        tie->particleGroup(end);
    }
    Frames(2);
    EXPECT_TRUE(Member(group, 0)->IsWrapped());
    EXPECT_FALSE(Member(group, 1)->IsWrapped());
    EXPECT_EQ(group->_pFirstWrappable(), Member(group, 0));
    EXPECT_EQ(rope_->_pActiveWrapGroup(), group);

    // The rope goes: the marks go at the next report, and the rope lets the group go.
    platform::Object::Destroy(ropeObj);
    Frames(2);
    EXPECT_FALSE(Member(group, 0)->IsWrapped());
    EXPECT_EQ(rope_->_pActiveWrapGroup(), nullptr);
}

TEST_F(WrapTest, TheWrapLengthBlendsTheReachWithItsRunningMaximum) {
    WrappableGroup* group = MakeGroup("G", {0, 0, 6}, 2);
    // Nothing wrapped: b is 2 and a is 0.
    EXPECT_NEAR(group->GetWrapLength(), 2.0f * 0.382f, 1e-5f);
    EXPECT_NEAR(group->_pMaxWrapLength(), 0.764f, 1e-5f);

    WrappableObj* m0 = Member(group, 0);  // (1.2, 0, 6)
    WrappableObj* m1 = Member(group, 1);  // (-1.2, 0, 6)
    PlacePlayer({5, 0, 6});
    Report(group, {m0, m1});
    const float b = Vector3::Distance(Vector3::zero(), m0->transform()->position());
    const float a = Vector3::Distance({5, 0, 6}, m1->transform()->position());
    const float expected = (a + b) * 0.382f + 0.764f * 0.618f;
    group->GetWrapLength();
    EXPECT_NEAR(group->_pWrapLength(), expected, 1e-4f);
    EXPECT_NEAR(group->_pMaxWrapLength(), expected, 1e-4f);
    // The smoothed value started at the first estimate and follows in the frame.
    EXPECT_NEAR(group->_pSmoothedWrapLength(), 0.764f, 1e-5f);
    Frames(1);
    EXPECT_GT(group->_pSmoothedWrapLength(), 0.764f);
    EXPECT_LT(group->_pSmoothedWrapLength(), expected);
}

TEST_F(WrapTest, TheSqueezePointWeighsMembersDoubleInSmallGroups) {
    PlacePlayer({0, 0, 0});
    WrappableGroup* pair = MakeGroup("Pair", {0, 0, 10}, 2);  // (1.2, 0, 10), (-1.2, 0, 10)
    EXPECT_NEAR((pair->CalcSqueezePosition() - Vector3(0, 0, 40.0f / 5.0f)).magnitude(), 0, 1e-4f);
    WrappableGroup* four = MakeGroup("Four", {0, 0, 20}, 4);
    EXPECT_NEAR((four->CalcSqueezePosition() - Vector3(0, 0, 80.0f / 5.0f)).magnitude(), 0, 1e-4f);
}

TEST_F(WrapTest, GroupSwitchesResetTheRopeAtMostOnceASecond) {
    WrappableGroup* a = MakeGroup("A", {0, 0, 5}, 2);
    WrappableGroup* b = MakeGroup("B", {0, 0, 12}, 2);
    Report(a, {Member(a, 0)});  // a keeps claiming the rope every frame
    Rope* first = rope_;
    first->SetActiveWrapGroup(a);
    EXPECT_TRUE(log_.Contains("SetActiveWrapGroup: A"));
    first->SetActiveWrapGroup(b);
    first->SetActiveWrapGroup(a);
    EXPECT_EQ(first->_pActiveWrapGroup(), a);
    EXPECT_TRUE(RopeRebuilt());
    // The new rope keeps the pause: a switch on it within the second resets nothing.
    Frames(1);  // a claims the new rope
    EXPECT_EQ(rope_->_pActiveWrapGroup(), a);
    rope_->SetActiveWrapGroup(b);
    EXPECT_FALSE(RopeRebuilt());
    EXPECT_EQ(rope_->_pActiveWrapGroup(), b);
    Frames(8);  // past the second; a took the rope back meanwhile
    EXPECT_FALSE(RopeRebuilt());
    rope_->SetActiveWrapGroup(b);
    EXPECT_TRUE(RopeRebuilt());
    rope_->ClearActiveWrapGroup();
    EXPECT_EQ(rope_->_pActiveWrapGroup(), nullptr);
}

// A reset inside the rope's own call destroys the rope only at the end of the frame, so
// what the call does afterwards lands on a live object.
class DestroyThenSwitch : public platform::Behaviour {
public:
    platform::Ref<Rope> rope;
    platform::Ref<WrappableGroup> group;
    bool aliveAfter = false;
    WrappableGroup* activeAfter = nullptr;

protected:
    void Update() override {
        if (!rope) return;
        platform::Object::Destroy(rope->gameObject());
        rope->SetActiveWrapGroup(group.get());
        aliveAfter = static_cast<bool>(rope);
        activeAfter = rope->_pActiveWrapGroup();
        rope.reset();
    }
};

TEST_F(WrapTest, ARopeDestroyedDuringItsOwnCallLivesToTheEndOfTheFrame) {
    WrappableGroup* group = MakeGroup("G", {0, 0, 5}, 2);
    auto* probe = platform::GameObject::Create("Probe")->AddComponent<DestroyThenSwitch>();
    probe->rope = platform::Ref(rope_);
    probe->group = platform::Ref(group);
    platform::Ref<Rope> watch(rope_);
    Frames(1);
    EXPECT_TRUE(probe->aliveAfter);
    EXPECT_EQ(probe->activeAfter, group);
    EXPECT_FALSE(watch);
    Frames(2);  // the group's next steps find no rope and do not fail
}

}  // namespace
