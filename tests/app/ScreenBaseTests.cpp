// The screen state machine: hard and soft completion of shows and exits in either stage of a
// transition, repeated and cancelled shows, layers, the back key, depth, the safe area and the
// static helpers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "app/ScreenBase.h"
#include "app/ScreenFlow.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace screentest;
using platform::Color;

// How the moving screen tweens in a case: with no tweener at all, with one the transition must
// wait for, or with one it may overtake.
enum class Kind { None, Blocking, NonBlocking };
// The half of the transition in which the screen under test moves. The other screen takes the
// other half.
enum class Stage { First, Second };
enum class Move { Show, Exit };

// One row of the completion table. Its three frame numbers count from the frame in which the move
// is requested, so the absolute frame count at the start of a test does not matter.
struct CompletionCase {
    const char* name;
    Kind kind;
    Stage stage;
    Move move;
    // Frames after the request; 0 is inside the call, -1 never.
    int soft;
    // The frame in which the screen's own complete event fires, after its tween has ended. It can
    // come later than the end of the whole transition, as in NonBlockingShowFirst with 4 against
    // 1.
    int hard;
    int transitionDone;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. A failing case is then printed by its name instead of as raw bytes.
void PrintTo(const CompletionCase& c, std::ostream* os) {
    *os << c.name;
}

// ScreenTest is already a test fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second testing::Test base.
class CompletionTest : public ScreenTest, public ::testing::WithParamInterface<CompletionCase> {};

// The screen S moves in the stage the case names, with one tweener of three frames (or none);
// the other screen A has no tweens.
TEST_P(CompletionTest, SoftAndHardCompletionComeWhenTheStageAllows) {
    const CompletionCase& c = GetParam();
    ProbeScreen* a = MakeScreen("A");
    ProbeScreen* s = MakeScreen("S");
    if (c.kind != Kind::None) {
        const bool blocking = c.kind == Kind::Blocking;
        // The tweener gets a length only for the direction under test. With -1 the other direction
        // has no tween, so an exiting S is fully shown before the measured move begins.
        if (c.move == Move::Show)
            AddTweener(s, 3, -1, blocking);
        else
            AddTweener(s, -1, 3, blocking);
    }
    // The screen in decides the order: new first (IN_OUT) puts the show in the first stage.
    const bool showFirst =
        c.move == Move::Show ? c.stage == Stage::First : c.stage == Stage::Second;
    // The first screen is put up merely to set the scene, and the move to the second one is
    // measured. S is therefore the incoming screen in a show case and the outgoing one in an exit
    // case.
    ProbeScreen* before = c.move == Move::Show ? a : s;
    ProbeScreen* after = c.move == Move::Show ? s : a;
    // The flag is read from the incoming screen, so it is set on that one whichever screen is S.
    // For BlockingExitSecond it is true: A shows first and S leaves in the second stage.
    after->_isShowPreviousScreenWhileTweeningIn = showFirst;
    flow_->ShowScreen(before, false, true, nullptr);
    ASSERT_EQ(flow_->_pCurrentScreen(), before);

    // Taken once the opening screen has settled and right before the request, so an event that
    // fires inside the call gives 0.
    const int base = platform::Time::frameCount();
    int hard = -1, done = -1;
    auto& event = c.move == Move::Show ? s->_pOnShowComplete() : s->_pOnExitComplete();
    // Each firing overwrites the number. Together with the two extra frames run below, a second,
    // later firing would change the result and fail the case instead of passing unnoticed.
    event.Add([&] { hard = platform::Time::frameCount() - base; });
    flow_->ShowScreen(after, false, true, [&] { done = platform::Time::frameCount() - base; });
    FramesUntil([&] { return hard >= 0 && done >= 0; }, 10);
    Frames(2);

    // A negative frame means that the soft hook did not run. It is mapped to -1 before the base is
    // taken off; with a base of 12 the plain subtraction would give -13 and miss the expected
    // value.
    const int softFrame = c.move == Move::Show ? s->lastSoftShowFrame : s->lastSoftExitFrame;
    EXPECT_EQ(softFrame < 0 ? -1 : softFrame - base, c.soft);
    EXPECT_EQ(hard, c.hard);
    EXPECT_EQ(done, c.transitionDone);
    EXPECT_EQ(s->_pIsShowing(), c.move == Move::Show);
    EXPECT_EQ(s->gameObject()->activeSelf(), c.move == Move::Show);
    EXPECT_EQ(flow_->_pCurrentScreen(), after);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Columns are soft, hard and transition done. By these rows a three-frame tween completes in frame
// 4. In NonBlockingShowFirst the transition ends in frame 1 while S tweens on until 4; in
// NonBlockingShowSecond nothing follows S, so the transition waits until 4 despite the
// non-blocking tween. The last argument makes the test names, which must be unique and without
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Screens, CompletionTest,
    ::testing::Values(
        CompletionCase{"NoTweensShowFirst", Kind::None, Stage::First, Move::Show, 0, 0, 0},
        CompletionCase{"NoTweensShowSecond", Kind::None, Stage::Second, Move::Show, -1, 0, 0},
        CompletionCase{"NoTweensExitFirst", Kind::None, Stage::First, Move::Exit, 0, 0, 0},
        CompletionCase{"NoTweensExitSecond", Kind::None, Stage::Second, Move::Exit, -1, 0, 0},
        CompletionCase{"BlockingShowFirst", Kind::Blocking, Stage::First, Move::Show, 4, 4, 4},
        CompletionCase{"BlockingShowSecond", Kind::Blocking, Stage::Second, Move::Show, -1, 4, 4},
        CompletionCase{"BlockingExitFirst", Kind::Blocking, Stage::First, Move::Exit, 4, 4, 4},
        CompletionCase{"BlockingExitSecond", Kind::Blocking, Stage::Second, Move::Exit, -1, 4, 4},
        // Soft before hard only for the stage that runs first.
        CompletionCase{"NonBlockingShowFirst", Kind::NonBlocking, Stage::First, Move::Show, 1, 4,
                       1},
        CompletionCase{"NonBlockingShowSecond", Kind::NonBlocking, Stage::Second, Move::Show, -1, 4,
                       4},
        CompletionCase{"NonBlockingExitFirst", Kind::NonBlocking, Stage::First, Move::Exit, 1, 4,
                       1},
        CompletionCase{"NonBlockingExitSecond", Kind::NonBlocking, Stage::Second, Move::Exit, -1, 4,
                       4}),
    [](const ::testing::TestParamInfo<CompletionCase>& info) { return info.param.name; });

using ScreenBaseTest = ScreenTest;

// There is no tweener, so both moves complete inside their calls and the order can be compared
// without running a frame. Code in an exit event can rely on running before the exit callback, but
// a show event comes after the show callback.
TEST_F(ScreenBaseTest, TheEventComesLastAtAShowAndBeforeTheCallbacksAtAnExit) {
    ProbeScreen* s = MakeScreen("S");
    std::vector<std::string> order;
    s->_pOnShowScreen().Add([&] { order.push_back("show hook"); });
    s->_pOnShowComplete().Add([&] { order.push_back("show event"); });
    s->_pOnExitScreen().Add([&] { order.push_back("exit hook"); });
    s->_pOnExitComplete().Add([&] { order.push_back("exit event"); });
    s->ShowScreen(flow_, false, [&] { order.push_back("show callback"); });
    s->ExitScreen(false, false, [&] { order.push_back("exit callback"); });
    EXPECT_EQ(order, (std::vector<std::string>{"show hook", "show callback", "show event",
                                               "exit hook", "exit event", "exit callback"}));
    EXPECT_FALSE(s->gameObject()->activeSelf());
    // An exit clears the flow the screen is shown in but keeps the second pointer. That is the one
    // Navigate, NavigateBack and EndFlow report when it is null, so a screen that has just left
    // can still navigate.
    EXPECT_EQ(s->_pScreenFlow(), nullptr);
    EXPECT_EQ(s->_pScreenFlowForNavigateEndFlow(), flow_) << "kept after the exit";
}

TEST_F(ScreenBaseTest, ARepeatedShowCutsTheTweenShortAndRunsEveryPendingCallback) {
    ProbeScreen* s = MakeScreen("S");
    FakeTweener* t = AddTweener(s, 10, -1);
    int hooks = 0, first = 0, second = 0;
    s->_pOnShowScreen().Add([&] { ++hooks; });
    s->ShowScreen(flow_, false, [&] { ++first; });
    Frames(2);
    EXPECT_EQ(s->_pCurrentTweenType(), ScreenBase::ScreenTweenType::TweenIn);
    s->ShowScreen(flow_, false, [&] { ++second; });
    // No frame runs between the second show and these checks, so the forced end of the tween and
    // both callbacks happen inside that call. The show hook runs again even though the screen was
    // already showing.
    EXPECT_EQ(hooks, 2);
    EXPECT_EQ(t->forcedEnds, 1);
    EXPECT_EQ(t->inBegins, 1) << "no new tween for a screen that shows";
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // The tween type of the first show is left as it was; the next check ends it quietly.
    Frames(1);
    // Still one: a callback leaves the pending list when it runs, so the later end of the tween
    // state does not run it twice.
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ScreenBaseTest, AForcedExitStartsNoTweenAndCompletesInsideTheCall) {
    ProbeScreen* s = MakeScreen("S");
    FakeTweener* t = AddTweener(s, -1, 10);
    s->ShowScreen(flow_, false, nullptr);
    bool exited = false;
    // The second flag forces the exit. The ten-frame exit tween would otherwise delay the
    // callback, which is checked here without running a frame.
    s->ExitScreen(false, true, [&] { exited = true; });
    EXPECT_TRUE(exited);
    EXPECT_EQ(t->outBegins, 0);
    EXPECT_FALSE(s->_pIsShowing());
}

TEST_F(ScreenBaseTest, CancellingDropsThePendingShowAndExitsAtOnce) {
    ProbeScreen* s = MakeScreen("S");
    int exits = 0;
    s->_pOnExitComplete().Add([&] { ++exits; });
    s->CancelShowScreen();
    EXPECT_EQ(exits, 0) << "a hidden screen is left alone";

    // Both directions get ten frames, so an exit counted directly after the cancel shows that the
    // exit tween was not waited for.
    AddTweener(s, 10, 10);
    bool shown = false;
    s->ShowScreen(flow_, false, [&] { shown = true; });
    Frames(2);
    s->CancelShowScreen();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(s->_pIsShowing());
    // Fifteen frames outlast the ten of the show tween, so a callback still tied to it would have
    // run by now.
    Frames(15);
    EXPECT_FALSE(shown) << "the cancelled show never calls back";
}

TEST_F(ScreenBaseTest, AnExitDuringATweenInKeepsTheShowCallbackForTheNextShow) {
    ProbeScreen* s = MakeScreen("S");
    AddTweener(s, 5, -1);
    int shown = 0;
    s->ShowScreen(flow_, false, [&] { ++shown; });
    Frames(1);
    s->ExitScreen(false, false, nullptr);
    EXPECT_FALSE(s->_pIsShowing());
    EXPECT_EQ(shown, 0);
    // This show passes no callback of its own, so the count can rise only through the one left
    // from the first show. A plain exit keeps pending show callbacks, whereas CancelShowScreen
    // drops them.
    s->ShowScreen(flow_, false, nullptr);
    FramesUntil([&] { return shown > 0; }, 10);
    EXPECT_EQ(shown, 1);
}

// A show that meets the screen's own exit tween: another flow is still refused, the same flow
// first finishes the exit, then shows the screen afresh with its show tween, and the old exit
// never hides it later.
TEST_F(ScreenBaseTest, AShowDuringTheExitTweenEndsTheExitFirstThenTweensIn) {
    ProbeScreen* s = MakeScreen("S");
    FakeTweener* t = AddTweener(s, 3, 6);
    s->ShowScreen(flow_, false, nullptr);
    // A three-frame show tween completes in the fourth frame, so the screen is idle when the exit
    // starts.
    Frames(4);
    std::vector<std::string> order;
    s->ExitScreen(false, false, [&] { order.push_back("exit callback"); });
    Frames(1);
    ASSERT_EQ(s->_pCurrentTweenType(), ScreenBase::ScreenTweenType::TweenOut);

    auto other = std::make_shared<ScreenFlow>();
    s->ShowScreen(other, false, [&] { order.push_back("other flow"); });
    EXPECT_TRUE(
        log_.Contains("ShowScreen: 'S' already has a different screen flow set, ie "
                      "already shown in a different flow!"));
    EXPECT_EQ(s->_pCurrentTweenType(), ScreenBase::ScreenTweenType::TweenOut) << "still leaving";

    s->ShowScreen(flow_, false, [&] { order.push_back("show callback"); });
    EXPECT_EQ(order, (std::vector<std::string>{"exit callback"})) << "the exit ends first";
    // The second show starts a new tween because the exit was finished first. A repeated show of a
    // screen that is not leaving keeps this count at 1.
    EXPECT_EQ(t->inBegins, 2);
    EXPECT_EQ(s->_pCurrentTweenType(), ScreenBase::ScreenTweenType::TweenIn);
    // Ten frames cover the new show tween and also the six frames of the old exit, so an exit that
    // was still running would have hidden the screen before the checks below.
    Frames(10);
    EXPECT_EQ(order, (std::vector<std::string>{"exit callback", "show callback"}));
    EXPECT_TRUE(s->_pIsShowing());
    EXPECT_TRUE(s->gameObject()->activeSelf());
    EXPECT_EQ(s->_pScreenFlow(), flow_);
    EXPECT_EQ(s->_pCurrentTweenType(), ScreenBase::ScreenTweenType::Idle);
}

TEST_F(ScreenBaseTest, ShowingAScreenOfAnotherFlowIsRefused) {
    ProbeScreen* s = MakeScreen("S");
    s->ShowScreen(flow_, false, nullptr);
    auto other = std::make_shared<ScreenFlow>();
    bool called = false;
    s->ShowScreen(other, false, [&] { called = true; });
    EXPECT_TRUE(
        log_.Contains("ShowScreen: 'S' already has a different screen flow set, ie "
                      "already shown in a different flow!"));
    // A refused show does not run its callback in the call, so a caller must not take the callback
    // as a sign that the request was handled.
    EXPECT_FALSE(called);
    EXPECT_EQ(s->_pScreenFlow(), flow_);
}

// Ending a tween while idle logs the state and changes nothing else: the screen does not become
// shown by it.
TEST_F(ScreenBaseTest, EndingATweenInTheWrongStateSaysWhichStateItIs) {
    ProbeScreen* s = MakeScreen("S");
    s->EndTweenIn();
    s->EndTweenOut();
    EXPECT_TRUE(log_.Contains("[ScreenBase] EndTweenIn - Tween state = Idle"));
    EXPECT_TRUE(log_.Contains("[ScreenBase] EndTweenOut - Tween state = Idle"));
    EXPECT_FALSE(s->_pIsShowing());
}

// Before the first show there is no flow to pass the request to. Each of the three calls then
// reports one error with the screen and method name and returns, and a null callback is accepted.
TEST_F(ScreenBaseTest, NavigationWithoutAShowSaysSo) {
    ProbeScreen* s = MakeScreen("S");
    s->Navigate(s, false, false, nullptr);
    s->NavigateBack(nullptr);
    s->EndFlow(nullptr);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"S: Navigate: Null _screenFlowForNavigateEndFlow",
                                        "S: NavigateBack: Null _screenFlowForNavigateEndFlow",
                                        "S: EndFlow: Null _screenFlowForNavigateEndFlow"}));
    EXPECT_EQ(ScreenBase::Localise("key"), "key");
    EXPECT_TRUE(log_.Contains("[ScreenBase] Localisation not supported!"));
}

// Moving to the screen that shows, with an exit tween that blocks nothing: it exits (and keeps
// tweening out) while it is shown again, and must end shown.
TEST_F(ScreenBaseTest, AMoveToItselfWithANonBlockingExitTweenEndsShown) {
    ProbeScreen* a = MakeScreen("A");
    AddTweener(a, -1, 6, false);
    flow_->ShowScreen(a, false, true, nullptr);
    bool done = false;
    flow_->ShowScreen(a, false, true, [&] { done = true; });
    // Twice the length of the six-frame exit tween, so its late end falls inside the wait. If that
    // end still acted on the screen, it would deactivate the object or clear the flow checked
    // below.
    Frames(12);
    EXPECT_TRUE(done);
    EXPECT_TRUE(a->_pIsShowing());
    EXPECT_EQ(a->_pCurrentTweenType(), ScreenBase::ScreenTweenType::Idle);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->_pScreenFlow(), flow_);
    EXPECT_EQ(flow_->_pCurrentScreen(), a);
    EXPECT_TRUE(Errors().empty());
}

// --- Layers ---

TEST_F(ScreenBaseTest, LayersShowAndExitWithTheirOwner) {
    ProbeScreen* owner = MakeScreen("Owner");
    ProbeScreen* layer = MakeScreen("Layer");
    owner->AddLayer(layer);
    // Adding the same layer again is ignored, so the list holds it once.
    owner->AddLayer(layer);
    ASSERT_NE(owner->_pLayers(), nullptr);
    EXPECT_EQ(owner->_pLayers()->size(), 1u);
    EXPECT_FALSE(layer->_pIsShowing()) << "a hidden owner shows no layer";

    owner->ShowScreen(flow_, false, nullptr);
    ProbeScreen* late = MakeScreen("Late");
    owner->AddLayer(late);
    EXPECT_TRUE(late->_pIsShowing()) << "added to a showing owner, it shows at once";
    EXPECT_EQ(late->_pScreenFlow(), flow_);
    // Removing a layer also exits it, and without a tween it is hidden when the call returns. The
    // count falls from 2 to 1.
    owner->RemoveLayer(late);
    EXPECT_FALSE(late->_pIsShowing());
    EXPECT_EQ(owner->_pLayers()->size(), 1u);
    owner->RemoveAllLayers();
    // The list is emptied but not dropped, so the pointer stays valid after all layers are gone.
    EXPECT_TRUE(owner->_pLayers()->empty());
}

TEST_F(ScreenBaseTest, TheBackKeyReachesShowingLayersOnlyWhileUnhandled) {
    ProbeScreen* owner = MakeScreen("Owner");
    ProbeScreen* shown = MakeScreen("Shown");
    ProbeScreen* hidden = MakeScreen("Hidden");
    owner->AddLayer(shown);
    owner->AddLayer(hidden);
    owner->ShowScreen(flow_, false, nullptr);
    // This layer is shown by a call of its own and the other is not, which gives one showing and
    // one hidden layer under the same owner.
    shown->ShowScreen(flow_, false, nullptr);

    bool handled = false;
    owner->NotifyDeviceBackButtonPressed(handled);
    EXPECT_EQ(owner->backKeys, 1);
    EXPECT_EQ(shown->backKeys, 1);
    EXPECT_EQ(hidden->backKeys, 0);

    owner->consumeBackKey = true;
    handled = false;
    // The owner is asked first and sets the flag passed by reference. Its count goes from 1 to 2,
    // while the layer's stays at 1 because the key is already handled.
    owner->NotifyDeviceBackButtonPressed(handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(owner->backKeys, 2);
    EXPECT_EQ(shown->backKeys, 1);
}

TEST_F(ScreenBaseTest, ForEachLayerAsyncGivesNoCounterWhenEverythingCompletedInside) {
    ProbeScreen* owner = MakeScreen("Owner");
    ProbeScreen* layer = MakeScreen("Layer");
    owner->AddLayer(layer);
    int completions = 0;
    std::vector<std::string> visited;
    // The first argument includes the owner itself, which is visited before its layers. A null
    // result means that the completion has already run, so a caller must test the counter before
    // using it.
    auto counter = owner->ForEachLayerAsync(
        true,
        [&](ScreenBase* s, ScreenBase::DCallback done) {
            visited.push_back(s->_pScreenName());
            done();
        },
        [&] { ++completions; });
    EXPECT_EQ(counter, nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(visited, (std::vector<std::string>{"Owner", "Layer"}));

    ScreenBase::DCallback pending;
    counter = owner->ForEachLayerAsync(
        true,
        [&](ScreenBase* s, ScreenBase::DCallback done) {
            // The owner finishes at once and the layer's callback is held back. One visit stays
            // open, so a counter is returned and the completion waits for pending().
            if (s == layer)
                pending = done;
            else
                done();
        },
        [&] { ++completions; });
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(completions, 1);
    pending();
    EXPECT_EQ(completions, 2);
    // Without an action there is nothing to wait for: the completion runs at once and no counter
    // is returned.
    EXPECT_EQ(owner->ForEachLayerAsync(false, nullptr, [&] { ++completions; }), nullptr);
    EXPECT_EQ(completions, 3);
}

// --- Depth and the safe area ---

TEST_F(ScreenBaseTest, ADepthChangeSetsTheSortingOrderAndTellsOnce) {
    auto* go = platform::GameObject::Create("S");
    go->AddComponent<platform::Canvas>();
    ProbeScreen* s = go->AddComponent<ProbeScreen>();
    int told = 0;
    ScreenBase::_pOnScreenDepthChanged().Add([&](ScreenBase* changed) {
        EXPECT_EQ(changed, s);
        ++told;
    });
    // The depth starts at 0, so setting 0 is no change and raises no event. Of the two calls with
    // 7, the first one tells and the second does not.
    s->_pDepth(0);
    EXPECT_EQ(told, 0);
    s->_pDepth(7);
    s->_pDepth(7);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(go->GetComponent<platform::Canvas>()->sortingOrder(), 7);
}

TEST_F(ScreenBaseTest, TheSafeRectangleFollowsTheDeviceSafeArea) {
    platform::Screen::SetSize(1000, 2000);
    platform::Screen::SetSafeArea(platform::Rect(0, 100, 1000, 1800));
    ProbeScreen* s = MakeScreen("S", nullptr, true);
    auto* safe = platform::RectTransform::Ensure(platform::GameObject::Create("Safe"));
    safe->transform()->SetParent(s->transform(), false);
    s->_screenSafeRect = platform::Ref(safe);
    s->ShowScreen(flow_, false, nullptr);
    // The anchors are fractions of the screen size: 100 / 2000 = 0.05 at the bottom, (100 + 1800)
    // / 2000 = 0.95 at the top and 1000 / 1000 = 1 at the right. They are set inside the show,
    // before a frame has run.
    EXPECT_NEAR(safe->anchorMin().y, 0.05f, 1e-6f);
    EXPECT_NEAR(safe->anchorMax().y, 0.95f, 1e-6f);
    EXPECT_NEAR(safe->anchorMax().x, 1.0f, 1e-6f);

    // Applied again only when the area changes.
    safe->anchorMin({0.2f, 0.2f});
    // The 0.2 serves as a marker. If the area were applied in every frame, it would be overwritten
    // here; it gives way only after the area changes, to 50 / 1000 = 0.05 and 0 / 2000 = 0.
    Frames(1);
    EXPECT_NEAR(safe->anchorMin().x, 0.2f, 1e-6f);
    platform::Screen::SetSafeArea(platform::Rect(50, 0, 900, 2000));
    Frames(1);
    EXPECT_NEAR(safe->anchorMin().x, 0.05f, 1e-6f);
    EXPECT_NEAR(safe->anchorMin().y, 0.0f, 1e-6f);
}

// --- Static helpers ---

struct ColourCase {
    const char* name;
    float progress;
    Color expected;
};
void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.name;
}
class ColourFromArrayTest : public ::testing::TestWithParam<ColourCase> {};

// The colours form a closed ring, so two colours make two segments. Progress 0.25 * 2 = 0.5 lies
// halfway from red to blue, and 0.75 * 2 = 1.5 halfway from blue back to red.
TEST_P(ColourFromArrayTest, BlendsAlongTheRing) {
    const ColourCase& c = GetParam();
    const Color got = ScreenBase::GetColourFromArray({Color::red(), Color::blue()}, c.progress);
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
    EXPECT_NEAR(got.g, c.expected.g, 1e-5f);
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
    EXPECT_NEAR(got.a, c.expected.a, 1e-5f);
}

// The ends are not symmetric: below zero the first colour is held, but exactly 1 gives white and
// not the red with which the ring would close.
INSTANTIATE_TEST_SUITE_P(
    Screens, ColourFromArrayTest,
    ::testing::Values(ColourCase{"Start", 0.0f, Color::red()},
                      ColourCase{"QuarterRedToBlue", 0.25f, Color(0.5f, 0, 0.5f, 1)},
                      ColourCase{"ThreeQuartersBlueToRed", 0.75f, Color(0.5f, 0, 0.5f, 1)},
                      ColourCase{"OneIsWhite", 1.0f, Color::white()},
                      ColourCase{"BelowZeroHoldsTheFirst", -0.3f, Color::red()}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

// A single colour is not returned as it is: the result is white and a message is logged. The
// capture is created before the call so that it receives that message.
TEST(ScreenBaseHelpers, FewerThanTwoColoursGiveWhite) {
    platform::LogCapture log;
    EXPECT_EQ(ScreenBase::GetColourFromArray({Color::red()}, 0.5f), Color::white());
    EXPECT_TRUE(log.Contains(
        "ScreenBase: Must have at least 2 colours in order to use 'getColourFromArray'!"));
}

// The first letter is raised, and a space goes before a capital or a digit. Empty input stays
// empty. In the last case the two UTF-8 bytes of one character are kept together and get a single
// space in front.
TEST(ScreenBaseHelpers, CamelCaseBecomesWords) {
    EXPECT_EQ(ScreenBase::formatCamelCaseForDebug("myScreenName"), "My Screen Name");
    EXPECT_EQ(ScreenBase::formatCamelCaseForDebug("level2"), "Level 2");
    EXPECT_EQ(ScreenBase::formatCamelCaseForDebug(""), "");
    EXPECT_EQ(ScreenBase::formatCamelCaseForDebug("a"), "A");
    // A character beyond ASCII stays whole.
    EXPECT_EQ(ScreenBase::formatCamelCaseForDebug("caf\xC3\xA9"), "Caf \xC3\xA9");
}

}  // namespace
