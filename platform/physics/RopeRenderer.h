#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/LineStrip.h"

namespace platform {

class LineRenderer;
class Material;

// The rope's textured strip, drawn by the LineRenderer on its object (added when there is
// none; one without a material gets the shared rope material, a twisted-strand texture).
// Every frame before drawing it hands the line the particles (the attached ends where their
// targets are now), its width, its tint as the strip's colour and its texture scale, the
// texture tiling along the rope's length.
class RopeRenderer : public Behaviour {
public:
    float width() const { return width_; }
    void width(float value) { width_ = value; }
    // Texture repeats: x across the strip, y along it per unit of length (Tile) or over
    // the whole rope (Stretch).
    Vector2 textureScale() const { return textureScale_; }
    void textureScale(const Vector2& value) { textureScale_ = value; }
    LineTextureMode textureMode() const { return textureMode_; }
    void textureMode(LineTextureMode value) { textureMode_ = value; }
    Color tint() const { return tint_; }
    void tint(const Color& value) { tint_ = value; }

    // The points of this frame's strip.
    const std::vector<Vector3>& points() const { return points_; }
    // The line that draws the strip, found or added on first use.
    LineRenderer* line();
    // Tinted by the vertex colours, so one material serves every rope.
    static Material* DefaultMaterial();

    void Rebuild();
    static void RebuildAll();

    static void Describe(TypeBuilder<RopeRenderer>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float width_ = 0.5f;
    Vector2 textureScale_{1.0f, 1.0f};
    LineTextureMode textureMode_ = LineTextureMode::Tile;
    Color tint_ = Color::white();
    std::vector<Vector3> points_;
    Ref<LineRenderer> line_;
    bool addedLine_ = false;
};

}  // namespace platform
