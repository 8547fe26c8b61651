#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/EventHandlers.h"

namespace platform {

class RectTransform;

// Scrolls its content inside a viewport (its own rectangle unless set) by dragging and by
// the scroll wheel, horizontally, vertically or both. Past the ends the content is free
// (unrestricted), pulled back like a spring (elastic; while dragging it gives way less and
// less) or stopped (clamped). After a drag it glides on with inertia, slowing by the
// deceleration rate per second. Motion runs on unscaled time in LateUpdate.
class ScrollRect final : public Behaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    ScrollRect() = default;

    RectTransform* content() const { return _content.get(); }
    void content(RectTransform* value);
    RectTransform* viewport() const;
    void viewport(RectTransform* value);
    Vector2 velocity() const { return velocity_; }
    void velocity(const Vector2& value) { velocity_ = value; }
    void StopMovement() { velocity_ = Vector2::zero(); }

    // 0 at the left (bottom), 1 at the right (top) end of the scroll range.
    Vector2 normalizedPosition() const;
    void normalizedPosition(const Vector2& value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void horizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void verticalNormalizedPosition(float value);

    // Raised with the normalised position whenever the content moved.
    Event<Vector2>& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 1.0f;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds2 {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    Bounds2 ViewBounds() const;
    Bounds2 ContentBounds() const;
    // How far the content must move to be back in range after moving by delta.
    Vector2 Offset(const Vector2& delta) const;
    void SetContentPosition(Vector2 position);
    void Notify();

    Vector2 velocity_;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
    Vector2 lastNotified_{-1e9f, -1e9f};
    bool dragging_ = false;
    Event<Vector2> onValueChanged_;
};

}  // namespace platform
