/*
 * Keeps a list of the enabled lights and one ambient colour, both in function-local statics that
 * come into being on first use. Lights join the list when enabled and leave it when disabled, and
 * the choice of the main light scans that list afresh on each call.
 */
#include "platform/render/Light.h"

#include <algorithm>

#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

std::vector<Light*>& List() {
    static std::vector<Light*> list;
    return list;
}

Color& Ambient() {
    static Color ambient(0.25f, 0.25f, 0.28f, 1.0f);
    return ambient;
}

}  // namespace

const std::vector<Light*>& Light::enabledLights() {
    return List();
}

Light* Light::mainDirectional() {
    Light* best = nullptr;
    for (Light* l : List()) {
        if (l->_type != LightType::Directional) continue;
        // Intensity times grey level decides: white at intensity 1 scores 1.0 and beats a 0.4 grey
        // at 2, which scores 0.8. On a tie the light enabled earlier stays.
        if (!best ||
            l->_intensity * l->_color.grayscale() > best->_intensity * best->_color.grayscale())
            best = l;
    }
    return best;
}

void Light::OnEnable() {
    List().push_back(this);
}

void Light::OnDisable() {
    std::erase(List(), this);
}

Color RenderSettings::ambientLight() {
    return Ambient();
}
void RenderSettings::ambientLight(const Color& value) {
    Ambient() = value;
}
void RenderSettings::Reset() {
    Ambient() = Color(0.25f, 0.25f, 0.28f, 1.0f);
}

VEMLAK_REGISTER_TYPE(Light, "Light", "platform.Light") {
    type.Base<Behaviour>()
        .Field("_type", &Light::_type)
        .Field("_color", &Light::_color)
        .Field("_intensity", &Light::_intensity);
}

}  // namespace platform
