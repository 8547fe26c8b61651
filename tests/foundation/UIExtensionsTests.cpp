/*
 * Checks rect and scrolling helpers against small UI trees whose geometry is known. The fixture
 * starts the engine and makes a canvas for each test, and the rects hang under it. The scroll test
 * measures a child in the view's space, turns that distance into a share of the scroll range, then
 * scrolls and measures again.
 */
#include <gtest/gtest.h>

#include "foundation/UIExtensions.h"
#include "foundation/UiRectExtensions.h"
#include "platform/ui/ScrollRect.h"
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

using namespace platform;

namespace {

class UIExtensionsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas_ = uitest::MakeCanvas();
    }
    Canvas* canvas_ = nullptr;
};

TEST_F(UIExtensionsTest, EdgeSettersMoveOneEdgeEach) {
    RectTransform* parent =
        uitest::MakeCentred(canvas_, "Parent", Vector2::zero(), Vector2(300, 200));
    RectTransform* rt = uitest::MakeRect(parent, "Inset", Vector2(0, 0), Vector2(1, 1),
                                         Vector2::zero(), Vector2::zero());
    UiRectExtensions::SetLeft(rt, 10);
    UiRectExtensions::SetRight(rt, 20);
    UiRectExtensions::SetTop(rt, 5);
    UiRectExtensions::SetBottom(rt, 7);
    // Right and top insets end up negated, since offsetMax is measured from the parent's top right
    // corner. The size is what the insets leave: 300 - 10 - 20 = 270 by 200 - 5 - 7 = 188.
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 7));
    EXPECT_EQ(rt->offsetMax(), Vector2(-20, -5));
    EXPECT_EQ(rt->rect().size(), Vector2(270, 188));
}

TEST_F(UIExtensionsTest, ScrollingToAChildBringsItsCentreToTheViewsCentreWithinTheRange) {
    RectTransform* view = uitest::MakeCentred(canvas_, "View", Vector2::zero(), Vector2(200, 200));
    RectTransform* content =
        uitest::MakeRect(view, "Content", Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2::zero(),
                         Vector2(200, 1000), Vector2(0.5f, 1));
    RectTransform* middle = uitest::MakeRect(content, "Middle", Vector2(0.5f, 1), Vector2(0.5f, 1),
                                             Vector2(0, -500), Vector2(100, 40));
    RectTransform* bottom = uitest::MakeRect(content, "Bottom", Vector2(0.5f, 1), Vector2(0.5f, 1),
                                             Vector2(0, -980), Vector2(100, 40));
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content(content);
    scroll->_horizontal = false;
    scroll->_movementType = ScrollRect::MovementType::Clamped;
    Canvas::ForceUpdateCanvases();
    ASSERT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);

    const Bounds inView = UIExtensions::TransformBoundsTo(middle, view->transform());
    // The view's top is 100 above its centre and the child's centre is 500 below the content's
    // top, so 100 - 500 = -400.
    EXPECT_NEAR(inView.center().y, -400.0f, 1e-3f);
    EXPECT_NEAR(inView.size().x, 100.0f, 1e-3f);
    // Content of 1000 in a view of 200 leaves a range of 800, and 400 is half of it.
    EXPECT_NEAR(UIExtensions::NormalizeScrollDistance(scroll, 1, 400.0f), 0.5f, 1e-5f);

    UIExtensions::ScrollToCenterVertical(scroll, middle);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    EXPECT_NEAR(UIExtensions::TransformBoundsTo(middle, view->transform()).center().y, 0.0f, 1e-2f);

    // The last child cannot come to the centre: the range ends first.
    UIExtensions::ScrollToCenterVertical(scroll, bottom);
    // This child started at 100 - 980 = -880, which asks for 880 / 800 = 1.1 of the range, so the
    // position stops at 0.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);

    EXPECT_EQ(UIExtensions::TransformBoundsTo(nullptr, view->transform()).size(), Vector3::zero());
}

}  // namespace
