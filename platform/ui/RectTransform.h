#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/UiParts.h"

namespace platform {

class GameObject;

// A UI rectangle beside its object's transform. Anchors (fractions of the parent's
// rectangle) and the size delta give its size; the pivot is where the transform's position
// sits in it; the anchored position is the pivot's offset from the anchor point. It writes
// the transform's local x and y; a move of the transform made elsewhere (a tween, a parent
// change) is read back as a new anchored position. On an overlay canvas world positions
// are screen pixels.
class RectTransform final : public Component {
public:
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;

    // The object's rectangle, added when missing.
    static RectTransform* Ensure(GameObject* go);
    // The object's rectangle, or none; cheaper than a search by type.
    static RectTransform* Of(const GameObject* go);
    // The UI components on its object (see UiParts).
    const UiParts& parts() const;

    Vector2 anchorMin() const { return _anchorMin; }
    void anchorMin(const Vector2& value);
    Vector2 anchorMax() const { return _anchorMax; }
    void anchorMax(const Vector2& value);
    Vector2 anchoredPosition() const;
    void anchoredPosition(const Vector2& value);
    Vector3 anchoredPosition3D() const;
    void anchoredPosition3D(const Vector3& value);
    Vector2 sizeDelta() const { return _sizeDelta; }
    void sizeDelta(const Vector2& value);
    Vector2 pivot() const { return _pivot; }
    void pivot(const Vector2& value);
    // The lower left and upper right corners relative to the anchors.
    Vector2 offsetMin() const;
    void offsetMin(const Vector2& value);
    Vector2 offsetMax() const;
    void offsetMax(const Vector2& value);

    // In the object's local space, the pivot at the origin.
    Rect rect() const;
    // Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Anchored to one edge of the parent, `inset` from it, `size` long along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    RectTransform* parentRect() const;

    // Writes the transform's local x and y from the layout (the engine does this for a
    // canvas every frame, and on each change of a rectangle below it).
    void Apply();
    void ApplyTree();
    // Internal: Apply with the parent's rectangle already known; returns this rectangle.
    Rect ApplyIn(const Rect& parent, bool hasParent);
    // Internal: this rectangle for a parent rectangle, as rect() would give it.
    Rect RectIn(const Rect& parent) const { return RectFor(parent); }
    // Internal: the canvas drives a root rectangle to the screen.
    void Drive(const Vector2& size, const Vector2& pivot);

    // Designer-set values (scene files).
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    mutable Vector2 _anchoredPosition{0.0f, 0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _pivot{0.5f, 0.5f};

private:
    // Folds a move of the transform made elsewhere into the anchored position.
    void Sync() const;
    Rect ParentRect(bool& hasParent) const;
    Rect RectFor(const Rect& parent) const;
    Vector2 AnchorReference(const Rect& parent) const;

    mutable UiParts parts_;
    // The parent's rectangle, kept while the parent and its components stay the same.
    mutable const Transform* parentSeen_ = nullptr;
    mutable RectTransform* parentRect_ = nullptr;
    mutable std::size_t parentCount_ = 0;
    mutable std::size_t partsCount_ = 0;
    mutable const Component* partsLast_ = nullptr;
    mutable Vector2 written_;    // local x and y last written
    mutable Vector2 reference_;  // the anchor point used for it
    mutable bool wrote_ = false;
};

}  // namespace platform
