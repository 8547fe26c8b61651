/*
 * Places child rectangles in rows, columns or grids, one axis at a time. CalculateLayoutInput
 * stores the group's own minimum, preferred and flexible totals, and SetLayout then shares out the
 * rectangle's actual size. Rows and columns read those totals back, so the input for an axis must
 * be calculated before that axis is laid out. Nested groups need their totals before the parent's
 * are calculated, but their size from the parent before they place their own children. A grid
 * without a fixed count also needs its final width before its height is calculated.
 */
#include "platform/ui/LayoutGroup.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiParts.h"

namespace platform {

// ---------------------------------------------------------------- base

RectTransform* LayoutGroup::rectTransform() const {
    return UiParts::Of(gameObject()).rect;
}

const std::vector<RectTransform*>& LayoutGroup::RectChildren() const {
    // The result is one buffer reused per group: the next call on the same group clears it, so a
    // loop over it must not call RectChildren again on this group.
    std::vector<RectTransform*>& out = children_;
    out.clear();
    for (Transform* child : transform()->children()) {
        GameObject* go = child->gameObject();
        // Inactive children take no room, and neither do those without a rectangle or with an
        // active element that ignores layout.
        if (!go->activeInHierarchy()) continue;
        RectTransform* rt = UiParts::Of(go).rect;
        if (rt && !LayoutUtility::IgnoresLayout(rt)) out.push_back(rt);
    }
    return out;
}

float LayoutGroup::AlignmentOn(int axis) const {
    const int a = static_cast<int>(_childAlignment);
    // The alignment counts 0 to 8 in rows of three from the upper left, giving 0, 0.5 or 1 on each
    // axis. Value 5 gives column 2 and row 1: 1 across and 0.5 down, the right middle.
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding, float available) const {
    const float required = requiredSpaceWithoutPadding + PaddingAlong(axis);
    // Shares the leftover space by the alignment. With 300 available, 180 required and padding of
    // 10 on both sides, 100 is left over; centred, the start is 10 + 50 = 60. A negative leftover
    // shifts the content out past the start in the same proportion.
    return PaddingStart(axis) + (available - required) * AlignmentOn(axis);
}

void LayoutGroup::SetLayoutInput(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    // Keeps preferred at or above the minimum, so the range between them that SetLayout divides by
    // is never negative.
    totalPreferred_[axis] = Mathf::Max(min, preferred);
    totalFlexible_[axis] = flexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position, float size) {
    if (!child) return;
    child->anchoredPosition();  // take in any outside move first
    // Both anchors go to the parent's upper left corner, so that _sizeDelta is the size itself and
    // positions count from that corner. Both axes of the anchors change even though only one axis
    // is placed.
    child->_anchorMin = Vector2(0.0f, 1.0f);
    child->_anchorMax = Vector2(0.0f, 1.0f);
    child->_sizeDelta[axis] = size;
    const Vector2 pivot = child->_pivot;
    // Position runs from the left or top edge to the child's near edge, while the anchored
    // position is that of the pivot, with y pointing up. At position 20, size 40 and a pivot of
    // 0.5, x becomes 40 and y becomes -40.
    child->_anchoredPosition[axis] =
        axis == 0 ? position + size * pivot.x : -position - size * (1.0f - pivot.y);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position) {
    if (!child) return;
    // Moves the child and keeps the size it has; used for children whose size the group does not
    // control.
    SetChildAlongAxis(child, axis, position, child->_sizeDelta[axis]);
}

// ---------------------------------------------------------------- rows and columns

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
    const bool control = axis == 0 ? _childControlWidth : _childControlHeight;
    const bool expand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    if (!control) {
        // Equal minimum and preferred sizes fix the share of a child that keeps its own size.
        min = preferred = child->_sizeDelta[axis];
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: their cell grows while they keep their size and are
    // aligned inside it.
    if (expand) flexible = Mathf::Max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    const float padding = PaddingAlong(axis);
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
    // The cross axis takes the largest child; the main axis adds them up.
    const bool cross = vertical_ != (axis == 1);
    const std::vector<RectTransform*>& children = RectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        if (cross) {
            totalMin = Mathf::Max(min + padding, totalMin);
            totalPreferred = Mathf::Max(preferred + padding, totalPreferred);
            totalFlexible = Mathf::Max(flexible, totalFlexible);
        } else {
            // Spacing is added after every child, the last included, and taken off once below.
            // Three children of 50 with spacing 10 and padding 20 make 20 + 180 - 10 = 190.
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // Without children no spacing was added, and taking it off would leave less than the padding.
    if (!cross && !children.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    SetLayoutInput(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const float size = rt->rect().size()[axis];
    const bool control = axis == 0 ? _childControlWidth : _childControlHeight;
    // True when the axis runs across the line of children: width for a column, height for a row.
    const bool cross = vertical_ != (axis == 1);
    const float alignment = AlignmentOn(axis);
    const std::vector<RectTransform*>& children = RectChildren();
    if (cross) {
        const float inner = size - PaddingAlong(axis);
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(child, axis, min, preferred, flexible);
            // Each child is sized alone on the cross axis. With size 200 and padding 20, a child
            // of minimum 50 and preferred 100 gets 100, or all 180 when flexible. A minimum above
            // 180 still wins and runs over the padding.
            const float required = Mathf::Clamp(inner, min, flexible > 0.0f ? size : preferred);
            const float start = StartOffset(axis, required, size);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // Aligns the child's own size inside its cell: 100 in a cell of 180, centred,
                // moves it by 40.
                const float inCell = (required - child->_sizeDelta[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + inCell);
            }
        }
        return;
    }
    float position = PaddingStart(axis);
    float perFlexible = 0.0f;
    const float surplus = size - preferredSize(axis);
    if (surplus > 0.0f) {
        // With nobody to take the surplus, the whole block is aligned instead. StartOffset adds
        // the padding itself, so it is taken out of the preferred total first.
        if (flexibleSize(axis) == 0.0f)
            position = StartOffset(axis, preferredSize(axis) - PaddingAlong(axis), size);
        else
            perFlexible = surplus / flexibleSize(axis);
    }
    float toPreferred = 0.0f;
    // How far children get from minimum to preferred when space is short. Totals of 100 and 300 in
    // a size of 200 give 0.5, so a child of 40 to 120 becomes 80. Below the minimum total the
    // share is 0 and the children overflow. Equal totals are skipped, as they would divide by
    // zero.
    if (minSize(axis) != preferredSize(axis))
        toPreferred =
            Mathf::Clamp01((size - minSize(axis)) / (preferredSize(axis) - minSize(axis)));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        const float childSize = Mathf::Lerp(min, preferred, toPreferred) + flexible * perFlexible;
        if (control) {
            SetChildAlongAxis(child, axis, position, childSize);
        } else {
            const float inCell = (childSize - child->_sizeDelta[axis]) * alignment;
            SetChildAlongAxis(child, axis, position + inCell);
        }
        // Steps by the cell, not by the child's own size, so an uncontrolled child does not pull
        // the next one closer.
        position += childSize + _spacing;
    }
}

// ---------------------------------------------------------------- grid

namespace {
int CeilDiv(int a, int b) {
    // Rounds up, so a partly filled line counts as a line: 7 cells by 3 give 3, and 0 cells give
    // 0.
    return b > 0 ? (a + b - 1) / b : 0;
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    const int n = static_cast<int>(RectChildren().size());
    // A count of 0 or less is read as 1, which also keeps it usable as a divisor.
    const int count = Mathf::Max(1, _constraintCount);
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (_constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = count;
        } else if (_constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = Mathf::Max(1, CeilDiv(n, count));
        } else {
            // With no fixed count the grid can shrink to one column but prefers to be about
            // square: 10 children have a root of 3.16 and so ask for 4 columns.
            preferredColumns =
                Mathf::Max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        }
        const float step = _cellSize.x + _spacing.x;
        // Each column brings its spacing, and the one after the last is taken off: 4 cells of 100
        // with spacing 10 make 430 plus the padding.
        SetLayoutInput(PaddingAlong(0) + step * static_cast<float>(minColumns) - _spacing.x,
                       PaddingAlong(0) + step * static_cast<float>(preferredColumns) - _spacing.x,
                       -1.0f, 0);
        return;
    }
    int rows = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(n, count);
    } else if (_constraint == Constraint::FixedRowCount) {
        rows = count;
    } else {
        const RectTransform* rt = rectTransform();
        // The rows depend on how many columns fit the current width, so a stale width gives a
        // wrong height.
        const float width = rt ? rt->rect().width() : 0.0f;
        // One spacing is added because the last column needs none: a width of 320 without padding
        // holds 3 cells of 100 with spacing 10, as 330 / 110 = 3. The 0.001 keeps rounding from
        // losing a column that fits exactly.
        const int columns = Mathf::Max(
            1, static_cast<int>(std::floor((width - PaddingAlong(0) + _spacing.x + 0.001f) /
                                           (_cellSize.x + _spacing.x))));
        rows = CeilDiv(n, columns);
    }
    const float space =
        PaddingAlong(1) + (_cellSize.y + _spacing.y) * static_cast<float>(rows) - _spacing.y;
    // Minimum and preferred are the same, since cells do not shrink.
    SetLayoutInput(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayout(int axis) {
    const std::vector<RectTransform*>& children = RectChildren();
    const int n = static_cast<int>(children.size());
    const RectTransform* rt = rectTransform();
    if (!rt || n == 0) return;
    const Vector2 size = rt->rect().size();
    const int count = Mathf::Max(1, _constraintCount);
    auto fit = [&](int a) {
        const float step = _cellSize[a] + _spacing[a];
        // A step of 0 or less has no limit on how many fit, and dividing by it is avoided; all
        // children go in one line.
        if (step <= 0.0f) return n;
        return Mathf::Max(1, static_cast<int>(std::floor(
                                 (size[a] - PaddingAlong(a) + _spacing[a] + 0.001f) / step)));
    };
    int columns = 1, rows = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        columns = count;
        rows = CeilDiv(n, columns);
    } else if (_constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = CeilDiv(n, rows);
    } else {
        columns = fit(0);
        rows = fit(1);
    }
    const bool byRows = _startAxis == Axis::Horizontal;
    // The number of cells placed along the start axis before the next line begins.
    const int perMain = Mathf::Max(1, byRows ? columns : rows);
    int usedColumns, usedRows;
    if (byRows) {
        // Counts only the lines that hold children, so that alignment acts on the filled block: 2
        // children in a grid 5 columns wide use 2 columns.
        usedColumns = Mathf::Clamp(columns, 1, n);
        usedRows = Mathf::Clamp(rows, 1, CeilDiv(n, perMain));
    } else {
        usedRows = Mathf::Clamp(rows, 1, n);
        usedColumns = Mathf::Clamp(columns, 1, CeilDiv(n, perMain));
    }
    const int used = axis == 0 ? usedColumns : usedRows;
    const float required =
        static_cast<float>(used) * _cellSize[axis] + static_cast<float>(used - 1) * _spacing[axis];
    const float start = StartOffset(axis, required, size[axis]);
    const int corner = static_cast<int>(_startCorner);
    // Odd corners start at the right and corners 2 and 3 at the bottom, so corner 3 flips both
    // axes.
    const bool flip = axis == 0 ? (corner % 2 == 1) : (corner / 2 == 1);
    for (int i = 0; i < n; ++i) {
        // By rows with 3 per line, child 4 lands in column 1, row 1; by columns the two roles
        // swap.
        int x = byRows ? i % perMain : i / perMain;
        int y = byRows ? i / perMain : i % perMain;
        int cell = axis == 0 ? x : y;
        // Mirrors within the used lines: of 3, cell 0 becomes 2.
        if (flip) cell = used - 1 - cell;
        // The cell size overrides the child's own size and any sizes set in its layout element.
        SetChildAlongAxis(children[static_cast<std::size_t>(i)], axis,
                          start + (_cellSize[axis] + _spacing[axis]) * static_cast<float>(cell),
                          _cellSize[axis]);
    }
}

VEMLAK_REGISTER_TYPE(LayoutGroup, "LayoutGroup", "platform.LayoutGroup") {
    type.Base<Behaviour>()
        .Field("_padding", &LayoutGroup::_padding)
        .Field("_childAlignment", &LayoutGroup::_childAlignment);
}

VEMLAK_REGISTER_TYPE(HorizontalOrVerticalLayoutGroup, "HorizontalOrVerticalLayoutGroup",
                     "platform.HorizontalOrVerticalLayoutGroup") {
    type.Base<LayoutGroup>()
        .Field("_spacing", &HorizontalOrVerticalLayoutGroup::_spacing)
        .Field("_childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::_childForceExpandWidth)
        .Field("_childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::_childForceExpandHeight)
        .Field("_childControlWidth", &HorizontalOrVerticalLayoutGroup::_childControlWidth)
        .Field("_childControlHeight", &HorizontalOrVerticalLayoutGroup::_childControlHeight);
}

// Rows and columns register no fields of their own; what they share is registered on their base.
VEMLAK_REGISTER_TYPE(HorizontalLayoutGroup, "HorizontalLayoutGroup",
                     "platform.HorizontalLayoutGroup") {
    type.Base<HorizontalOrVerticalLayoutGroup>();
}

VEMLAK_REGISTER_TYPE(VerticalLayoutGroup, "VerticalLayoutGroup", "platform.VerticalLayoutGroup") {
    type.Base<HorizontalOrVerticalLayoutGroup>();
}

VEMLAK_REGISTER_TYPE(GridLayoutGroup, "GridLayoutGroup", "platform.GridLayoutGroup") {
    type.Base<LayoutGroup>()
        .Field("_cellSize", &GridLayoutGroup::_cellSize)
        .Field("_spacing", &GridLayoutGroup::_spacing)
        .Field("_startCorner", &GridLayoutGroup::_startCorner)
        .Field("_startAxis", &GridLayoutGroup::_startAxis)
        .Field("_constraint", &GridLayoutGroup::_constraint)
        .Field("_constraintCount", &GridLayoutGroup::_constraintCount);
}

}  // namespace platform
