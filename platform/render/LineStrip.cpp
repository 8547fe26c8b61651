/*
 * Builds the ribbon in two passes: first a left and right edge vertex for each point, then two
 * triangles for each pair of neighbouring points. Three points thus give 6 edge vertices and 12
 * appended ones. What the output already holds is kept, and fewer than two points append nothing.
 */
#include "platform/render/LineStrip.h"

#include "platform/math/Mathf.h"

namespace platform {

void BuildLineStrip(const std::vector<Vector3>& points, const LineStripStyle& style,
                    const Vector3& viewer, std::vector<StripVertex>& out) {
    const std::size_t n = points.size();
    if (n < 2) return;
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    // When all points coincide the length is 0; dividing by 1 instead keeps t at 0.
    const float total = along.back() > 0.0f ? along.back() : 1.0f;

    std::vector<StripVertex> edge;
    edge.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        // Inner points use the direction between both neighbours, which smooths the bend; the end
        // points use their single segment.
        Vector3 tangent = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        Vector3 side = Vector3::Cross(tangent, viewer - points[i]).normalized();
        // The cross product vanishes when the viewer lies in line with the tangent, so the up axis
        // stands in for the view direction.
        if (side.sqrMagnitude() == 0.0f) side = Vector3::Cross(tangent, Vector3::up()).normalized();
        const float t = along[i] / total;
        const float halfWidth = Mathf::Lerp(style.startWidth, style.endWidth, t) * 0.5f;
        const Color c = style.colors.Evaluate(t);
        float u = style.textureMode == LineTextureMode::Stretch ? t : along[i];
        u *= style.textureScale.x;
        edge.push_back({points[i] - side * halfWidth, c, {u, 0.0f}});
        edge.push_back({points[i] + side * halfWidth, c, {u, style.textureScale.y}});
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const StripVertex* q[4] = {&edge[i * 2], &edge[i * 2 + 1], &edge[i * 2 + 3],
                                   &edge[i * 2 + 2]};
        // Clockwise towards the viewer, so culling keeps it.
        Vector3 face =
            Vector3::Cross(q[1]->position - q[0]->position, q[2]->position - q[0]->position);
        // Swapping the second and fourth corners reverses the winding of both triangles without
        // moving the quad.
        if (Vector3::Dot(face, viewer - q[0]->position) < 0.0f) std::swap(q[1], q[3]);
        out.insert(out.end(), {*q[0], *q[1], *q[2], *q[0], *q[2], *q[3]});
    }
}

}  // namespace platform
