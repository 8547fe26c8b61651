/*
 * Turns the stored points into world points, and from those into bounds and a camera-facing
 * triangle strip. WorldPoints is the shared step: both the world bounds and the strip start from
 * it, so they agree on space and on the closing segment. The stored points are not changed by
 * drawing.
 */
#include "platform/render/LineRenderer.h"

#include <stdexcept>

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

// Both corners start from the first point rather than from zero, so the box does not stretch to
// the origin. No points give a default Bounds.
Bounds Around(const std::vector<Vector3>& points) {
    if (points.empty()) return {};
    Vector3 lo = points[0], hi = points[0];
    for (const Vector3& p : points) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

}  // namespace

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("LineRenderer.GetPosition: index out of bounds");
    return _positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("LineRenderer.SetPosition: index out of bounds");
    _positions[static_cast<std::size_t>(index)] = position;
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    std::vector<Vector3> points = _positions;
    // Works on the copy, so the transform is applied afresh on each call and never accumulates in
    // _positions.
    if (!_useWorldSpace)
        for (Vector3& p : points) p = transform()->TransformPoint(p);
    // Repeating the first point adds the closing segment. With two points it would only run back
    // over the same segment, so they stay open.
    if (_loop && points.size() > 2) points.push_back(points.front());
    return points;
}

Bounds LineRenderer::bounds() const {
    Bounds b = Around(WorldPoints());
    // The wider end counts for the whole box: widths 0.1 and 0.3 with a multiplier of 2 expand it
    // by 0.6.
    float w = std::max(_startWidth, _endWidth) * _widthMultiplier;
    b.Expand(w);
    return b;
}

Bounds LineRenderer::localBounds() const {
    return Around(_positions);
}

void LineRenderer::BuildStrip(const Vector3& viewer, std::vector<StripVertex>& out) const {
    LineStripStyle style;
    // BuildLineStrip knows no multiplier, so the widths are scaled before they are handed over.
    style.startWidth = _startWidth * _widthMultiplier;
    style.endWidth = _endWidth * _widthMultiplier;
    style.colors = _colorGradient;
    style.textureMode = _textureMode;
    style.textureScale = _textureScale;
    BuildLineStrip(WorldPoints(), style, viewer, out);
}

VEMLAK_REGISTER_TYPE(LineRenderer, "LineRenderer", "platform.LineRenderer") {
    type.Base<Renderer>()
        .Field("_positions", &LineRenderer::_positions)
        .Field("_useWorldSpace", &LineRenderer::_useWorldSpace)
        .Field("_loop", &LineRenderer::_loop)
        .Field("_startWidth", &LineRenderer::_startWidth)
        .Field("_endWidth", &LineRenderer::_endWidth)
        .Field("_widthMultiplier", &LineRenderer::_widthMultiplier)
        .Field("_colorGradient", &LineRenderer::_colorGradient)
        .Field("_textureMode", &LineRenderer::_textureMode)
        .Field("_textureScale", &LineRenderer::_textureScale);
}

}  // namespace platform
