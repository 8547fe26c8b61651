#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class ParticleRope;

// The textured strip of the rope on its object, as data for the line renderer: every frame
// before drawing it takes the particles (the attached ends where their targets are now),
// a width and colour per point and a texture coordinate along the length.
class RopeRenderer : public Behaviour {
public:
    float width() const { return width_; }
    void width(float value) { width_ = value; }
    // Texture repeats: x across the strip, y along it per unit of length.
    Vector2 textureScale() const { return textureScale_; }
    void textureScale(const Vector2& value) { textureScale_ = value; }
    Color tint() const { return tint_; }
    void tint(const Color& value) { tint_ = value; }

    const std::vector<Vector3>& points() const { return points_; }
    const std::vector<float>& widths() const { return widths_; }
    const std::vector<Color>& colors() const { return colors_; }
    // The texture's v at each point: length along the strip times textureScale.y.
    const std::vector<float>& textureV() const { return textureV_; }

    void Rebuild();
    static void RebuildAll();

    static void Describe(TypeBuilder<RopeRenderer>& type);

private:
    float width_ = 0.5f;
    Vector2 textureScale_{1.0f, 1.0f};
    Color tint_ = Color::white();
    std::vector<Vector3> points_;
    std::vector<float> widths_;
    std::vector<Color> colors_;
    std::vector<float> textureV_;
};

}  // namespace platform
