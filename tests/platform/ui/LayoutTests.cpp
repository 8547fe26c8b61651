/*
 * Checks how rectangles get their place and size: from anchors and pivots, edge insets, layout
 * groups, content fitting, the canvas scaler and direct moves of the transform. Most tests build a
 * small tree under a parent outside any canvas, change it, and compare each child's corners in the
 * parent's space with numbers worked out by hand. Anchored rectangles are read straight after a
 * change, with no frame between. Layout groups need a forced rebuild first, and the scaler needs a
 * frame after each change of resolution.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

using namespace platform;
using uitest::MakeCanvas;
using uitest::MakeCentred;
using uitest::MakeRect;

namespace {

class LayoutTest : public EngineTest {
protected:
    // A parent rectangle of the size, centred on the origin, outside any canvas.
    RectTransform* MakeParent(Vector2 size) {
        // With no parent rectangle there is no anchor span to add to, so sizeDelta is the full
        // size.
        auto* go = GameObject::Create("Parent");
        auto* rt = RectTransform::Ensure(go);
        rt->sizeDelta(size);
        return rt;
    }
    // The child's lower left and upper right corners in the parent's space.
    static std::pair<Vector2, Vector2> Span(const RectTransform* child) {
        // The local position is where the child's pivot lies, and rect() is measured from that
        // pivot, so adding the two gives corners in the parent's space whatever the pivot is.
        const Vector3 p = child->transform()->localPosition();
        const Rect r = child->rect();
        return {Vector2(p.x + r.xMin(), p.y + r.yMin()), Vector2(p.x + r.xMax(), p.y + r.yMax())};
    }
};

::testing::AssertionResult Near(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    // The tolerance applies to each axis separately and includes its limit. Returning an
    // AssertionResult lets EXPECT_TRUE print both points on failure.
    if (std::abs(actual.x - expected.x) <= tolerance &&
        std::abs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not ("
                                         << expected.x << ", " << expected.y << ")";
}

TEST_F(LayoutTest, AnchorsAndPivotsGiveTheRectangleForParentsOfTwoSizes) {
    struct Case {
        const char* name;
        // The size is a sizeDelta: it is added to the distance between the anchors, and is the
        // actual size where the two anchors coincide.
        Vector2 anchorMin, anchorMax, pivot, position, size;
        // Lower left and upper right in the parent, for a 400 x 300 and an 800 x 600 parent.
        Vector2 small0, small1, large0, large1;
    };
    // In the stretched case the width is 400 - 20 = 380, which gives -190 to 190, and 800 - 20 =
    // 780 in the large parent. In the quarter case the anchors span 200 x 150 from (0, -150); the
    // offset of 5 moves that to (5, -145) and (205, 5). In the large parent the span is 400 x 300
    // from (0, -300).
    const Case cases[] = {
        {"centred",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {-50, -25},
         {50, 25},
         {-50, -25},
         {50, 25}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -20},
         {-190, -140},
         {190, 140},
         {-390, -290},
         {390, 290}},
        {"lower left, pivot at its corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {50, 50},
         {-190, -130},
         {-140, -80},
         {-390, -280},
         {-340, -230}},
        {"upper right, pivot at its corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {40, 30},
         {150, 110},
         {190, 140},
         {350, 260},
         {390, 290}},
        {"a strip along the top",
         {0, 1},
         {1, 1},
         {.5f, 1},
         {0, 0},
         {0, 60},
         {-200, 90},
         {200, 150},
         {-400, 240},
         {400, 300}},
        {"a quarter, offset",
         {.5f, 0},
         {1, .5f},
         {0, 0},
         {5, 5},
         {0, 0},
         {5, -145},
         {205, 5},
         {5, -295},
         {405, 5}},
    };
    for (const Case& c : cases) {
        RectTransform* parent = MakeParent({400, 300});
        RectTransform* child =
            MakeRect(parent, c.name, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);
        auto [a0, a1] = Span(child);
        EXPECT_TRUE(Near(a0, c.small0)) << c.name;
        EXPECT_TRUE(Near(a1, c.small1)) << c.name;
        // The parent grows: the child follows without being touched.
        parent->sizeDelta({800, 600});
        auto [b0, b1] = Span(child);
        EXPECT_TRUE(Near(b0, c.large0)) << c.name;
        EXPECT_TRUE(Near(b1, c.large1)) << c.name;
        // Growth of the parent moves the child through its anchors, so the stored offset from them
        // must stay as it was given.
        EXPECT_TRUE(Near(child->anchoredPosition(), c.position)) << c.name;
        Object::DestroyImmediate(parent->gameObject());
    }
}

TEST_F(LayoutTest, InsetFromEachEdgeOfTheParent) {
    struct Case {
        RectTransform::Edge edge;
        Vector2 pivot;
        float from, to;  // along the edge's axis, in the parent
    };
    // The parent spans x -200..200, y -150..150; 10 in, 50 long.
    const Case cases[] = {
        {RectTransform::Edge::Left, {.5f, .5f}, -190, -140},
        {RectTransform::Edge::Right, {.5f, .5f}, 140, 190},
        {RectTransform::Edge::Bottom, {.5f, .5f}, -140, -90},
        {RectTransform::Edge::Top, {.5f, .5f}, 90, 140},
        {RectTransform::Edge::Left, {0, 0}, -190, -140},
        {RectTransform::Edge::Top, {1, 1}, 90, 140},
    };
    for (const Case& c : cases) {
        RectTransform* parent = MakeParent({400, 300});
        RectTransform* child =
            MakeRect(parent, "Inset", {.5f, .5f}, {.5f, .5f}, {0, 0}, {20, 20}, c.pivot);
        // The child starts centred and 20 x 20, so the call has to change anchors, position and
        // size on the chosen axis. For Left that is -200 + 10 = -190 to -140; for Top it is 150 -
        // 10 = 140 down to 90. The two cases with a corner pivot expect the same spans, so the
        // inset is measured to the rectangle's edge and not to its pivot.
        child->SetInsetAndSizeFromParentEdge(c.edge, 10, 50);
        const int axis =
            (c.edge == RectTransform::Edge::Left || c.edge == RectTransform::Edge::Right) ? 0 : 1;
        auto [lo, hi] = Span(child);
        EXPECT_NEAR(lo[axis], c.from, 1e-3f) << static_cast<int>(c.edge);
        EXPECT_NEAR(hi[axis], c.to, 1e-3f) << static_cast<int>(c.edge);
        // It stays at that edge when the parent grows.
        parent->sizeDelta({600, 500});
        auto [lo2, hi2] = Span(child);
        // The parent grows by 200 on both axes about its centre, so each edge moves out by 100. A
        // child held at the left goes from -190 to -290, one held at the right from 140 to 240.
        const float shift = axis == 0 ? 100.0f : 100.0f;
        const bool far = c.edge == RectTransform::Edge::Right || c.edge == RectTransform::Edge::Top;
        EXPECT_NEAR(lo2[axis], c.from + (far ? shift : -shift), 1e-3f);
        EXPECT_NEAR(hi2[axis] - lo2[axis], 50.0f, 1e-3f);
        Object::DestroyImmediate(parent->gameObject());
    }
}

TEST_F(LayoutTest, AVerticalLayoutGroupPlacesItsChildrenAfterAForcedRebuild) {
    struct Case {
        bool controlWidth;
        TextAnchor alignment;
        float expectedX;      // left edge of every child
        float expectedWidth;  // of every child
    };
    // A 200 x 400 column with padding 10 left and right, 20 top; children 80 wide unless the
    // group sets their width to the 180 inside the padding.
    for (Case c : {Case{false, TextAnchor::UpperLeft, -90, 80},
                   Case{false, TextAnchor::UpperCenter, -40, 80},
                   Case{true, TextAnchor::UpperLeft, -90, 180}}) {
        RectTransform* column = MakeParent({200, 400});
        auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->padding(Vector4(10, 10, 20, 20));
        group->childAlignment(c.alignment);
        group->_spacing = 5;
        group->_childForceExpandWidth = c.controlWidth;
        // The rows need 170 of the 400 available. Without expansion the spare 230 stays below the
        // last row instead of being shared out among them.
        group->_childForceExpandHeight = false;
        group->_childControlWidth = c.controlWidth;
        const float heights[] = {30, 50, 40};
        std::vector<RectTransform*> rows;
        for (float h : heights) rows.push_back(MakeCentred(column, "Row", {0, 0}, {80, h}));
        // An inactive child must take no room: counting it would add 99 and one more spacing of 5
        // to the preferred height.
        MakeCentred(column, "Hidden", {0, 0}, {80, 99})->gameObject()->SetActive(false);
        LayoutRebuilder::ForceRebuildLayoutImmediate(column);
        // Tops 20 below the column's top (200), then each row and 5 more down.
        const float tops[] = {180, 145, 90};
        // The tops follow from 200 - 20 = 180, then 180 - 30 - 5 = 145, then 145 - 50 - 5 = 90.
        // Across, the centred case leaves 180 - 80 = 100 spare inside the padding, half of it on
        // each side, so the left edge is -90 + 50 = -40.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            auto [lo, hi] = Span(rows[i]);
            EXPECT_NEAR(hi.y, tops[i], 1e-3f) << "row " << i;
            EXPECT_NEAR(hi.y - lo.y, heights[i], 1e-3f) << "row " << i;
            EXPECT_NEAR(lo.x, c.expectedX, 1e-3f) << "row " << i;
            EXPECT_NEAR(hi.x - lo.x, c.expectedWidth, 1e-3f) << "row " << i;
        }
        // Axis 1 is the height. The sum is the top padding, three rows with two gaps between them,
        // and the bottom padding: 170.
        EXPECT_NEAR(group->preferredSize(1), 20 + 30 + 5 + 50 + 5 + 40 + 20, 1e-3f);
        Object::DestroyImmediate(column->gameObject());
    }
}

TEST_F(LayoutTest, GridsAndFittersSizeFromTheirContent) {
    RectTransform* panel = MakeParent({300, 100});
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->_cellSize = {50, 40};
    grid->_spacing = {10, 10};
    grid->_constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->_constraintCount = 3;
    auto* fitter = panel->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->_verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    // The cells start at 1 x 1, so the 50 x 40 found below can come only from the grid.
    for (int i = 0; i < 5; ++i) cells.push_back(MakeCentred(panel, "Cell", {0, 0}, {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // Two rows of 40 with 10 between.
    EXPECT_NEAR(panel->rect().height(), 90.0f, 1e-3f);
    // The panel is now 90 high about its centre, so its top is at 45. Index 4 in three columns is
    // column 1 of row 1: x starts at -150 + 50 + 10 = -90, and the top is at 45 - 40 - 10 = -5.
    // The cell therefore runs from (-90, -45) to (-40, -5).
    auto [lo, hi] = Span(cells[4]);  // second row, second column
    EXPECT_TRUE(Near(lo, {-150 + 60, 45 - 90}));
    EXPECT_TRUE(Near(hi, {-150 + 110, 45 - 50}));
    // A layout element overrides what the content says.
    auto* element = cells[0]->gameObject()->AddComponent<LayoutElement>();
    element->_preferredHeight = 70;
    // The preferred size is asked for directly, without another rebuild, so the cell itself still
    // has the grid's height of 40.
    EXPECT_NEAR(LayoutUtility::GetPreferredSize(cells[0], 1), 70.0f, 1e-6f);
}

TEST_F(LayoutTest, TheScalerSetsTheCanvasSizeAtTwoScreenSizes) {
    struct Case {
        CanvasScaler::ScaleMode mode;
        CanvasScaler::ScreenMatchMode match;
        float matchWeight;
        int width, height;
        float scale;
    };
    // Against the 1080 x 1920 reference, a 2160 x 1920 screen has ratios 2 across and 1 up. The
    // weight blends them as powers, so 0.5 gives the square root of 2 and not the plain average
    // 1.5; 0 takes the width's ratio and 1 the height's. Expand takes the smaller ratio, Shrink
    // the larger. Constant pixel size ignores the screen and uses the factor of 2 set on the
    // scaler.
    const Case cases[] = {
        {CanvasScaler::ScaleMode::ScaleWithScreenSize,
         CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 540, 960, 0.5f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize,
         CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2160, 1920, 1.41421f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize,
         CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2160, 1920, 2.0f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize,
         CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 2160, 1920, 1.0f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::Expand, 0.0f,
         2160, 1920, 1.0f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::Shrink, 0.0f,
         2160, 1920, 2.0f},
        {CanvasScaler::ScaleMode::ConstantPixelSize,
         CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 540, 960, 2.0f},
    };
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->_referenceResolution = {1080, 1920};
    scaler->_scaleFactor = 2.0f;
    // A corner marker: on an overlay canvas its world position is its screen point.
    RectTransform* corner = MakeRect(canvas, "Corner", {1, 1}, {1, 1}, {0, 0}, {10, 10}, {1, 1});
    RectTransform* offset = MakeRect(canvas, "Offset", {0, 0}, {0, 0}, {100, 50}, {10, 10}, {0, 0});
    for (const Case& c : cases) {
        scaler->_uiScaleMode = c.mode;
        scaler->_screenMatchMode = c.match;
        scaler->_matchWidthOrHeight = c.matchWeight;
        Screen::SetResolution(c.width, c.height, false);
        // The scaler works during a frame, so the new mode and resolution show in the canvas only
        // after this.
        Frames(1);
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << what;
        const Rect r = canvas->rectTransform()->rect();
        // The canvas is measured in its own units, the screen size divided by the scale: 540 / 0.5
        // = 1080 wide in the first case.
        EXPECT_NEAR(r.width(), c.width / c.scale, 0.01f) << what;
        EXPECT_NEAR(r.height(), c.height / c.scale, 0.01f) << what;
        const Vector3 p = corner->transform()->position();
        EXPECT_NEAR(p.x, static_cast<float>(c.width), 0.01f) << what;
        EXPECT_NEAR(p.y, static_cast<float>(c.height), 0.01f) << what;
        const Vector3 q = offset->transform()->position();
        // Offsets in canvas units grow with the scale, so 100 units are 50 pixels at 0.5 and 200
        // at 2, while the marker at the corner stays on the screen's edge.
        EXPECT_NEAR(q.x, 100.0f * c.scale, 0.01f) << what;
        EXPECT_NEAR(q.y, 50.0f * c.scale, 0.01f) << what;
    }
}

TEST_F(LayoutTest, AMoveOfTheTransformIsReadBackAsTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* icon = MakeCentred(canvas, "Icon", {10, 20}, {32, 32});
    // Flying icons set world positions in screen pixels.
    icon->transform()->position(Vector3(300, 500, 0));
    // The anchor is the centre of the 540 x 960 screen, so the offset is (300 - 270, 500 - 480).
    EXPECT_TRUE(Near(icon->anchoredPosition(), {30, 20}));
    // A canvas pass that laid the icon out from its original offset of (10, 20) would put it back
    // at (280, 500).
    Frames(1);
    EXPECT_EQ(icon->transform()->position(), Vector3(300, 500, 0)) << "the canvas pass keeps it";
    const auto corners = icon->GetWorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right, each 16 pixels from the centre of
    // the 32 x 32 icon.
    EXPECT_TRUE(Near(Vector2(corners[0].x, corners[0].y), {284, 484}));
    EXPECT_TRUE(Near(Vector2(corners[2].x, corners[2].y), {316, 516}));
}

}  // namespace
