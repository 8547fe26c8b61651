#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Slider.h"

// Recolours a material from a hue slider: the main colour at full saturation and
// brightness, and "_ColorDim", where the material has it, at half brightness. It listens to
// the slider while enabled.
class MaterialColorModifier : public platform::Behaviour, public platform::IPointerDownHandler {
public:
    MaterialColorModifier() = default;

    platform::Ref<platform::Material> _material;
    platform::Color _defaultColor = platform::Color::white();
    platform::Ref<platform::Slider> slider;

    void SetHueFrac(float value);
    // The default colour's hue, applied and set on the slider (which raises its event too).
    void SetDefaultHUE();
    void sliderCallBack(float value) { SetHueFrac(value); }

    void OnPointerDown(platform::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSliderValueChanged(float value);
    platform::Delegate<void(float)> SliderListener() {
        return {this, &MaterialColorModifier::OnSliderValueChanged};
    }
    // The slider the listener was added to, so it comes off the same one.
    platform::Ref<platform::Slider> _listenedSlider;
};
