/*
 * Drives DpadUI with fake screens and elements and checks which element holds focus after screens
 * appear, leave or change and after directional moves. Elements add themselves to their screen
 * when constructed, so declaration order becomes activation order, which decides ties and the
 * default focus. Showing and exiting a screen each take two calls, and focus is checked between
 * them as well as after. Focus changes are observed through the listener's old>new strings and
 * through g_trace, which the fakes write to in call order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DpadUI.h"
#include "support/EngineFixture.h"

using platform::Rect;
using platform::Vector2;
using ZarvikEngine::DpadUI;

namespace {

// Shared by the fake screens and elements so that the relative order of their callbacks can be
// checked. SetUp empties it, or one test's entries would leak into the next.
std::vector<std::string> g_trace;

class FakeElement;

class FakeScreen : public DpadUI::IScreen {
public:
    explicit FakeScreen(std::string name, int depth = 0, bool blocking = false)
        : name(std::move(name)), depth(depth), blocking(blocking) {}
    int _pElementCount() const override { return static_cast<int>(elements.size()); }
    // Defined after FakeElement: converting a FakeElement pointer to IElement needs the complete
    // class, which is merely declared at this point.
    DpadUI::IElement* GetElement(int i) const override;
    DpadUI::IElement* _pInitialFocusElement() const override;
    int _pDepth() const override { return depth; }
    bool _pIsBlocking() const override { return blocking; }
    bool _pIsScrollingHorizontal() const override { return scrollH; }
    bool _pIsScrollingVertical() const override { return scrollV; }
    bool GetBlockingElementDepth(int& d) const override {
        // The output is written just when a depth is set; otherwise the caller's value is left
        // alone and false says there is no blocking element.
        if (blockingElementDepth) d = *blockingElementDepth;
        return blockingElementDepth.has_value();
    }
    void OnElementGainedFocus(DpadUI::IElement*) override { g_trace.push_back(name + ".gained"); }
    void OnElementLostFocus(DpadUI::IElement*) override { g_trace.push_back(name + ".lost"); }

    std::string name;
    int depth;
    bool blocking;
    bool scrollH = false, scrollV = false;
    std::optional<int> blockingElementDepth;
    // Not owned. The tests hold the elements themselves, as locals or in a vector.
    std::vector<FakeElement*> elements;
    FakeElement* initial = nullptr;
};

class FakeElement : public DpadUI::IElement {
public:
    FakeElement(std::string name, FakeScreen* screen, Rect rect)
        : name(std::move(name)), screen(screen), rect(rect) {
        // An element may have no screen at all, in which case no screen lists it.
        if (screen) screen->elements.push_back(this);
    }
    DpadUI::IScreen* _pScreen() const override { return screen; }
    Rect _pRect() const override { return rect; }
    int _pDepth() const override { return depth; }
    bool _pIsVisible() const override { return visible; }
    void RefreshRect() override { ++refreshes; }
    void OnGainedFocus() override { g_trace.push_back(name + " gained"); }
    void OnLostFocus() override { g_trace.push_back(name + " lost"); }

    std::string name;
    FakeScreen* screen;
    Rect rect;
    int depth = 0;
    bool visible = true;
    int refreshes = 0;
};

DpadUI::IElement* FakeScreen::GetElement(int i) const {
    return elements[static_cast<std::size_t>(i)];
}
DpadUI::IElement* FakeScreen::_pInitialFocusElement() const {
    return initial;
}

// A 10 x 10 element whose gap from `from` (10 x 10 too) points `degrees` off +x, `gap` long.
Rect Towards(const Rect& from, float degrees, float gap) {
    // The gap is measured from the top corner of `from`, so angles between 0 and 90 degrees keep
    // the rectangles apart on both axes. From (100, 100), 30 degrees and a gap of 20 give a
    // rectangle at about (127.3, 120).
    const float r = degrees * 3.14159265f / 180.0f;
    return Rect(from.xMax() + gap * std::cos(r), from.yMax() + gap * std::sin(r), 10, 10);
}

class FocusNavigationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_trace.clear();
        dpad_ = std::make_unique<DpadUI>("Pad");
        dpad_->Add_pOnFocusElementChanged([this](DpadUI::IElement* o, DpadUI::IElement* n) {
            changes_.push_back(Name(o) + ">" + Name(n));
        });
    }
    static std::string Name(const DpadUI::IElement* e) {
        // The cast holds because the tests give DpadUI no elements other than FakeElement.
        return e ? static_cast<const FakeElement*>(e)->name : "none";
    }
    void Show(FakeScreen& s) {
        // Elements cannot take focus until the second call, so both are needed for a screen to be
        // usable.
        dpad_->OnShowScreen(&s);
        dpad_->OnShowScreenComplete(&s);
    }
    std::string Focus() const { return Name(dpad_->_pFocusElement()); }

    std::unique_ptr<DpadUI> dpad_;
    std::vector<std::string> changes_;
};

struct Candidate {
    const char* name;
    float degrees, gap;
};
struct ConeCase {
    const char* what;
    std::vector<Candidate> candidates;  // in activation order
    const char* chosen;
};

TEST_F(FocusNavigationTest, TheConesPickTheElementToGoTo) {
    // Angle counts first, then distance. An element nearly straight ahead (3 to 8 degrees here)
    // beats one further off the axis, even at 200 against 20. Within that narrow cone, or when
    // nothing is in it, the smaller gap wins, so near40 beats far20. With equal gaps a smaller
    // angle does not help: 7 degrees wins over 2 by coming first.
    const ConeCase cases[] = {
        {"5 degrees far beats 30 near", {{"near30", 30, 20}, {"far5", 5, 200}}, "far5"},
        {"both close: the nearer gap", {{"far3", 3, 100}, {"near8", 8, 60}}, "near8"},
        {"both close, equal gaps: the first", {{"first", 7, 60}, {"second", 2, 60}}, "first"},
        {"neither close: the nearer", {{"far20", 20, 100}, {"near40", 40, 50}}, "near40"},
        {"61 degrees never", {{"wide", 61, 5}}, "from"},
    };
    for (const ConeCase& c : cases) {
        DpadUI dpad("Cones");
        FakeScreen screen("S");
        const Rect fromRect(100, 100, 10, 10);
        std::vector<std::unique_ptr<FakeElement>> owned;
        // Added first, so it takes the initial focus and the move starts from it.
        owned.push_back(std::make_unique<FakeElement>("from", &screen, fromRect));
        for (const Candidate& k : c.candidates)
            owned.push_back(std::make_unique<FakeElement>(k.name, &screen,
                                                          Towards(fromRect, k.degrees, k.gap)));
        dpad.OnShowScreen(&screen);
        dpad.OnShowScreenComplete(&screen);
        ASSERT_EQ(Name(dpad._pFocusElement()), "from") << c.what;
        // The length of 3 shows that the input need not be a unit vector.
        dpad.ChangeFocus(Vector2(3, 0));
        EXPECT_EQ(Name(dpad._pFocusElement()), c.chosen) << c.what;
    }
}

TEST_F(FocusNavigationTest, OverlappingRectanglesLinkByTheirCentresAtNoDistance) {
    // The centres are (5, 5) and (10, 7), and their difference (5, 2) is returned unscaled.
    const auto [direction, distance] =
        DpadUI::GetLinkVector(Rect(0, 0, 10, 10), Rect(5, 2, 10, 10));
    EXPECT_EQ(distance, 0.0f);
    EXPECT_EQ(direction, Vector2(5, 2)) << "not normalised";
    // On x the gap is 13 - 10 = 3; on y the second rectangle ends at -4, below 0. The vector (3,
    // -4) has length 5 and is normalised to (0.6, -0.8).
    const auto [apart, gap] = DpadUI::GetLinkVector(Rect(0, 0, 10, 10), Rect(13, -14, 10, 10));
    EXPECT_FLOAT_EQ(gap, 5.0f);
    EXPECT_EQ(apart, Vector2(0.6f, -0.8f));
}

TEST_F(FocusNavigationTest, ABlockingScreenShutsOutTheOnesBelowUntilItsExitCompletes) {
    FakeScreen lower("S3", 3), upper("S5", 5, true);
    FakeElement x("X", &lower, Rect(100, 100, 10, 10)), y("Y", &lower, Rect(200, 100, 10, 10));
    FakeElement z("Z", &upper, Rect(300, 300, 10, 10));
    Show(lower);
    EXPECT_EQ(Focus(), "X");
    EXPECT_EQ(x.refreshes, 1);

    dpad_->OnShowScreen(&upper);
    EXPECT_EQ(Focus(), "none") << "the lower screen is blocked and the upper not shown yet";
    dpad_->OnShowScreenComplete(&upper);
    EXPECT_EQ(Focus(), "Z");
    // X lies exactly in this direction from Z, so nothing but the blocking screen keeps it from
    // being chosen.
    dpad_->ChangeFocus(Vector2(-1, -1));
    EXPECT_EQ(Focus(), "Z") << "the lower screen's elements cannot take focus";

    // Beginning the exit already takes focus from Z, yet the screen goes on blocking until the
    // exit completes, so nobody has focus in between.
    dpad_->OnExitScreen(&upper);
    EXPECT_EQ(Focus(), "none");
    dpad_->OnExitScreenComplete(&upper);
    EXPECT_EQ(Focus(), "X");
    dpad_->ChangeFocus(Vector2(1, 0));
    EXPECT_EQ(Focus(), "Y");
    EXPECT_EQ(changes_,
              (std::vector<std::string>{"none>X", "X>none", "none>Z", "Z>none", "none>X", "X>Y"}));
    EXPECT_EQ(dpad_->_pActiveScreenCount(), 1);
}

TEST_F(FocusNavigationTest, ABlockingElementShutsOutTheDeeperElementsOfItsScreen) {
    FakeScreen screen("S", 2);
    screen.blockingElementDepth = 4;
    // Low is registered first and would get the initial focus if it were not shut out. Its depth
    // of 0 is below the blocking depth of 4, while High, at exactly 4, still qualifies.
    FakeElement low("Low", &screen, Rect(100, 100, 10, 10));
    FakeElement high("High", &screen, Rect(200, 100, 10, 10));
    high.depth = 4;
    Show(screen);
    EXPECT_EQ(Focus(), "High");
    dpad_->ChangeFocus(Vector2(-1, 0));
    EXPECT_EQ(Focus(), "High");
}

TEST_F(FocusNavigationTest, ElementsWhollyOffTheRightEdgeNeedHorizontalScrolling) {
    for (bool scrolls : {false, true}) {
        DpadUI dpad("Edge");
        FakeScreen screen("S");
        screen.scrollH = scrolls;
        FakeElement on("On", &screen, Rect(500, 100, 10, 10));
        // Directly to the right of On with a gap of 31, so neither angle nor distance can be what
        // rules it out.
        FakeElement off("Off", &screen, Rect(541, 100, 10, 10));
        dpad.OnShowScreen(&screen);
        dpad.OnShowScreenComplete(&screen);
        dpad.ChangeFocus(Vector2(1, 0));
        EXPECT_EQ(Name(dpad._pFocusElement()), scrolls ? "Off" : "On") << scrolls;
    }
}

TEST_F(FocusNavigationTest, AnElementWithoutAScreenPassesTheDepthTestsAndDoesNotScroll) {
    FakeScreen lower("S3", 3), upper("S5", 5, true);
    FakeElement hidden("Hidden", &lower, Rect(100, 100, 10, 10));
    FakeElement z("Z", &upper, Rect(300, 300, 10, 10));
    FakeElement loose("Loose", nullptr, Rect(400, 300, 10, 10));
    FakeElement looseOff("LooseOff", nullptr, Rect(600, 300, 10, 10));
    Show(lower);
    Show(upper);
    // No screen lists these two, so they are handed over explicitly as added elements.
    std::vector<DpadUI::IElement*> added{&loose, &looseOff};
    dpad_->OnScreenLayoutChanged(&upper, true, &added);
    EXPECT_EQ(loose.refreshes, 1);
    g_trace.clear();

    dpad_->ChangeFocus(Vector2(1, 0));
    EXPECT_EQ(Focus(), "Loose");
    // The element losing focus is told before its screen. Loose has no screen, so its gain
    // produces a single entry.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"Z lost", "S5.lost", "Loose gained"}));
    dpad_->ChangeFocus(Vector2(1, 0));
    EXPECT_EQ(Focus(), "Loose") << "off the screen, and it cannot scroll";
}

TEST_F(FocusNavigationTest, MissesAreReported) {
    dpad_->ChangeFocus(Vector2(1, 0));
    EXPECT_TRUE(log_.Contains("[DpadUI:Pad] Cannot change focus because no current focus"));
    dpad_->OnShowScreen(nullptr);
    EXPECT_TRUE(log_.Contains("[DpadUI:Pad] Expected screen to have IScreen"));
}

TEST_F(FocusNavigationTest, TheInitialFocusWinsWhenTheCurrentOneIsGone) {
    FakeScreen first("A"), second("B");
    FakeElement a("a", &first, Rect(10, 10, 10, 10));
    FakeElement b1("b1", &second, Rect(100, 10, 10, 10)), b2("b2", &second, Rect(200, 10, 10, 10));
    second.initial = &b2;
    Show(first);
    Show(second);
    EXPECT_EQ(Focus(), "a") << "a valid focus stays";
    // Leaving moves the focus to b1 although b2 is the screen's initial element and visible: the
    // exit path goes by activation order.
    dpad_->OnExitScreen(&first);
    EXPECT_EQ(Focus(), "b1") << "the first targetable one";
    b2.visible = false;
    dpad_->OnScreenLayoutChanged(&second, true, nullptr);
    EXPECT_EQ(Focus(), "b1");
    // Once the focus is dropped and b2 is visible again, completing the show prefers the initial
    // element over b1, which comes earlier in order.
    dpad_->_pFocusElement(nullptr);
    b2.visible = true;
    dpad_->OnShowScreenComplete(&second);
    EXPECT_EQ(Focus(), "b2");
}

}  // namespace
