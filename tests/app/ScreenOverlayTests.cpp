// The fade overlay in each of its states under each operation, its input through the HUD,
// the loading screen's splash and the player-control layer's drag vector.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "app/Easing.h"
#include "app/GameManagerLink.h"
#include "app/ScreenFacade.h"
#include "app/ScreenLayerPlayerControl.h"
#include "app/ScreenLoading.h"
#include "app/ScreenOverlayFadeToBlack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/UiBuilder.h"

namespace {

using namespace screentest;
using platform::Vector2;

// The game manager's movement input, as the overlay sees it.
class GameStandIn {
public:
    // Both accessors capture this object, so it has to stay at one address for as long as they are
    // installed.
    GameStandIn() {
        GameManagerLink::SetInputMoveFracAccess([this] { return inputMoveFrac; },
                                                [this](float v) { inputMoveFrac = v; });
    }
    // Removes the accessors before the value they refer to is gone; otherwise a later overlay
    // would write into a dead object.
    ~GameStandIn() { GameManagerLink::SetInputMoveFracAccess(nullptr, nullptr); }
    // A copy would leave the accessors bound to the first object, and the destructor of either one
    // would remove them for both.
    GameStandIn(const GameStandIn&) = delete;
    GameStandIn& operator=(const GameStandIn&) = delete;

    // 1 is free movement; the overlay sets it to 0 to keep the player still.
    float inputMoveFrac = 1.0f;
};

// A facade with the HUD on the main flow (a canvas with a button) and the fade overlay: its
// own canvas above, a black full-screen image under a group that lets rays through.
class OverlayTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        uitest::MakeEventSystem();
        auto* root = platform::GameObject::Create("UI");
        facade_ = root->AddComponent<ScreenFacade>();

        auto* hudCanvas = uitest::MakeCanvas("HUD", 0);
        hudCanvas->transform()->SetParent(root->transform(), false);
        hud_ = hudCanvas->gameObject()->AddComponent<ProbeScreen>();
        button_ = uitest::MakeButton(hudCanvas, "Build", {0, 0}, {120, 60});

        auto* overlayCanvas = uitest::MakeCanvas("Overlay", 10);
        overlayCanvas->transform()->SetParent(root->transform(), false);
        platform::GameObject* go = overlayCanvas->gameObject();
        // Inactive while the group and the depth are filled in, so the overlay cannot start
        // without them. It is left closed, which is the state the tests begin from.
        go->SetActive(false);
        group_ = go->AddComponent<platform::CanvasGroup>();
        group_->blocksRaycasts(false);
        overlay_ = go->AddComponent<ScreenOverlayFadeToBlack>();
        overlay_->_canvasGroup = platform::Ref(group_);
        // Apart from the HUD's main flow, so an open overlay counts as a second active flow and
        // adds its name to the location: "HUD.Overlay".
        overlay_->_uiScreenDepth = 10;
        uitest::MakeRect(overlayCanvas, "Black", {0, 0}, {1, 1}, {0, 0}, {0, 0})
            ->gameObject()
            ->AddComponent<platform::Image>()
            ->color(platform::Color::black());
        // Gives the facade a frame to take in its screens before one of them is asked for.
        Frames(1);
        facade_->ShowScreen(hud_, false, true, nullptr);
    }

    bool Open() const { return overlay_->_pIsShowing(); }

    // As a member it exists before SetUp and outlives TearDown, so the accessors hold while the
    // overlay can still call them.
    GameStandIn game_;
    ScreenFacade* facade_ = nullptr;
    ProbeScreen* hud_ = nullptr;
    uitest::CountedButton button_;
    platform::CanvasGroup* group_ = nullptr;
    ScreenOverlayFadeToBlack* overlay_ = nullptr;
};

// Where the overlay stands when the operation arrives. The first switch of the test reaches each
// state through the overlay's own operations, so no state is forced from outside.
enum class State { Closed, OpenTransparent, OpenBlack, FadingIn, FadingOut };
enum class Op { SetBlack, FadeIn, FadeOut, CreateFadeInIfNeeded };

struct FadeCase {
    const char* name;
    State state;
    Op op;
    float alpha;  // 1.1 s after the operation
    // Also decides the expected location and the number of active flows, 2 when open and 1 when
    // closed.
    bool open;
    // Can differ where the picture is the same: CreateFadeInIfNeeded ends clear and closed from
    // both OpenBlack and FadingIn, but with 0 from the first and 1 from the second, where FadeIn
    // had already run.
    float input;
};
// Lets GoogleTest print the case by name instead of as bytes.
void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << c.name;
}
class FadeTest : public OverlayTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTest, TheLastOperationDecides) {
    const FadeCase& c = GetParam();
    switch (c.state) {
        case State::Closed:
            break;
        case State::OpenTransparent:
            overlay_->CreateFadeInIfNeeded();
            break;
        case State::OpenBlack:
            overlay_->SetBlack();
            break;
        case State::FadingIn:
            overlay_->SetBlack();
            overlay_->FadeIn();
            // Half a second, with the fade still running. Had it ended, this state would equal
            // Closed, where CreateFadeInIfNeeded leaves the overlay open; the FadingIn row expects
            // it closed.
            Frames(30);
            break;
        case State::FadingOut:
            overlay_->FadeOut();
            Frames(30);
            break;
    }
    switch (c.op) {
        case Op::SetBlack:
            overlay_->SetBlack();
            break;
        case Op::FadeIn:
            overlay_->FadeIn();
            break;
        case Op::FadeOut:
            overlay_->FadeOut();
            break;
        case Op::CreateFadeInIfNeeded:
            overlay_->CreateFadeInIfNeeded();
            break;
    }
    // 66 frames of 1/60 s are the 1.1 s of the alpha column, enough for a fade that starts now to
    // end.
    Frames(66);
    EXPECT_NEAR(group_->alpha(), c.alpha, 1e-5f);
    EXPECT_EQ(Open(), c.open);
    EXPECT_EQ(facade_->_pCurrentLocation(), c.open ? "HUD.Overlay" : "HUD");
    // Compared exactly, because the input is expected to be a plain 0 or 1 and not a faded value.
    EXPECT_EQ(game_.inputMoveFrac, c.input);
    EXPECT_TRUE(ErrorsBeyondSharedClasses().empty());
    EXPECT_EQ(facade_->_pActiveScreenFlows().size(), c.open ? 2u : 1u);
}

// Builds the name from the two tokens, so (Closed, SetBlack, ...) becomes "Closed_SetBlack" and
// the name cannot drift from the values. The 0 and 1 of the rows may go into float fields within
// braces because they are constants.
#define FADE_CASE(state, op, alpha, open, input)                 \
    FadeCase {                                                   \
#state "_" #op, State::state, Op::op, alpha, open, input \
    }

// Five states times four operations give twenty rows; a new state or operation needs its rows
// added by hand.
INSTANTIATE_TEST_SUITE_P(
    Screens, FadeTest,
    ::testing::Values(
        FADE_CASE(Closed, SetBlack, 1, true, 0), FADE_CASE(Closed, FadeIn, 0, false, 1),
        FADE_CASE(Closed, FadeOut, 1, true, 0), FADE_CASE(Closed, CreateFadeInIfNeeded, 0, true, 1),
        FADE_CASE(OpenTransparent, SetBlack, 1, true, 0),
        FADE_CASE(OpenTransparent, FadeIn, 0, false, 1),
        FADE_CASE(OpenTransparent, FadeOut, 1, true, 0),
        FADE_CASE(OpenTransparent, CreateFadeInIfNeeded, 0, true, 1),
        FADE_CASE(OpenBlack, SetBlack, 1, true, 0), FADE_CASE(OpenBlack, FadeIn, 0, false, 1),
        FADE_CASE(OpenBlack, FadeOut, 1, true, 0),
        FADE_CASE(OpenBlack, CreateFadeInIfNeeded, 0, false, 0),
        // The running fade stops: the overlay stays black and the player still.
        FADE_CASE(FadingIn, SetBlack, 1, true, 0), FADE_CASE(FadingIn, FadeIn, 0, false, 1),
        FADE_CASE(FadingIn, FadeOut, 1, true, 0),
        FADE_CASE(FadingIn, CreateFadeInIfNeeded, 0, false, 1),
        FADE_CASE(FadingOut, SetBlack, 1, true, 0), FADE_CASE(FadingOut, FadeIn, 0, false, 1),
        FADE_CASE(FadingOut, FadeOut, 1, true, 0),
        FADE_CASE(FadingOut, CreateFadeInIfNeeded, 1, true, 0)),
    [](const ::testing::TestParamInfo<FadeCase>& info) { return info.param.name; });

TEST_F(OverlayTest, WithoutItsGroupTheOverlayDoesNothing) {
    // An empty reference stands for a scene where the group was never assigned. The operations
    // must then neither open the overlay nor stop the player, which a black-out without a picture
    // would do.
    overlay_->_canvasGroup = platform::Ref<platform::CanvasGroup>();
    overlay_->SetBlack();
    overlay_->FadeOut();
    overlay_->CreateFadeInIfNeeded();
    EXPECT_FALSE(Open());
    EXPECT_EQ(game_.inputMoveFrac, 1.0f);
}

TEST_F(OverlayTest, ATransparentOverlayLeftOpenLetsTheHudTakeClicks) {
    // From the closed state this leaves the overlay open at alpha 0, so its full-screen image lies
    // unseen above the button.
    overlay_->CreateFadeInIfNeeded();
    ASSERT_TRUE(Open());
    uitest::Script("1 mouse click 0 270 480");
    Frames(3);
    EXPECT_EQ(*button_.clicks, 1);
    // What the scene data keeps off: an overlay that took rays would take this click.
    group_->blocksRaycasts(true);
    uitest::Script("1 mouse click 0 270 480");
    Frames(3);
    // Still 1: with rays blocked, the second click ends at the overlay.
    EXPECT_EQ(*button_.clicks, 1);
}

// --- The loading screen's splash ---

class SplashTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Records the calls in place of a real bounce, each with the value of frame_ at that
        // moment.
        GameManagerLink::SetBounceHandler(
            [this](platform::Component* bounce, float speed, float frac, bool haptic) {
                bounces_.push_back({bounce, speed, frac, haptic, frame_});
            });
    }
    void TearDown() override {
        // The handler captures the fixture, so it is removed before the base class takes the
        // screens down.
        GameManagerLink::SetBounceHandler(nullptr);
        ScreenTest::TearDown();
    }
    struct Bounce {
        platform::Component* bounce;
        float speed, frac;
        bool haptic;
        int frame;
    };
    std::vector<Bounce> bounces_;
    // The test uses this member as its loop counter, which is how the handler knows the frame it
    // is called in.
    int frame_ = 0;
};

TEST_F(SplashTest, FadesInEasingOutHoldsAFrameAndFadesOutWithOneBounce) {
    ScreenLoading* loading = MakeScreen<ScreenLoading>("Loading");
    auto* splash = platform::GameObject::Create("Splash");
    splash->transform()->SetParent(loading->transform(), false);
    auto* group = splash->AddComponent<platform::CanvasGroup>();
    auto* logo = platform::GameObject::Create("Logo")->transform();
    loading->SULVEX_SplashBackground = platform::Ref(splash);
    loading->SULVEX_CanvasGroup = platform::Ref(group);
    loading->_logoBounce = platform::Ref<platform::Component>(logo);
    // Neither 0 nor 1, so the 0 expected after activation can only come from the screen's
    // creation.
    group->alpha(0.5f);
    loading->gameObject()->SetActive(true);
    EXPECT_FALSE(splash->activeSelf()) << "its creation hides the splash";
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(loading->_pCanvas(), nullptr) << "the base creation hook does not run";

    // Creation has just hidden the splash, and the loop below stops as soon as it is inactive.
    splash->SetActive(true);
    loading->StartCoroutine(loading->SULVEXSplashScreen());
    const float dt = 1.0f / 60.0f;
    int fadeInFrames = 0, holdFrames = 0, fadeOutFrames = 0;
    int bounceAtFadeOutFrame = -1;
    float lastAlpha = 0.0f;
    float previousAnimTime = 1.0f;
    // Starts as true so that the first frame with fadeIn off is taken for the hold, and the frames
    // after it for the fade out.
    bool wasFadingIn = true;
    // Two fades of about 60 frames and the hold need some 121 frames; 200 is a stop for a splash
    // that never ends.
    for (frame_ = 1; frame_ <= 200 && splash->activeSelf(); ++frame_) {
        Frames(1);
        const float alpha = group->alpha();
        if (frame_ == 1) {
            // The scale is written before zoomScale grows, so after one frame the transform is
            // still at 1 while zoomScale has reached about 1.000525.
            EXPECT_FLOAT_EQ(splash->transform()->localScale().x, 1.0f);
            EXPECT_FLOAT_EQ(loading->zoomScale, 1.0f + dt * (0.00382f + 0.0382f) * 0.75f);
        }
        if (loading->fadeIn) {
            ++fadeInFrames;
            // animTime runs down from 1, so 1 - animTime is the time elapsed; at animTime 0.75 the
            // curve is read at 0.25.
            EXPECT_NEAR(
                alpha,
                Easing::Ease(Easing::EaseType::EaseOut, 1.0f - loading->animTime, 1.0f, 0.0f, 1.0f),
                1e-6f);
            EXPECT_GT(alpha, lastAlpha);
        } else if (wasFadingIn) {
            ++holdFrames;
            EXPECT_EQ(alpha, 1.0f);
            // Already back at 1 for the fade out, which counts down from there on the next frame.
            EXPECT_EQ(loading->animTime, 1.0f);
        } else if (splash->activeSelf()) {
            ++fadeOutFrames;
            EXPECT_NEAR(alpha, loading->animTime, 1e-6f);
            EXPECT_NEAR(previousAnimTime - loading->animTime, dt, 1e-5f) << "linear";
            // Taken once, on the first frame after the bounce. The two checks prove that the
            // threshold was crossed in this very step: at frame 45 the time is 1 - 45/60 = 0.25,
            // still above it.
            if (bounces_.size() == 1 && bounceAtFadeOutFrame < 0) {
                bounceAtFadeOutFrame = fadeOutFrames;
                EXPECT_LT(loading->animTime, ScreenLoading::LOGO_BOUNCE_TIME);
                EXPECT_GE(previousAnimTime, ScreenLoading::LOGO_BOUNCE_TIME);
            }
        }
        // Updated after the frame has been sorted into its phase, because the hold is recognised
        // by the change from the previous frame.
        wasFadingIn = loading->fadeIn;
        previousAnimTime = loading->animTime;
        lastAlpha = alpha;
    }
    // Adding up 1/60 in floats can end a fade one frame early or late, hence the tolerance.
    EXPECT_NEAR(fadeInFrames, 60, 1);
    EXPECT_EQ(holdFrames, 1);
    // One fewer than 60, since the frame that hides the splash matches none of the three branches.
    EXPECT_NEAR(fadeOutFrames, 59, 1);
    EXPECT_FALSE(splash->activeSelf());
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_GT(splash->transform()->localScale().x, 1.0f) << "it zoomed in all along";
    // Fatal, because the lines below read the first element.
    ASSERT_EQ(bounces_.size(), 1u);
    EXPECT_EQ(bounces_[0].bounce, logo);
    EXPECT_FLOAT_EQ(bounces_[0].speed, 1.18f);
    EXPECT_FLOAT_EQ(bounces_[0].frac, 1.0f);
    EXPECT_TRUE(bounces_[0].haptic);
    // 1 - 46/60 is the first fade-out time below 0.234375.
    EXPECT_EQ(bounceAtFadeOutFrame, 46);
}

// --- The player-control layer ---

using PlayerControlTest = ScreenTest;

TEST_F(PlayerControlTest, ADragGivesTheVectorFromThePressAndZeroAtTheRelease) {
    uitest::MakeEventSystem();
    auto* canvas = uitest::MakeCanvas("Controls");
    auto* rect = uitest::MakeRect(canvas, "Pad", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The pad needs a graphic for the pointer to hit; a clear colour keeps it unseen.
    rect->gameObject()->AddComponent<platform::Image>()->color(platform::Color::clear());
    auto* control = rect->gameObject()->AddComponent<ScreenLayerPlayerControl>();
    control->ShowScreen(flow_, false, nullptr);
    // The first number of each line is its frame, so each Frames(1) below plays one event.
    uitest::Script(
        "1 touch down 0 100 100\n"
        "2 touch move 0 160 140\n"
        "3 touch move 0 100 100\n"
        "4 touch up 0 100 100\n");
    Frames(1);
    EXPECT_EQ(control->pointerStart(), Vector2(100, 100));
    Frames(1);
    // (160, 140) minus the press at (100, 100) gives (60, 40).
    EXPECT_NEAR(control->pointerVector().x, 60.0f, 1e-3f);
    EXPECT_NEAR(control->pointerVector().y, 40.0f, 1e-3f);
    Frames(1);
    // Measured from the press and not from the last move: back at (100, 100) the vector is (0, 0),
    // not (-60, -40).
    EXPECT_EQ(control->pointerVector(), Vector2(0, 0));
    Frames(1);
    EXPECT_EQ(control->pointerVector(), Vector2(0, 0));
}

}  // namespace
