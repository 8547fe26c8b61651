/*
 * Carries a hue to the material by two routes that meet in SetHueFrac: slider events, through the
 * listener that OnEnable adds and OnDisable removes, and SetDefaultHUE, which starts from the
 * stored default colour.
 */
#include "app/MaterialColorModifier.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Color.h"
#include "platform/text/InvariantText.h"
#include "platform/ui/PointerEventData.h"

// The value is a hue as HSVToRGB takes it: 0 gives red, (1, 0, 0), with (0.5, 0, 0) as the dim
// colour. Without a material the call does nothing.
void MaterialColorModifier::SetHueFrac(float value) {
    platform::Material* material = _material.get();
    if (!material) return;
    material->color(platform::Color::HSVToRGB(value, 1.0f, 1.0f));
    if (material->HasProperty("_ColorDim"))
        material->SetColor("_ColorDim", platform::Color::HSVToRGB(value, 1.0f, 0.5f));
}

// Uses the default colour's hue alone; its saturation and brightness are dropped, so a pale red
// default gives full red.
void MaterialColorModifier::SetDefaultHUE() {
    float h = 0.0f, s = 0.0f, v = 0.0f;
    platform::Color::RGBToHSV(_defaultColor, h, s, v);
    // Applied directly as well, so the material takes the hue even when no slider is set or the
    // listener is not attached.
    SetHueFrac(h);
    if (platform::Slider* target = slider.get()) target->value(h);
}

// Reads the slider again and ignores the argument, so the slider's value at the time of the call
// decides.
void MaterialColorModifier::OnSliderValueChanged(float /*value*/) {
    if (platform::Slider* target = slider.get()) SetHueFrac(target->value());
}

void MaterialColorModifier::OnEnable() {
    if (platform::Slider* target = slider.get()) {
        target->onValueChanged().Add(SliderListener());
        _listenedSlider = slider;
    }
}

void MaterialColorModifier::OnDisable() {
    if (platform::Slider* target = _listenedSlider.get())
        target->onValueChanged().Remove(SliderListener());
    // Cleared so that another disable without an enable between finds nothing to remove.
    _listenedSlider.reset();
}

void MaterialColorModifier::OnPointerDown(platform::PointerEventData& eventData) {
    const platform::GameObject* over = eventData.pointerCurrentRaycast.gameObject.get();
    platform::Debug::Log("Mouse Down: " + (over ? over->name() : std::string("null")) + " " +
                         platform::InvariantText::ToString(eventData.position.y));
}

VEMLAK_REGISTER_TYPE(MaterialColorModifier, "MaterialColorModifier", "MaterialColorModifier") {
    type.Base<platform::Behaviour>()
        .Field("_material", &MaterialColorModifier::_material)
        .Field("_defaultColor", &MaterialColorModifier::_defaultColor)
        .Field("slider", &MaterialColorModifier::slider)
        .Method("SetDefaultHUE", &MaterialColorModifier::SetDefaultHUE);
}
