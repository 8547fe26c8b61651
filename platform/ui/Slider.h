#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Selectable.h"

namespace platform {

class RectTransform;

// A value in a range, set by pressing or dragging along the slider. The fill rectangle's
// anchors follow the value (it fills from the start edge), and so does the handle.
class Slider final : public Selectable,
                     public IInitializePotentialDragHandler,
                     public IDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Slider() = default;

    float value() const { return _value; }
    // Clamped to the range (and rounded for whole numbers); raises onValueChanged when it
    // changes.
    void value(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void normalizedValue(float v);
    float minValue() const { return _minValue; }
    void minValue(float v);
    float maxValue() const { return _maxValue; }
    void maxValue(float v);
    bool wholeNumbers() const { return _wholeNumbers; }
    void wholeNumbers(bool v);
    Event<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    Direction _direction = Direction::LeftToRight;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    std::vector<PersistentCall> _onValueChanged;

protected:
    void OnEnable() override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FollowPointer(const PointerEventData& eventData);

    Event<float> onValueChanged_;
};

}  // namespace platform
