// Screen flows and their two-stage transitions: the orders, redirects and cancels, kept
// layers, history and ending, and new requests that meet a running transition.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "app/ScreenFlow.h"
#include "app/ScreenTransition.h"

namespace {

using namespace screentest;
using EOrder = ScreenTransition::EOrder;
using EStage = ScreenTransition::EStage;

// Moves the fixture's flow_ between probe screens and checks what shows, what the history holds
// and which callbacks ran. A test shows a starting screen, often hooks its handlers only then so
// that they see just the move under test, makes the request and steps frames while tweens run. A
// move between screens without tweens finishes inside the call, so tweens are added where a test
// must meet a transition midway. The helpers read what is left: the screens still showing, and
// logged lines with "Unexpected". InterruptTest reuses the fixture to repeat one interruption in
// different orders and stages.
class ScreenFlowTest : public ScreenTest {
protected:
    // Screens of the flow that show, in creation order of the list given.
    static std::vector<ScreenBase*> Shown(const std::vector<ScreenBase*>& screens) {
        std::vector<ScreenBase*> out;
        // A screen that is still tweening out counts as showing, so callers step past the exits
        // before they compare the list.
        for (ScreenBase* s : screens)
            if (s->_pIsShowing()) out.push_back(s);
        return out;
    }
    std::vector<std::string> UnexpectedLines() const {
        std::vector<std::string> out;
        // Matches lines such as "BlockSecondStage: Unexpected call" but not "Can only cancel
        // transition in IN stage!", so a refused cancel does not count as a stray stage end.
        for (const auto& line : Errors())
            if (line.find("Unexpected") != std::string::npos) out.push_back(line);
        return out;
    }
};

TEST_F(ScreenFlowTest, TheNextScreenComesAtTheBlockingExitsEndWhileOthersStillRun) {
    ProbeScreen* a = MakeScreen("A");
    ProbeScreen* b = MakeScreen("B");
    // The numbers are the frames of the way in and the way out, and -1 leaves that way without a
    // tween. A therefore appears at once, but has a blocking exit of 30 frames beside a
    // non-blocking one of 120.
    FakeTweener* blocking = AddTweener(a, -1, 30, true);
    FakeTweener* slow = AddTweener(a, -1, 120, false);
    flow_->ShowScreen(a, false, true, nullptr);
    int bShownAt = -1;
    // The handler stores the exact frame of B's show, which a check after Frames(40) could not
    // tell.
    b->_pOnShowScreen().Add([&] { bShownAt = platform::Time::frameCount(); });
    const int base = platform::Time::frameCount();
    flow_->ShowScreen(b, false, true, nullptr);
    Frames(40);
    // The 30 frames of the blocking exit come first and B shows on the frame after them; the
    // 120-frame tween has no part in it.
    EXPECT_EQ(bShownAt - base, 31);
    EXPECT_TRUE(slow->_pIsTweeningOut());
    EXPECT_FALSE(blocking->_pIsTweeningOut());
    EXPECT_TRUE(a->_pIsShowing()) << "A still tweens out";
    EXPECT_EQ(flow_->_pCurrentScreen(), b);
    // 40 + 100 frames go past the 120 of the slow tween, and only its end hides A.
    Frames(100);
    EXPECT_FALSE(a->_pIsShowing());
}

TEST_F(ScreenFlowTest, NewFirstShowsOverTheOldScreenAndGoesBackTheSameWay) {
    ProbeScreen* a = MakeScreen("A");
    ProbeScreen* b = MakeScreen("B");
    // The flag sits on the screen that comes in and turns the order of this move into IN_OUT.
    b->_isShowPreviousScreenWhileTweeningIn = true;
    AddTweener(b, 5, 5, true);
    flow_->ShowScreen(a, false, true, nullptr);
    flow_->ShowScreen(b, false, true, nullptr);
    EXPECT_EQ(flow_->_pTransitionManager()->_pOrder(), EOrder::IN_OUT);
    Frames(3);
    EXPECT_TRUE(a->_pIsShowing()) << "the old screen waits under the new one";
    EXPECT_TRUE(b->_pIsShowing());
    // 3 + 5 = 8 frames cover B's 5-frame show. A has no exit tween, so it is gone as soon as its
    // stage comes.
    Frames(5);
    EXPECT_FALSE(a->_pIsShowing());
    EXPECT_EQ(flow_->_pCurrentScreen(), b);
    EXPECT_EQ(flow_->_pScreenHistory().size(), 1u);

    flow_->ShowPreviousScreen(nullptr);
    // Here the flag is on the screen that leaves: A comes back first, without a tween, and stays
    // under B during B's 5 exit frames.
    EXPECT_EQ(flow_->_pTransitionManager()->_pOrder(), EOrder::IN_OUT) << "b leaves new-first";
    Frames(10);
    EXPECT_EQ(flow_->_pCurrentScreen(), a);
    EXPECT_FALSE(b->_pIsShowing());
}

TEST_F(ScreenFlowTest, ARequestDuringTheExitRedirectsTheTransition) {
    ProbeScreen* a = MakeScreen("A");
    ProbeScreen* b = MakeScreen("B");
    ProbeScreen* c = MakeScreen("C");
    AddTweener(a, -1, 5);
    flow_->ShowScreen(a, false, true, nullptr);
    bool first = false, second = false;
    flow_->ShowScreen(b, false, true, [&] { first = true; });
    // Two of A's five exit frames have run, so the second request meets the OUT stage, the one in
    // which a transition can still be given a new target.
    Frames(2);
    flow_->ShowScreen(c, false, true, [&] { second = true; });
    Frames(10);
    // The redirect replaces the callback along with the target: the caller that asked for B is
    // never told, and B never shows.
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_FALSE(b->_pIsShowing());
    EXPECT_EQ(Shown({a, b, c}), (std::vector<ScreenBase*>{c}));
    EXPECT_EQ(flow_->_pCurrentScreen(), c);
}

TEST_F(ScreenFlowTest, GoingBackWithoutAnythingToGoBackToCallsBackAtOnce) {
    ProbeScreen* a = MakeScreen("A");
    int called = 0;
    flow_->ShowPreviousScreen([&] { ++called; });
    EXPECT_EQ(called, 1) << "no current screen";
    // A first screen has no predecessor, so showing it adds nothing to the history and going back
    // still has no target.
    flow_->ShowScreen(a, false, true, nullptr);
    flow_->ShowPreviousScreen([&] { ++called; });
    EXPECT_EQ(called, 2) << "an empty history";
    EXPECT_EQ(flow_->_pCurrentScreen(), a);

    ProbeScreen* b = MakeScreen("B");
    AddTweener(b, 5, -1);
    flow_->ShowScreen(b, false, true, nullptr);
    // A left at once and B is in its 5-frame show. The request calls back without touching the
    // running move, which still ends on B.
    flow_->ShowPreviousScreen([&] { ++called; });
    EXPECT_EQ(called, 3) << "during a transition";
    Frames(8);
    EXPECT_EQ(flow_->_pCurrentScreen(), b);
}

TEST_F(ScreenFlowTest, EndPushesTheLastScreenAndTellsTheEndBeforeTheCaller) {
    ProbeScreen* a = MakeScreen("A");
    flow_->ShowScreen(a, false, true, nullptr);
    std::vector<std::string> order;
    flow_->_pOnEnd().Add([&] { order.push_back("end"); });
    flow_->_pOnScreenChanged().Add([&] { order.push_back("changed"); });
    flow_->End([&] { order.push_back("caller"); });
    // With no tweens the whole ending runs inside End, so the order is complete here without
    // stepping a frame.
    EXPECT_EQ(order, (std::vector<std::string>{"changed", "end", "caller"}));
    ASSERT_EQ(flow_->_pScreenHistory().size(), 1u);
    EXPECT_EQ(flow_->_pScreenHistory()[0].get(), a);
    EXPECT_EQ(flow_->_pCurrentScreen(), nullptr);
    EXPECT_FALSE(a->_pIsShowing());
}

TEST_F(ScreenFlowTest, ASharedLayerStaysShownWithoutAnExitOrASecondShow) {
    ProbeScreen* a = MakeScreen("A");
    ProbeScreen* b = MakeScreen("B");
    ProbeScreen* shared = MakeScreen("Shared");
    ProbeScreen* own = MakeScreen("Own");
    a->AddLayer(shared);
    a->AddLayer(own);
    b->AddLayer(shared);
    flow_->ShowScreen(a, false, true, nullptr);
    EXPECT_TRUE(shared->_pIsShowing());
    EXPECT_TRUE(own->_pIsShowing());
    int sharedShows = 0, sharedExits = 0;
    // Hooked after A brought the layer up, so both counters start at zero for the move from A to
    // B.
    shared->_pOnShowScreen().Add([&] { ++sharedShows; });
    shared->_pOnExitScreen().Add([&] { ++sharedExits; });
    flow_->ShowScreen(b, false, true, nullptr);
    EXPECT_EQ(sharedShows, 0);
    EXPECT_EQ(sharedExits, 0);
    EXPECT_TRUE(shared->_pIsShowing());
    // The layer that B does not list goes away with A, which shows that only layers common to both
    // screens are kept.
    EXPECT_FALSE(own->_pIsShowing());
}

TEST_F(ScreenFlowTest, AMoveToItselfExitsAndShowsAgain) {
    ProbeScreen* a = MakeScreen("A");
    flow_->ShowScreen(a, false, true, nullptr);
    // Filled by the second request only, since the first show is over before the handlers are
    // added. The exit must complete before the show; the other way round A would end hidden.
    std::vector<std::string> order;
    a->_pOnExitComplete().Add([&] { order.push_back("exit"); });
    a->_pOnShowComplete().Add([&] { order.push_back("show"); });
    flow_->ShowScreen(a, false, true, nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"exit", "show"}));
    EXPECT_TRUE(a->_pIsShowing());
    EXPECT_EQ(flow_->_pCurrentScreen(), a);
}

TEST_F(ScreenFlowTest, ATransitionWithoutTweensCompletesInsideTheCallAndTellsOnce) {
    ProbeScreen* a = MakeScreen("A");
    ProbeScreen* b = MakeScreen("B");
    flow_->ShowScreen(a, false, true, nullptr);
    int changes = 0;
    flow_->_pOnScreenChanged().Add([&] { ++changes; });
    bool done = false;
    flow_->ShowScreen(b, false, true, [&] { done = true; });
    EXPECT_TRUE(done);
    // Both stages run within one call, yet the change is told once for the move and not once for
    // each stage.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(flow_->_pIsTransitioning());
}

TEST_F(ScreenFlowTest, ACompletionThatStartsTheNextTransitionKeepsItsOwnStages) {
    ProbeScreen* a = MakeScreen("A");
    ProbeScreen* b = MakeScreen("B");
    ProbeScreen* c = MakeScreen("C");
    // Only C has a tween, so the move to B completes within its call while the move started from
    // B's callback is still running when that call returns. Whatever the outer transition does
    // after its callback must leave the inner one's stage and counters alone.
    AddTweener(c, 4, -1);
    flow_->ShowScreen(a, false, true, nullptr);
    bool cDone = false;
    flow_->ShowScreen(b, false, true,
                      [&] { flow_->ShowScreen(c, false, true, [&] { cDone = true; }); });
    Frames(8);
    EXPECT_TRUE(cDone);
    EXPECT_EQ(flow_->_pCurrentScreen(), c);
    EXPECT_EQ(Shown({a, b, c}), (std::vector<ScreenBase*>{c}));
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(UnexpectedLines().empty()) << UnexpectedLines().front();
    // The second stage's own counter: the same holds when the stage is the one that shows.
    b->_isShowPreviousScreenWhileTweeningIn = true;
    bool bDone = false;
    flow_->ShowScreen(a, false, true,
                      [&] { flow_->ShowScreen(b, false, true, [&] { bDone = true; }); });
    // Neither A nor B has a tween and C has none on its way out, so these frames only give a stray
    // stage end time to show itself in the log.
    Frames(8);
    EXPECT_TRUE(bDone);
    EXPECT_EQ(Shown({a, b, c}), (std::vector<ScreenBase*>{b}));
    EXPECT_TRUE(UnexpectedLines().empty()) << UnexpectedLines().front();
}

// A new request while a transition runs in each of its four states: afterwards exactly one
// screen shows, the flow's current one, the history holds no screen twice in a row, and no
// stage end went astray.
struct InterruptCase {
    // Also the suffix of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    EOrder order;
    // The stage of the move from A to B that the request for X has to meet.
    EStage stage;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// InterruptCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const InterruptCase& c, std::ostream* os) {
    *os << c.name;
}
// The fixture already derives from the GoogleTest base class, so the parameter comes through
// WithParamInterface; TestWithParam would bring in that base a second time.
class InterruptTest : public ScreenFlowTest, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(InterruptTest, ANewRequestLeavesOneShownScreen) {
    const InterruptCase& c = GetParam();
    ProbeScreen* a = MakeScreen("A");
    ProbeScreen* b = MakeScreen("B");
    ProbeScreen* x = MakeScreen("X");
    // Blocking tweens of 6 frames in and out, so each stage lasts a while.
    AddTweener(a, 6, 6);
    AddTweener(b, 6, 6);
    AddTweener(x, 6, 6);
    flow_->ShowScreen(a, false, true, nullptr);
    // Lets A's 6-frame show end, so that the move to B starts from a settled screen.
    Frames(8);
    ASSERT_EQ(flow_->_pCurrentScreen(), a);

    b->_isShowPreviousScreenWhileTweeningIn = c.order == EOrder::IN_OUT;
    bool oldDone = false, newDone = false;
    flow_->ShowScreen(b, false, true, [&] { oldDone = true; });
    Frames(2);
    // Two frames in, the first stage is running. A case that wants the second stage waits until
    // frame 8, past the first 6 frames and before the second tween ends: OldFirstDuringShow sees
    // OUT at frame 2 and IN at frame 8.
    if (flow_->_pTransitionManager()->_pCurrentStage() != c.stage) Frames(6);
    ASSERT_EQ(flow_->_pTransitionManager()->_pOrder(), c.order);
    // A fatal check, because a request that met another stage would test a different case under
    // this name.
    ASSERT_EQ(flow_->_pTransitionManager()->_pCurrentStage(), c.stage);

    flow_->ShowScreen(x, false, true, [&] { newDone = true; });
    // Long enough for what is left of the old move and for X's own 6-frame show.
    Frames(40);
    EXPECT_TRUE(newDone);
    EXPECT_EQ(flow_->_pCurrentScreen(), x);
    EXPECT_EQ(Shown({a, b, x}), (std::vector<ScreenBase*>{x}));
    for (ScreenBase* s : {static_cast<ScreenBase*>(a), static_cast<ScreenBase*>(b)}) {
        // Not showing is not enough: a screen that was left must also be inactive and no longer
        // tied to the flow.
        EXPECT_FALSE(s->gameObject()->activeSelf()) << s->_pScreenName();
        EXPECT_EQ(s->_pScreenFlow(), nullptr) << s->_pScreenName();
    }
    const auto& history = flow_->_pScreenHistory();
    for (std::size_t i = 1; i < history.size(); ++i)
        EXPECT_NE(history[i].get(), history[i - 1].get()) << "history entry " << i;
    // The flow was asked to leave a screen twice, for B and for X, so A and B are the most it can
    // hold.
    EXPECT_LE(history.size(), 2u);
    EXPECT_TRUE(UnexpectedLines().empty()) << UnexpectedLines().front();
    EXPECT_FALSE(oldDone) << "the interrupted move never completes";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, InterruptTest,
    ::testing::Values(InterruptCase{"OldFirstDuringExit", EOrder::OUT_IN, EStage::OUT},
                      InterruptCase{"OldFirstDuringShow", EOrder::OUT_IN, EStage::IN},
                      InterruptCase{"NewFirstDuringShow", EOrder::IN_OUT, EStage::IN},
                      InterruptCase{"NewFirstDuringExit", EOrder::IN_OUT, EStage::OUT}),
    [](const ::testing::TestParamInfo<InterruptCase>& info) { return info.param.name; });

TEST_F(ScreenFlowTest, ARequestMeetingTheOldScreensExitIsStillRefusedAsACancel) {
    ProbeScreen* a = MakeScreen("A");
    ProbeScreen* b = MakeScreen("B");
    ProbeScreen* x = MakeScreen("X");
    AddTweener(a, -1, 6);
    // B has no tween in, so its stage ends inside the call and the transition is already waiting
    // for A's 6-frame exit.
    b->_isShowPreviousScreenWhileTweeningIn = true;
    flow_->ShowScreen(a, false, true, nullptr);
    flow_->ShowScreen(b, false, true, nullptr);
    ASSERT_EQ(flow_->_pTransitionManager()->_pCurrentStage(), EStage::OUT);
    flow_->ShowScreen(x, false, true, nullptr);
    // Cancel accepts only the IN stage and logs this line in OUT, but the request still goes
    // through and X ends up as the one shown screen.
    EXPECT_TRUE(log_.Contains("[ScreenTransition] Can only cancel transition in IN stage!"));
    // B was fully shown: it is where the move to X started, and it is in the history.
    ASSERT_EQ(flow_->_pScreenHistory().size(), 2u);
    EXPECT_EQ(flow_->_pScreenHistory()[1].get(), b);
    Frames(10);
    EXPECT_EQ(Shown({a, b, x}), (std::vector<ScreenBase*>{x}));
}

TEST_F(ScreenFlowTest, TransitionErrorsLeaveItIdle) {
    // A transition of its own, apart from the flow's, so each call meets it idle.
    ScreenTransition t;
    bool called = false;
    t.Init(nullptr, nullptr, EOrder::OUT_IN, [&] { called = true; });
    ProbeScreen* a = MakeScreen("A");
    // The first argument is valid this time, so the order is what gets reported, although the
    // second screen is null.
    t.Init(a, nullptr, EOrder::NULL_, [&] { called = true; });
    t.Modify([&] { called = true; });
    t.Modify(a, [&] { called = true; });
    t.Cancel();
    t.BlockSecondStage();
    flow_->ShowScreen(nullptr, false, false, nullptr);
    EXPECT_FALSE(called);
    EXPECT_EQ(t._pCurrentStage(), EStage::NULL_);
    // The order follows the calls above. The two Modify calls account for a single line here, so
    // seven calls on t and the flow give six lines.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "[ScreenTransition] Init: Null screenOut",
                            "[ScreenTransition] Init: Unexpected order: NULL",
                            "[ScreenTransition] Can only modify transition in OUT stage!",
                            "[ScreenTransition] Can only cancel transition in IN stage!",
                            "[ScreenTransition] BlockSecondStage: Unexpected call",
                            "[ScreenFlow] Null nextScreen"}));
}

}  // namespace
