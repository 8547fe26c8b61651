#pragma once

#include "app/ButtonUI.h"
#include "platform/math/Vector3.h"

// A click makes it bounce: down to `_scale` of its first-frame scale over 0.1 s and back
// over 0.1 s; not while the UI button on its object is not interactable. Quick clicks
// start one bounce each, and every bounce ends at the base scale.
class ScaleOnPressUI : public ButtonUI {
public:
    ScaleOnPressUI() = default;

    float _scale = 0.9f;

    void OnPointerClick(platform::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    platform::Vector3 _baseScale = platform::Vector3::one();
};
