#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Gradient.h"

namespace platform {

enum class LineTextureMode { Stretch = 0, Tile = 1 };

struct StripVertex {
    Vector3 position;
    Color color;
    Vector2 uv;
};

// A ribbon through world points that faces the viewer: the width and colour run from
// start to end over the ribbon's length; Stretch maps the texture once along it, Tile once
// per world unit; textureScale multiplies both texture axes. Appends triangles.
struct LineStripStyle {
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Gradient colors;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    Vector2 textureScale = Vector2::one();
};

void BuildLineStrip(const std::vector<Vector3>& points, const LineStripStyle& style,
                    const Vector3& viewer, std::vector<StripVertex>& out);

}  // namespace platform
