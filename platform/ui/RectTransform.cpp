/*
 * Computes a rectangle from its parent's rectangle, anchors, size delta and pivot, and writes the
 * pivot's place to the transform's local x and y. Each write is remembered with the anchor point
 * it used, so Sync can later tell a move made elsewhere from its own. Setters take in such a move,
 * change their field and write again, for the rectangles below too when the size or pivot may
 * change. Sizes are not stored but worked out from the parents on demand.
 */
#include "platform/ui/RectTransform.h"

#include <typeinfo>
#include "platform/ui/UiParts.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

RectTransform* RectTransform::Ensure(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rt = Of(go)) return rt;
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(const GameObject* go) {
    if (!go) return nullptr;
    // The rectangle is a final class, usually the second component: its type's identity is
    // compared by address first, which is exact within one executable, and only then by the
    // slower search that also holds across shared libraries.
    const auto& components = go->components();
    const auto isWanted = [](const Component* c) { return &typeid(*c) == &typeid(RectTransform); };
    if (components.size() > 1 && isWanted(components[1].get()))
        return static_cast<RectTransform*>(components[1].get());
    for (const auto& c : components)
        if (isWanted(c.get())) return static_cast<RectTransform*>(c.get());
    for (const auto& c : go->components())
        if (auto* rt = dynamic_cast<RectTransform*>(c.get())) return rt;
    return nullptr;
}

// Refilled only when the number of components or the last of them has changed. The first call
// fills it, since the object holds at least this rectangle and the count starts at 0.
const UiParts& RectTransform::parts() const {
    const auto& components = gameObject()->components();
    const Component* last = components.empty() ? nullptr : components.back().get();
    if (partsCount_ != components.size() || partsLast_ != last) {
        partsCount_ = components.size();
        partsLast_ = last;
        UiParts::Fill(gameObject(), parts_);
    }
    return parts_;
}

RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform() ? transform()->parent() : nullptr;
    if (!p) return nullptr;
    const std::size_t count = p->gameObject()->componentCount();
    // The count is compared too, so a rectangle added to the same parent later is found; having
    // none is remembered as well.
    if (p != parentSeen_ || count != parentCount_) {
        parentSeen_ = p;
        parentCount_ = count;
        parentRect_ = Of(p->gameObject());
    }
    return parentRect_;
}

Rect RectTransform::ParentRect(bool& hasParent) const {
    RectTransform* p = parentRect();
    hasParent = p != nullptr;
    return p ? p->rect() : Rect();
}

Rect RectTransform::RectFor(const Rect& parent) const {
    // In a parent 800 wide, anchors 0 and 1 with a size delta of -20 give a width of 780; a pivot
    // of 0.5 makes it run from -390 to 390.
    const Vector2 size = parent.size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return Rect(-_pivot * size, size);
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vector2 span = _anchorMax - _anchorMin;
    return parent.min() + parent.size() * (_anchorMin + span * _pivot);
}

Rect RectTransform::rect() const {
    bool hasParent = false;
    return RectFor(ParentRect(hasParent));
}

void RectTransform::Sync() const {
    // Before the first write there is no anchor point to measure a move from, so the designer's
    // value stands.
    if (!wrote_) return;
    const Vector3 local = transform()->localPosition();
    if (local.x == written_.x && local.y == written_.y) return;
    // With the anchor point at 100 and an anchored x of 20, 120 was written; a tween that moves x
    // to 150 makes the anchored x 50.
    _anchoredPosition = Vector2(local.x, local.y) - reference_;
    written_ = Vector2(local.x, local.y);
}

Rect RectTransform::ApplyIn(const Rect& parent, bool hasParent) {
    // Must come before the write below, which would otherwise overwrite a move made elsewhere.
    Sync();
    // Without a parent rectangle the anchored position is the local position itself.
    const Vector2 reference = hasParent ? AnchorReference(parent) : Vector2::zero();
    Vector3 local = transform()->localPosition();
    const Vector2 at = reference + _anchoredPosition;
    if (!wrote_ || local.x != at.x || local.y != at.y) {
        local.x = at.x;
        local.y = at.y;
        transform()->localPosition(local);
    }
    written_ = at;
    reference_ = reference;
    wrote_ = true;
    return RectFor(parent);
}

void RectTransform::Apply() {
    bool hasParent = false;
    const Rect parent = ParentRect(hasParent);
    ApplyIn(parent, hasParent);
}

void RectTransform::ApplyTree() {
    bool hasParent = false;
    const Rect parent = ParentRect(hasParent);
    struct Walk {
        static void Down(RectTransform* rt, const Rect& parent, bool hasParent) {
            const Rect own = rt->ApplyIn(parent, hasParent);
            // Each child receives the rectangle just computed, so no parent is worked out twice. A
            // child without a rectangle ends its branch, and nothing below it is visited.
            for (Transform* child : rt->transform()->children())
                if (auto* c = Of(child->gameObject())) Down(c, own, true);
        }
    };
    Walk::Down(this, parent, hasParent);
}

// With both anchors at zero the size delta is the whole size, whatever the parent. The transform
// changes only at the next Apply.
void RectTransform::Drive(const Vector2& size, const Vector2& pivot) {
    _anchorMin = Vector2::zero();
    _anchorMax = Vector2::zero();
    _sizeDelta = size;
    _pivot = pivot;
}

void RectTransform::anchorMin(const Vector2& value) {
    Sync();
    _anchorMin = value;
    ApplyTree();
}

void RectTransform::anchorMax(const Vector2& value) {
    Sync();
    _anchorMax = value;
    ApplyTree();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

void RectTransform::anchoredPosition(const Vector2& value) {
    // Without this, the Sync inside Apply would take an earlier outside move as the newer one and
    // overwrite the value set here.
    Sync();
    _anchoredPosition = value;
    // A move leaves the size as it was and the children's positions are local to this object, so
    // they need no update.
    Apply();
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 p = anchoredPosition();
    return {p.x, p.y, transform()->localPosition().z};
}

void RectTransform::anchoredPosition3D(const Vector3& value) {
    Vector3 local = transform()->localPosition();
    local.z = value.z;
    transform()->localPosition(local);
    anchoredPosition(Vector2(value.x, value.y));
}

void RectTransform::sizeDelta(const Vector2& value) {
    Sync();
    _sizeDelta = value;
    ApplyTree();
}

void RectTransform::pivot(const Vector2& value) {
    Sync();
    _pivot = value;
    ApplyTree();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - _sizeDelta * _pivot;
}

void RectTransform::offsetMin(const Vector2& value) {
    // Reading the old offset also takes in a move made elsewhere. The upper right corner stays
    // put: with pivot 0.5, a shift of 10 takes 10 off the size and moves the pivot by 5.
    const Vector2 shift = value - offsetMin();
    _sizeDelta -= shift;
    _anchoredPosition += shift * (Vector2::one() - _pivot);
    ApplyTree();
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + _sizeDelta * (Vector2::one() - _pivot);
}

void RectTransform::offsetMax(const Vector2& value) {
    // The mirror case, which holds the lower left corner: a shift of 10 adds 10 to the size and,
    // with pivot 0.5, moves the pivot by 5.
    const Vector2 shift = value - offsetMax();
    _sizeDelta += shift;
    _anchoredPosition += shift * _pivot;
    ApplyTree();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMax(), 0), Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& c : corners) c = transform()->TransformPoint(c);
    return corners;
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    const int axis = (edge == Edge::Left || edge == Edge::Right) ? 0 : 1;
    const bool end = edge == Edge::Right || edge == Edge::Top;
    const float anchor = end ? 1.0f : 0.0f;
    _anchorMin[axis] = anchor;
    _anchorMax[axis] = anchor;
    _sizeDelta[axis] = size;
    // For inset 10, size 100 and pivot 0.5 this gives 60 from the left or bottom edge, and -60
    // from the right or top.
    _anchoredPosition[axis] =
        end ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
    ApplyTree();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    const int a = static_cast<int>(axis);
    bool hasParent = false;
    const Rect parent = ParentRect(hasParent);
    // Takes off what the anchors already span: a size of 300 in a parent 800 wide with anchors 0
    // and 1 needs a delta of -500.
    _sizeDelta[a] = size - parent.size()[a] * (_anchorMax[a] - _anchorMin[a]);
    ApplyTree();
}

VEMLAK_REGISTER_TYPE(RectTransform, "RectTransform", "platform.RectTransform") {
    // Just the designer-set values are registered; the caches and the record of the last write
    // start afresh with each new component.
    type.Base<Component>()
        .Field("_anchorMin", &RectTransform::_anchorMin)
        .Field("_anchorMax", &RectTransform::_anchorMax)
        .Field("_anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("_sizeDelta", &RectTransform::_sizeDelta)
        .Field("_pivot", &RectTransform::_pivot);
}

}  // namespace platform
