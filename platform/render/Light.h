#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace platform {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

// A light. The drawing uses the brightest enabled directional light, shining along its
// object's forward axis, plus the ambient colour.
class Light final : public Behaviour {
public:
    Light() = default;

    LightType type() const { return _type; }
    void type(LightType value) { _type = value; }
    Color color() const { return _color; }
    void color(const Color& value) { _color = value; }
    float intensity() const { return _intensity; }
    void intensity(float value) { _intensity = value; }

    static const std::vector<Light*>& enabledLights();
    // The directional light the drawing uses, or none.
    static Light* mainDirectional();

    LightType _type = LightType::Directional;
    Color _color = Color::white();
    float _intensity = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Scene-wide drawing settings.
class RenderSettings {
public:
    static Color ambientLight();
    static void ambientLight(const Color& value);
    static void Reset();
};

}  // namespace platform
