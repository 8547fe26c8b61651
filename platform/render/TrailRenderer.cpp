/*
 * Records the object's path as a queue of timed points, oldest in front, and passes it to
 * BuildLineStrip for drawing. LateUpdate expires and adds points; Points then supplies the count,
 * the single positions, the bounds and the strip, so all four agree on whether the live position
 * is included.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // Without this, a trail enabled again elsewhere would stretch from its old points to the new
    // place.
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    // Expiry comes before the emitting check, so a trail that stopped emitting still fades out.
    // With _time at 5, a point born at 2 goes in the first update after 7.
    const double now = Time::timeAsDouble();
    while (!points_.empty() && now - points_.front().born > _time) points_.pop_front();
    if (!_emitting) return;
    Vector3 here = transform()->position();
    // Distance is measured from the last stored point, not the last frame, so slow movement adds
    // up: at 0.04 a frame and a minimum of 0.1, every third frame stores a point.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= _minVertexDistance)
        points_.push_back({here, now});
}

std::vector<Vector3> TrailRenderer::Points() const {
    std::vector<Vector3> out;
    out.reserve(points_.size() + 1);
    for (const Point& p : points_) out.push_back(p.position);
    if (_emitting && gameObject()) {
        Vector3 here = transform()->position();
        // An object resting on its newest point adds no duplicate, which would make a zero-length
        // segment.
        if (out.empty() || !(out.back() == here)) out.push_back(here);
    }
    return out;
}

int TrailRenderer::positionCount() const {
    return static_cast<int>(Points().size());
}

Vector3 TrailRenderer::GetPosition(int index) const {
    std::vector<Vector3> points = Points();
    if (index < 0 || index >= static_cast<int>(points.size()))
        throw std::out_of_range("TrailRenderer.GetPosition: index out of bounds");
    return points[static_cast<std::size_t>(index)];
}

Bounds TrailRenderer::bounds() const {
    std::vector<Vector3> points = Points();
    if (points.empty()) return Bounds(transform()->position(), Vector3::zero());
    // Starts at a real point, since a default box could pull in the world origin.
    Bounds b(points[0], Vector3::zero());
    for (const Vector3& p : points) b.Encapsulate(p);
    // Points carry no width, so the box grows by the ribbon's wider end.
    b.Expand(std::max(_startWidth, _endWidth) * _widthMultiplier);
    return b;
}

void TrailRenderer::BuildStrip(const Vector3& viewer, std::vector<StripVertex>& out) const {
    std::vector<Vector3> points = Points();
    // Newest first, so the start width and colour sit at the object.
    std::reverse(points.begin(), points.end());
    LineStripStyle style;
    style.startWidth = _startWidth * _widthMultiplier;
    style.endWidth = _endWidth * _widthMultiplier;
    style.colors = _colorGradient;
    style.textureMode = _textureMode;
    style.textureScale = _textureScale;
    BuildLineStrip(points, style, viewer, out);
}

VEMLAK_REGISTER_TYPE(TrailRenderer, "TrailRenderer", "platform.TrailRenderer") {
    type.Base<Renderer>()
        .Field("_time", &TrailRenderer::_time)
        .Field("_minVertexDistance", &TrailRenderer::_minVertexDistance)
        .Field("_emitting", &TrailRenderer::_emitting)
        .Field("_startWidth", &TrailRenderer::_startWidth)
        .Field("_endWidth", &TrailRenderer::_endWidth)
        .Field("_widthMultiplier", &TrailRenderer::_widthMultiplier)
        .Field("_colorGradient", &TrailRenderer::_colorGradient)
        .Field("_textureMode", &TrailRenderer::_textureMode)
        .Field("_textureScale", &TrailRenderer::_textureScale);
}

}  // namespace platform
