#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"
#include "platform/ui/TextLayout.h"

namespace platform {

class RectTransform;

// Places its active children (those not ignoring layout) in its rectangle. Layout runs for
// every canvas once a frame, before drawing (and at once through
// LayoutRebuilder::ForceRebuildLayoutImmediate): first the widths, children before parents
// for the sizes and parents before children for the placing, then the heights the same
// way. Children it places are anchored to its upper left corner.
class LayoutGroup : public Behaviour {
public:
    // Left, right, top, bottom.
    Vector4 padding() const { return _padding; }
    void padding(const Vector4& value) { _padding = value; }
    TextAnchor childAlignment() const { return _childAlignment; }
    void childAlignment(TextAnchor value) { _childAlignment = value; }

    virtual void CalculateLayoutInput(int axis) = 0;
    virtual void SetLayout(int axis) = 0;

    float minSize(int axis) const { return totalMin_[axis]; }
    float preferredSize(int axis) const { return totalPreferred_[axis]; }
    float flexibleSize(int axis) const { return totalFlexible_[axis]; }

    Vector4 _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;

protected:
    LayoutGroup() = default;
    RectTransform* rectTransform() const;
    // Refilled by each call.
    const std::vector<RectTransform*>& RectChildren() const;
    float PaddingAlong(int axis) const {
        return axis == 0 ? _padding.x + _padding.y : _padding.z + _padding.w;
    }
    float PaddingStart(int axis) const { return axis == 0 ? _padding.x : _padding.z; }
    float AlignmentOn(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding, float available) const;
    void SetLayoutInput(float min, float preferred, float flexible, int axis);
    // Anchors the child to the upper left and puts it `position` in from that corner.
    static void SetChildAlongAxis(RectTransform* child, int axis, float position, float size);
    static void SetChildAlongAxis(RectTransform* child, int axis, float position);

private:
    mutable std::vector<RectTransform*> children_;
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

// Children in a row (horizontal) or a column (vertical), `spacing` apart. With control of
// the child size it sets their sizes from min, preferred and flexible sizes; force expand
// hands them the spare room.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

    float _spacing = 0.0f;
    bool _childForceExpandWidth = true;
    bool _childForceExpandHeight = true;
    bool _childControlWidth = false;
    bool _childControlHeight = false;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void ChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                    float& flexible) const;
    bool vertical_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Children in cells of one size, filled along the start axis from the start corner.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    GridLayoutGroup() = default;
    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing{0.0f, 0.0f};
    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace platform
