// The pooled scrolling list: the structure it builds, which elements get views as the list
// scrolls, an exhausted pool, views with canvases of their own, and owners that are missing,
// empty or shrink.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/HorizontalScrollingPooledList.h"
#include "app/VerticalScrollingPooledList.h"
#include "foundation/TemplatePool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

namespace {

using platform::GameObject;
using platform::Vector2;

// Records the element indices the list asks it to set up and tear down, in call order. The records
// only grow, so a test that wants the effect of one scroll clears them first. After changing count
// a test calls OnElementCountChanged to tell the list.
class ListOwner : public platform::Behaviour, public ScrollingPooledListBase::IOwner {
public:
    int count = 20;
    std::vector<int> initialised, uninitialised;
    int _pElementCount() const override { return count; }
    void InitialiseElementUI(GameObject*, int index) override { initialised.push_back(index); }
    void UninitialiseElementUI(GameObject*, int index) override { uninitialised.push_back(index); }
};

// The defaults give a pitch of 110 (100 plus 10) and a pool of 10, more than the 6 views such a
// list wants. Tests change single fields to reach one edge at a time.
struct ListSetup {
    float elementSize = 100;
    float spacing = 10;
    int allocPadding = 1;
    int poolSize = 10;
    int softness = 0;
    bool elementCanvas = false;
    bool withOwner = true;
};

class PooledListTest : public EngineTest {
protected:
    // A vertical list 300 high of elements 100 high with 10 between, keeping one more view on
    // each side.
    VerticalScrollingPooledList* MakeList(const ListSetup& setup = {}) {
        auto* canvas = uitest::MakeCanvas("Canvas");
        auto* templ = GameObject::Create("Row");
        templ->SetActive(false);
        platform::RectTransform::Ensure(templ)->sizeDelta({200, setup.elementSize});
        if (setup.elementCanvas) templ->AddComponent<platform::Canvas>();

        owner_ = GameObject::Create("Owner")->AddComponent<ListOwner>();
        auto* rect = uitest::MakeCentred(canvas, "List", {0, 0}, {200, 300});
        GameObject* go = rect->gameObject();
        // The object stays inactive until all the fields are set, because the list builds its
        // viewport, content and pool from them when it comes alive. Activating it earlier would
        // build from an unset template and pool size.
        go->SetActive(false);
        auto* list = go->AddComponent<VerticalScrollingPooledList>();
        // The owner is handed over as a GameObject here and as the component itself in the
        // horizontal test; the list accepts both.
        if (setup.withOwner) list->_owner = platform::Ref<platform::Object>(owner_->gameObject());
        list->_listElementUITemplate = platform::Ref(templ);
        list->_listElementUIPoolSize = setup.poolSize;
        list->_listElementSpacing = setup.spacing;
        list->_listElementAllocPadding = setup.allocPadding;
        list->_maskSoftness = setup.softness;
        go->SetActive(true);
        return list;
    }

    // Sorted, because the order in which the list visits its views depends on recycling and is not
    // part of what is tested.
    static std::vector<int> Views(const ScrollingPooledListBase* list) {
        std::vector<int> out;
        list->ForEachActiveElement([&](GameObject*, int i) { out.push_back(i); });
        std::sort(out.begin(), out.end());
        return out;
    }
    // Moves the content up by y, as dragging the list would. The views follow on a later update,
    // so callers run a frame before looking.
    static void ScrollTo(ScrollingPooledListBase* list, float y) {
        list->_contentTrans->anchoredPosition({0, y});
    }
    static std::vector<int> Sorted(std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    // Owner of the list made last: each MakeList replaces it, which matters in a test that builds
    // several lists.
    ListOwner* owner_ = nullptr;
};

// Checks the hierarchy the list makes for itself: ScrollRect holds Content, and Content holds the
// views taken from the pool.
TEST_F(PooledListTest, ItBuildsItsViewportContentAndPool) {
    ListSetup setup;
    setup.softness = 12;
    VerticalScrollingPooledList* list = MakeList(setup);
    ASSERT_TRUE(list->_scrollRectTrans);
    EXPECT_EQ(list->_scrollRectTrans->gameObject()->name(), "ScrollRect");
    EXPECT_EQ(list->_contentTrans->gameObject()->name(), "Content");
    EXPECT_EQ(list->_contentTrans->transform()->parent(), list->_scrollRectTrans->transform());
    EXPECT_EQ(list->_listElementUIPool->gameObject()->name(), "ElementPool");
    platform::ScrollRect* scroll = list->_pScrollRect();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->_vertical);
    EXPECT_FALSE(scroll->_horizontal);
    auto* mask = list->_scrollRectTrans->gameObject()->GetComponent<platform::RectMask2D>();
    ASSERT_NE(mask, nullptr);
    // Softness is applied along the scrolling axis only, so the rows fade at top and bottom but
    // not at the sides.
    EXPECT_EQ(mask->softness(), Vector2(0, 12));
    list->ForEachActiveElement([&](GameObject* view, int) {
        EXPECT_EQ(view->name(), "Element");
        EXPECT_EQ(view->transform()->parent(), list->_contentTrans->transform());
    });
}

// Follows one scroll from the resting state: which views are kept, which go back and where they
// are placed.
TEST_F(PooledListTest, ScrollingRecyclesTheViewsOutOfRange) {
    VerticalScrollingPooledList* list = MakeList();
    EXPECT_FLOAT_EQ(list->_pListElementSize(), 100.0f);
    EXPECT_FLOAT_EQ(list->_pViewportSize(), 300.0f);
    // A window of 300 can touch four rows at a pitch of 110, for example rows 0 to 3 when it
    // covers 90 to 390. One padding row on each side makes 6.
    EXPECT_EQ(list->_pActiveElementCountTarget(), 6);
    // Spacing lies between the elements and not after the last: 20 * 100 + 19 * 10 = 2190.
    EXPECT_FLOAT_EQ(list->_contentTrans->rect().height(), 2190.0f);
    EXPECT_EQ(Views(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Sorted(owner_->initialised), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    // Drops the records of the first fill, so that what follows comes from the scroll alone.
    owner_->initialised.clear();
    ScrollTo(list, 250);
    Frames(1);
    // 250 / 110 is about 2.27, rounded up to 3; taking off one padding element gives 2. Six views
    // from there are 2 to 7, so 0 and 1 are released and 6 and 7 are set up.
    EXPECT_EQ(list->_pActiveElementFirst(), 2);
    EXPECT_EQ(Views(list), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Sorted(owner_->uninitialised), (std::vector<int>{0, 1}));
    EXPECT_EQ(Sorted(owner_->initialised), (std::vector<int>{6, 7}));

    // Each view sits at its element's place, 110 apart from the content's top.
    list->ForEachActiveElement([&](GameObject* view, int i) {
        auto* rect = platform::RectTransform::Of(view);
        // The extra 50 is half an element, as the anchored position is that of the view's centre:
        // element 2 sits at -270. GetElementPosition below gives the leading edge, hence -330 for
        // element 3 with no half added.
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -110.0f * static_cast<float>(i) - 50.0f) << i;
    });
    EXPECT_FLOAT_EQ(list->GetElementPosition(3), -330.0f);
}

// The list is filled first and emptied afterwards, so this also covers giving back the views
// already shown. -1 stands for no first element.
TEST_F(PooledListTest, AnEmptyOwnerGetsNoViewAndNoFirstElement) {
    VerticalScrollingPooledList* list = MakeList();
    owner_->count = 0;
    list->OnElementCountChanged();
    EXPECT_EQ(list->_pActiveElementFirst(), -1);
    EXPECT_TRUE(Views(list).empty());
}

// The pool holds 4 while the list wants 6 views, and the lowest indices are served first.
TEST_F(PooledListTest, AnExhaustedPoolLeavesAnElementWithoutAViewUntilLater) {
    ListSetup setup;
    setup.poolSize = 4;
    VerticalScrollingPooledList* list = MakeList(setup);
    EXPECT_EQ(Views(list), (std::vector<int>{0, 1, 2, 3}));
    // One element further: 0 goes back, and its instance serves 4; 5 and 6 find none.
    ScrollTo(list, 200);
    Frames(1);
    // 200 / 110 rounds up to 2, less one padding element is 1, so the wanted range is 1 to 6.
    EXPECT_EQ(list->_pActiveElementFirst(), 1);
    EXPECT_EQ(Views(list), (std::vector<int>{1, 2, 3, 4}));
    // Further still: 1 and 2 go back, and the elements above the highest view get them.
    ScrollTo(list, 400);
    Frames(1);
    // 400 / 110 rounds up to 4, so the range starts at 3 and runs to 8. Views 3 and 4 stay, the
    // two released ones become 5 and 6, and 7 and 8 go without.
    EXPECT_EQ(Views(list), (std::vector<int>{3, 4, 5, 6}));
}

// When the template carries a Canvas, the pool hides an instance by disabling that canvas and
// leaves the object active.
TEST_F(PooledListTest, AViewWithACanvasStaysActiveAndParksByItsCanvas) {
    ListSetup setup;
    setup.elementCanvas = true;
    setup.poolSize = 8;
    VerticalScrollingPooledList* list = MakeList(setup);
    TemplatePool* pool = list->_listElementUIPool.get();
    int parked = 0, shown = 0;
    // All eight instances are children of the content, parked ones included, so the enabled
    // canvases have to be counted rather than the children.
    for (platform::Transform* child : list->_contentTrans->transform()->children()) {
        GameObject* view = child->gameObject();
        EXPECT_TRUE(view->activeSelf()) << view->name();
        (view->GetComponent<platform::Canvas>()->enabled() ? shown : parked)++;
    }
    EXPECT_EQ(shown, 6);
    EXPECT_EQ(parked, 2);
    EXPECT_EQ(pool->_pActiveCount(), 6);
}

// Three lists in one test. The first two cover a missing owner and a pitch of zero; the last
// shrinks its count while scrolled down.
TEST_F(PooledListTest, NoOwnerNoPitchAndAShrinkingCountAreTakenCalmly) {
    ListSetup noOwner;
    noOwner.withOwner = false;
    VerticalScrollingPooledList* orphan = MakeList(noOwner);
    EXPECT_TRUE(Views(orphan).empty());
    EXPECT_EQ(orphan->_pActiveElementFirst(), -1) << "no owner counts no elements";

    ListSetup flat;
    // 10 + (-10) gives a pitch of 0, by which a scroll offset cannot be divided. The first element
    // has to stay 0 whatever the offset.
    flat.elementSize = 10;
    flat.spacing = -10;
    VerticalScrollingPooledList* zero = MakeList(flat);
    ScrollTo(zero, 50);
    Frames(2);
    EXPECT_EQ(zero->_pActiveElementFirst(), 0) << "no pitch: the first element stays";

    VerticalScrollingPooledList* list = MakeList();
    ScrollTo(list, 250);
    Frames(1);
    ASSERT_EQ(Views(list), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    // The content is still scrolled to 250, which asks for first element 2. With 3 elements that
    // is the last valid index, so it alone keeps a view. With 1 element the first index is pulled
    // back to 0, and that element needs a view again.
    owner_->count = 3;
    list->OnElementCountChanged();
    EXPECT_EQ(list->_pActiveElementFirst(), 2);
    EXPECT_EQ(Views(list), (std::vector<int>{2}));
    owner_->count = 1;
    list->OnElementCountChanged();
    EXPECT_EQ(list->_pActiveElementFirst(), 0);
    EXPECT_EQ(Views(list), (std::vector<int>{0}));
}

// The same calculation along x, with neither spacing nor padding set by the test: 200 / 50 is 4
// elements, plus one for a partly scrolled position, makes 5.
TEST_F(PooledListTest, AHorizontalListCountsAlongX) {
    auto* canvas = uitest::MakeCanvas("Canvas");
    auto* templ = GameObject::Create("Cell");
    templ->SetActive(false);
    platform::RectTransform::Ensure(templ)->sizeDelta({50, 80});
    owner_ = GameObject::Create("Owner")->AddComponent<ListOwner>();
    auto* rect = uitest::MakeCentred(canvas, "Strip", {0, 0}, {200, 80});
    rect->gameObject()->SetActive(false);
    auto* list = rect->gameObject()->AddComponent<HorizontalScrollingPooledList>();
    list->_owner = platform::Ref<platform::Object>(owner_);
    list->_listElementUITemplate = platform::Ref(templ);
    list->_listElementUIPoolSize = 8;
    rect->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(list->_pListElementSize(), 50.0f);
    EXPECT_EQ(list->_pActiveElementCountTarget(), 5);
    EXPECT_EQ(Views(list), (std::vector<int>{0, 1, 2, 3, 4}));
    // 20 * 50 = 1000, so no spacing is added.
    EXPECT_FLOAT_EQ(list->_contentTrans->rect().width(), 1000.0f);
    // Scrolling onward moves the content left, so the offset is negative here where it is positive
    // in a vertical list.
    list->_contentTrans->anchoredPosition({-120, 0});
    Frames(1);
    EXPECT_EQ(list->_pActiveElementFirst(), 3) << "the ceiling of 120 / 50";
    // Positions grow to the right, 2 * 50 = 100, while those of a vertical list grow downwards and
    // are negative.
    EXPECT_FLOAT_EQ(list->GetElementPosition(2), 100.0f);
}

}  // namespace
