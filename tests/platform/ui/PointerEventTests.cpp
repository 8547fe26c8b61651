/*
 * Drives the UI with scripted touches and mouse input and checks what buttons, scroll views,
 * joysticks, sliders and toggles make of them. Each test builds a canvas, gives Script a few timed
 * input lines, runs enough frames to play them, and then reads counters, logs or positions. Input
 * is found by ray against the canvases, so sorting order, canvas groups and the camera decide who
 * receives it. The fixture makes the event system that delivers it. Tests that loop over cases
 * destroy their canvas and run one more frame before building the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

using namespace platform;
using uitest::MakeButton;
using uitest::MakeCanvas;
using uitest::MakeCentred;
using uitest::MakeImage;
using uitest::MakeRect;
using uitest::Script;

// Records what a per-frame hook sees of the pointers, in the same frame.
class PointerWatcher : public Behaviour {
public:
    std::vector<std::pair<bool, bool>> seen;  // pointer 0 over UI, pointer 1 over UI
    // Asks during Update, so the answer shows what is known in the frame a touch begins. Frames
    // without touches add no entry, so the index counts frames with touches and not frames run.
    void Update() override {
        if (EventSystem* es = EventSystem::current())
            if (Input::touchCount() > 0)
                seen.push_back({es->IsPointerOverGameObject(0), es->IsPointerOverGameObject(1)});
    }
};
VEMLAK_REGISTER_TYPE(PointerWatcher, "PointerWatcher", "tests.PointerWatcher") {
    type.Base<Behaviour>();
}

// Logs every pointer event it takes.
class EventLog : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    // Event names in order of arrival, so a test can compare the whole sequence and not just how
    // often each came.
    std::vector<std::string> events;
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
};
VEMLAK_REGISTER_TYPE(EventLog, "EventLog", "tests.EventLog") {
    type.Base<Behaviour>();
}

namespace {

// The default 540 x 960 screen; canvases at scale 1, so canvas units are pixels.
class PointerEventTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        uitest::MakeEventSystem();
    }
    static constexpr float kCentreX = 270.0f, kCentreY = 480.0f;
};

TEST_F(PointerEventTest, AClickReachesTheTopButtonBySortingOrderOnly) {
    struct Case {
        int lowerOrder, upperOrder;
        int lowerClicks, upperClicks;
    };
    // Both buttons cover the press point: A spans x 170 to 370 and B 190 to 390. The higher order
    // wins whichever canvas was made first; with equal orders the canvas made later is on top.
    for (Case c : {Case{0, 5, 0, 1}, Case{5, 0, 1, 0}, Case{3, 3, 0, 1}}) {
        Canvas* lower = MakeCanvas("Lower", c.lowerOrder);
        Canvas* upper = MakeCanvas("Upper", c.upperOrder);
        auto a = MakeButton(lower, "A", {0, 0}, {200, 100});
        auto b = MakeButton(upper, "B", {20, 0}, {200, 100});
        // Each script line starts with a frame number, counted from when the script is given, then
        // the device, the action, the touch's id and its screen position. Press and release are on
        // separate frames here.
        Script("1 touch down 0 270 480\n2 touch up 0 270 480\n");
        Frames(3);
        EXPECT_EQ(*a.clicks, c.lowerClicks) << c.lowerOrder << " vs " << c.upperOrder;
        EXPECT_EQ(*b.clicks, c.upperClicks) << c.lowerOrder << " vs " << c.upperOrder;
        // Destroy takes effect later, not at once. The frame that follows lets both canvases go,
        // so their buttons cannot take the next case's click.
        Object::Destroy(lower->gameObject());
        Object::Destroy(upper->gameObject());
        Frames(1);
    }
}

TEST_F(PointerEventTest, ACanvasGroupStopsTheRayOnlyWhileItBlocks) {
    struct Case {
        float alpha;
        bool blocks;
        int clicks;
    };
    // The pairs show that alpha has no say: a fully transparent group still stops the ray while it
    // blocks, and an opaque one lets it through once it does not.
    for (Case c :
         {Case{1.0f, true, 0}, Case{0.0f, true, 0}, Case{0.0f, false, 1}, Case{1.0f, false, 1}}) {
        Canvas* canvas = MakeCanvas();
        auto button = MakeButton(canvas, "Button", {0, 0}, {200, 100});
        // A panel over the button, in a group.
        Image* panel = MakeImage(canvas, "Panel", {0, 0}, {300, 300}, Color(0, 0, 0, 0.5f));
        auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
        group->alpha(c.alpha);
        group->blocksRaycasts(c.blocks);
        Script("1 touch down 0 270 480\n2 touch up 0 270 480\n");
        Frames(3);
        EXPECT_EQ(*button.clicks, c.clicks) << "alpha " << c.alpha << " blocks " << c.blocks;
        Object::Destroy(canvas->gameObject());
        Frames(1);
    }
}

TEST_F(PointerEventTest, ClicksNeedPressAndReleaseOnAnInteractableButton) {
    Canvas* canvas = MakeCanvas();
    auto button = MakeButton(canvas, "Button", {0, 0}, {200, 100});
    // Released off the button: no click.
    Script("1 touch down 0 270 480\n2 touch move 0 270 700\n3 touch up 0 270 700\n");
    // The button covers y 430 to 530, so the release at 700 is well outside although the press was
    // on it. One more frame than the script needs is run before the count is read.
    Frames(4);
    EXPECT_EQ(*button.clicks, 0);
    button.button->interactable(false);
    Script("1 touch down 0 270 480\n2 touch up 0 270 480\n");
    Frames(3);
    EXPECT_EQ(*button.clicks, 0);
    button.button->interactable(true);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable(false);
    Script("1 touch down 0 270 480\n2 touch up 0 270 480\n");
    Frames(3);
    EXPECT_EQ(*button.clicks, 0) << "a non-interactable group above disables the button";
    group->interactable(true);
    Script("1 touch down 0 270 480\n2 touch up 0 270 480\n");
    Frames(3);
    // The count runs on through the whole test. This one click shows that the same press does
    // work, so the zeros above come from the release point and the two interactable flags.
    EXPECT_EQ(*button.clicks, 1);
}

TEST_F(PointerEventTest, EventsBubbleToTheNearestHandlerAndTouchesExitOnRelease) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeCentred(canvas, "Parent", {0, 0}, {300, 300});
    auto* log = parent->gameObject()->AddComponent<EventLog>();
    // The image is what the ray hits, and it has no handler of its own. The parent has handlers
    // but no graphic, so what the log receives has come up from the child.
    MakeImage(parent, "Child", {0, 0}, {100, 100});
    Script("1 touch down 0 270 480\n2 touch up 0 270 480\n");
    Frames(3);
    // A finger has no hover, so the enter comes with the press and the exit follows the release,
    // after the click.
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

TEST_F(PointerEventTest, PointerOverUiAnswersPerTouchInTheFrameItBegins) {
    Canvas* canvas = MakeCanvas();
    MakeButton(canvas, "Button", {0, 0}, {200, 100});
    auto* watcher = GameObject::Create("Watcher")->AddComponent<PointerWatcher>();
    // Touch 0 lands on the button, which covers x 170 to 370 and y 430 to 530; touch 1 at (50, 50)
    // is far from it. They end on different frames, so one can be asked about after the other has
    // gone.
    Script(
        "1 touch down 0 270 480\n1 touch down 1 50 50\n2 touch up 0 270 480\n3 touch up 1 50 50\n");
    Frames(4);
    // Three entries mean a touch still counts in the frame it is lifted, as touch 1 is on frame 3.
    // The check also guards the indexing below.
    ASSERT_GE(watcher->seen.size(), 3u);
    // The first frame already answers: touch 0 is on the button, touch 1 is not.
    EXPECT_EQ(watcher->seen[0], std::make_pair(true, false));
    EXPECT_EQ(watcher->seen[1], std::make_pair(false, false)) << "touch 0 has ended";
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(0));
}

TEST_F(PointerEventTest, ADisabledEventSystemDeliversNothing) {
    Canvas* canvas = MakeCanvas();
    auto button = MakeButton(canvas, "Button", {0, 0}, {200, 100});
    // Switching it off has to go through current() while it is still on, because current() returns
    // null afterwards.
    EventSystem::current()->enabled(false);
    Script("1 touch down 0 270 480\n2 touch up 0 270 480\n");
    Frames(3);
    EXPECT_EQ(*button.clicks, 0);
    EXPECT_EQ(EventSystem::current(), nullptr);
}

// A 200 x 200 viewport with a 200 x 600 column of content anchored to its top.
struct ScrollFixture {
    // Plain pointers into the canvas's tree: they are of no use once that canvas is destroyed.
    ScrollRect* scroll;
    RectTransform* content;
};

ScrollFixture MakeScroll(Canvas* canvas, ScrollRect::MovementType type) {
    RectTransform* viewport = MakeCentred(canvas, "Viewport", {0, 0}, {200, 200});
    viewport->gameObject()->AddComponent<Image>();
    viewport->gameObject()->AddComponent<RectMask2D>();
    // Anchored across the viewport's top edge with its pivot at the top, so an anchored y of 0
    // shows the top of the content and larger values move it up. With 600 of content in a 200 high
    // view, the range is 0 to 400.
    RectTransform* content =
        MakeRect(viewport, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 600}, {0.5f, 1.0f});
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->content(content);
    scroll->_horizontal = false;
    scroll->_movementType = type;
    // Without inertia the content does not glide after a release, so positions depend on the drag,
    // and on the spring in the elastic case.
    scroll->_inertia = false;
    return {scroll, content};
}

TEST_F(PointerEventTest, ADragScrollsByTheDraggedDistance) {
    Canvas* canvas = MakeCanvas();
    ScrollFixture s = MakeScroll(canvas, ScrollRect::MovementType::Elastic);
    std::vector<Vector2> changes;
    s.scroll->onValueChanged().Add([&](Vector2 v) { changes.push_back(v); });
    // Up by 120 pixels in three moves: the content follows the pointer exactly.
    Script(
        "1 touch down 0 270 450\n2 touch move 0 270 490\n3 touch move 0 270 530\n"
        "4 touch move 0 270 570\n5 touch up 0 270 570\n");
    Frames(6);
    // 570 - 450 = 120, with nothing lost to a drag threshold. The normalized position is 1 at the
    // top and 0 at the bottom, so 120 of the 400 range leaves 0.7. The drag stays inside the
    // range, where elastic movement adds no resistance.
    EXPECT_NEAR(s.content->anchoredPosition().y, 120.0f, 0.01f);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1.0f - 120.0f / 400.0f, 1e-4f);
    EXPECT_FALSE(changes.empty());
}

TEST_F(PointerEventTest, PastTheEndAClampedViewStopsAndAnElasticOneSpringsBack) {
    struct Case {
        ScrollRect::MovementType type;
        const char* name;
    };
    for (Case c : {Case{ScrollRect::MovementType::Clamped, "clamped"},
                   Case{ScrollRect::MovementType::Elastic, "elastic"}}) {
        Canvas* canvas = MakeCanvas();
        ScrollFixture s = MakeScroll(canvas, c.type);
        // 300 pixels down from the top end: past the start of the range.
        Script(
            "1 touch down 0 270 500\n2 touch move 0 270 400\n3 touch move 0 270 300\n"
            "4 touch move 0 270 200\n");
        Frames(5);
        // Read while the finger is still down, before any spring can bring the content back. A
        // free drag would have taken it to -300.
        const float held = s.content->anchoredPosition().y;
        if (c.type == ScrollRect::MovementType::Clamped) {
            EXPECT_NEAR(held, 0.0f, 0.01f) << c.name;
        } else {
            EXPECT_LT(held, -10.0f) << c.name << ": it gives way";
            EXPECT_GT(held, -300.0f) << c.name << ": but less than the drag";
        }
        // The first script ended with touch 0 still pressed; this one carries on with the same
        // touch and lifts it.
        Script("1 touch up 0 270 200\n");
        // The elastic view needs time to spring back, and is allowed half a pixel of remaining
        // offset.
        Frames(60);
        EXPECT_NEAR(s.content->anchoredPosition().y, 0.0f, 0.5f) << c.name << " after release";
        Object::Destroy(canvas->gameObject());
        Frames(1);
    }
}

TEST_F(PointerEventTest, TheJoystickTurnsADragIntoAxesAndReturnsToZero) {
    Canvas* canvas = MakeCanvas();
    RectTransform* area = MakeCentred(canvas, "Area", {0, 0}, {540, 960});
    // The image takes the touches for the whole screen although it is fully transparent.
    area->gameObject()->AddComponent<Image>()->color(Color::clear());
    RectTransform* base = MakeCentred(area, "Base", {0, 0}, {100, 100});
    RectTransform* knob = MakeCentred(base, "Knob", {0, 0}, {40, 40});
    auto* joystick = area->gameObject()->AddComponent<Joystick>();
    joystick->_base = Ref<RectTransform>(base);
    joystick->_knob = Ref<RectTransform>(knob);
    // The base stays at the screen's centre, so the steps below can be measured from (270, 480).
    joystick->_dynamicPositioning = false;
    Frames(1);
    struct Step {
        float x, y;
        float h, v;
    };
    // Radius 50 (half the base): a move of 25 is half, past 50 it stays at full length.
    const Step steps[] = {{270, 480, 0, 0},
                          {295, 480, 0.5f, 0},
                          {270, 455, 0, -0.5f},
                          {370, 480, 1, 0},
                          {320, 530, 0.70711f, 0.70711f}};
    Script("1 touch down 0 270 480\n");
    Frames(1);
    // The step to x 295 is 25 / 50 = 0.5. The step to x 370 is 100 away and is cut to 1. The last
    // is (50, 50), about 70.7 long, so it is scaled back to length 1 with 0.70711 on each axis and
    // not cut per axis to (1, 1).
    for (const Step& s : steps) {
        Script("1 touch move 0 " + std::to_string(s.x) + " " + std::to_string(s.y) + "\n");
        Frames(1);
        EXPECT_NEAR(Joystick::GetHorizontalAxis("Joystick"), s.h, 1e-3f) << s.x << "," << s.y;
        EXPECT_NEAR(Joystick::GetVerticalAxis("Joystick"), s.v, 1e-3f) << s.x << "," << s.y;
        // The state tells that the stick is held, not that it is deflected: it is true at the
        // first step too, where both axes are 0.
        EXPECT_TRUE(Joystick::GetJoystickState("Joystick"));
    }
    // The knob is held to the same radius, so it stops at about 35.4 on each axis and not under
    // the finger at 50.
    EXPECT_NEAR(knob->anchoredPosition().x, 50.0f * 0.70711f, 0.01f);
    Script("1 touch up 0 320 530\n");
    Frames(1);
    EXPECT_EQ(joystick->axis(), Vector2::zero());
    EXPECT_EQ(knob->anchoredPosition(), Vector2::zero());
    EXPECT_FALSE(Joystick::GetJoystickState("Joystick"));
    // Disabled by name: pointers do nothing.
    Joystick::DisableJoystick("Joystick");
    Script("1 touch down 0 270 480\n2 touch move 0 300 480\n");
    Frames(2);
    EXPECT_EQ(Joystick::GetHorizontalAxis("Joystick"), 0.0f);
    // Disabling goes by name through a static call and not through this object, so the test turns
    // the name back on and lifts the touch before it ends.
    Joystick::EnableJoystick("Joystick");
    Script("1 touch up 0 300 480\n");
    Frames(1);
}

TEST_F(PointerEventTest, HidingTheJoystickVisualsKeepsItWorking) {
    Canvas* canvas = MakeCanvas();
    RectTransform* area = MakeCentred(canvas, "Area", {0, 0}, {540, 960});
    area->gameObject()->AddComponent<Image>()->color(Color::clear());
    Image* base = MakeImage(area, "Base", {0, 0}, {100, 100});
    Image* knob = MakeImage(base, "Knob", {0, 0}, {40, 40});
    auto* joystick = area->gameObject()->AddComponent<Joystick>();
    joystick->_base = Ref<RectTransform>(base->rectTransform());
    joystick->_knob = Ref<RectTransform>(knob->rectTransform());
    joystick->_baseImage = Ref<Image>(base);
    joystick->_knobImage = Ref<Image>(knob);
    joystick->hideVisuals(true);
    // Hiding switches off the two images alone. The area's transparent image still takes the
    // press.
    EXPECT_FALSE(base->enabled());
    EXPECT_FALSE(knob->enabled());
    // With dynamic positioning the base jumps to the press; a move of 50 is full.
    Script("1 touch down 0 100 200\n2 touch move 0 100 250\n");
    Frames(2);
    // Measured from the screen's centre, a finger at (100, 250) would be down and to the left and
    // give a negative value. The full 1 upwards shows that the base moved to (100, 200).
    EXPECT_NEAR(joystick->verticalAxis(), 1.0f, 1e-3f);
    joystick->hideVisuals(false);
    EXPECT_TRUE(base->enabled());
    Script("1 touch up 0 100 250\n");
    Frames(2);
    EXPECT_EQ(joystick->axis(), Vector2::zero());
}

TEST_F(PointerEventTest, SlidersAndTogglesFollowThePointer) {
    Canvas* canvas = MakeCanvas();
    RectTransform* bar = MakeCentred(canvas, "Slider", {0, 0}, {200, 20});
    bar->gameObject()->AddComponent<Image>();
    RectTransform* fill = MakeRect(bar, "Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    slider->_fillRect = Ref<RectTransform>(fill);
    slider->_minValue = 0;
    slider->_maxValue = 10;
    slider->_wholeNumbers = true;
    std::vector<float> values;
    slider->onValueChanged().Add([&](float v) { values.push_back(v); });
    // From the left edge (170) across 200 pixels: 25% is 2.5, a whole 3; then 80%.
    Script("1 touch down 0 220 480\n2 touch move 0 330 480\n3 touch up 0 330 480\n");
    Frames(4);
    // The bar covers x 170 to 370. A press at 220 is 50 / 200 of the way, 2.5 of 10, and the half
    // rounds up to 3; 330 is 160 / 200, which gives 8. The release changes no value, so there is
    // no third entry.
    EXPECT_EQ(values, (std::vector<float>{3, 8}));
    // The fill is sized through its anchor: 8 of 10 puts its right edge at 0.8 of the bar.
    EXPECT_NEAR(fill->anchorMax().x, 0.8f, 1e-5f);

    // An offset of 200 above the centre puts the box at (270, 680), clear of the slider.
    Image* box = MakeImage(canvas, "ToggleBox", {0, 200}, {50, 50});
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    std::vector<bool> flips;
    toggle->onValueChanged().Add([&](bool on) { flips.push_back(on); });
    Script(
        "1 touch down 0 270 680\n2 touch up 0 270 680\n3 touch down 0 270 680\n4 touch up 0 270 "
        "680\n");
    Frames(5);
    // The toggle starts on, so the first click reports false and the second true.
    EXPECT_EQ(flips, (std::vector<bool>{false, true}));
}

}  // namespace

namespace {

TEST_F(PointerEventTest, ANestedCanvasOverridingItsSortingRisesAboveOtherRoots) {
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 5);
    RectTransform* holder = MakeCentred(low, "Popup", {0, 0}, {300, 300});
    auto* nested = holder->gameObject()->AddComponent<Canvas>();
    nested->overrideSorting(true);
    nested->sortingOrder(10);
    holder->gameObject()->AddComponent<GraphicRaycaster>();
    // Both buttons lie at the screen's centre and the cover is the larger, so order alone decides
    // which of them gets the click.
    auto popup = MakeButton(holder, "Ok", {0, 0}, {100, 100});
    auto cover = MakeButton(high, "Cover", {0, 0}, {200, 200});
    Script("1 touch down 0 270 480\n2 touch up 0 270 480\n");
    Frames(3);
    EXPECT_EQ(*popup.clicks, 1);
    EXPECT_EQ(*cover.clicks, 0);
    nested->overrideSorting(false);  // back to its root's order, under the other root
    Script("1 touch down 0 270 480\n2 touch up 0 270 480\n");
    Frames(3);
    // Counts add up over both presses: the popup keeps its first click, and the second goes to the
    // cover because order 0 is below 5.
    EXPECT_EQ(*popup.clicks, 1);
    EXPECT_EQ(*cover.clicks, 1);
}

TEST_F(PointerEventTest, WorldAndCameraCanvasesTakeRaysThroughTheirCamera) {
    auto* camGo = GameObject::Create("Camera");
    // The world-space case gives its canvas no camera, so the tag marks the one its rays should go
    // through.
    camGo->tag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    for (RenderMode mode : {RenderMode::WorldSpace, RenderMode::ScreenSpaceCamera}) {
        Canvas* canvas = MakeCanvas("Canvas");
        canvas->renderMode(mode);
        if (mode == RenderMode::WorldSpace) {
            // A 4 x 4 unit board 10 units in front of the camera.
            canvas->transform()->position({0, 0, 10});
            canvas->transform()->localScale({0.01f, 0.01f, 0.01f});
            canvas->rectTransform()->sizeDelta({400, 400});
        } else {
            canvas->worldCamera(cam);
            canvas->planeDistance(5);
        }
        // Lets the canvas take up its mode and place before the button is added and touched.
        Frames(1);
        auto button = MakeButton(canvas, "Button", {0, 0}, {100, 100});
        // The centre of the screen looks at the centre of the canvas.
        Script(
            "1 touch down 0 270 480\n2 touch up 0 270 480\n3 touch down 0 20 20\n4 touch up 0 20 "
            "20\n");
        Frames(5);
        // The second tap at (20, 20) is near the screen's corner and off the button, so one click
        // shows that the ray both hits and misses where it should.
        EXPECT_EQ(*button.clicks, 1) << static_cast<int>(mode);
        Vector2 local;
        // The button's pivot is its centre, so the middle of the screen maps to (0, 0) in its
        // rectangle. The test stops here on failure, as the point would hold no result to check.
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
            button.button->GetComponent<RectTransform>(), {270, 480}, cam, local));
        EXPECT_NEAR(local.x, 0.0f, 0.05f);
        EXPECT_NEAR(local.y, 0.0f, 0.05f);
        Object::Destroy(canvas->gameObject());
        Frames(1);
    }
}

TEST_F(PointerEventTest, TheWheelScrollsAndInertiaGlidesOn) {
    Canvas* canvas = MakeCanvas();
    ScrollFixture s = MakeScroll(canvas, ScrollRect::MovementType::Clamped);
    Script("1 mouse move 270 480\n2 scroll 0 -40\n");
    Frames(3);
    // The mouse is moved over the view first, so the wheel has a target. A negative scroll moves
    // the content up, one unit for each unit scrolled, from 0 to 40.
    EXPECT_NEAR(s.content->anchoredPosition().y, 40.0f, 0.01f);
    s.scroll->_inertia = true;
    Script(
        "1 touch down 0 270 400\n2 touch move 0 270 420\n3 touch move 0 270 440\n"
        "4 touch move 0 270 460\n5 touch up 0 270 460\n");
    // Five frames end on the release itself, so the speed is read before much of it fades. The
    // finger moved 20 pixels a frame up to then, and the content has room left in its range of 400
    // to glide on.
    Frames(5);
    const float released = s.content->anchoredPosition().y;
    EXPECT_GT(s.scroll->velocity().y, 100.0f);
    Frames(10);
    EXPECT_GT(s.content->anchoredPosition().y, released + 5.0f) << "it glides on";
    Frames(240);
    // Exact equality: the speed must end at zero and not just become very small.
    EXPECT_EQ(s.scroll->velocity(), Vector2::zero()) << "and stops";
}

}  // namespace
