#include "platform/physics/CollisionMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

Vector3 CollisionMesh::TriangleNormal(int t) const {
    const Vector3& a = vertices[triangles[t * 3]];
    const Vector3& b = vertices[triangles[t * 3 + 1]];
    const Vector3& c = vertices[triangles[t * 3 + 2]];
    Vector3 n = Vector3::Cross(b - a, c - a);
    float len = n.magnitude();
    return len > 1e-12f ? n / len : Vector3::zero();
}

void CollisionMesh::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

CollisionMesh CollisionMesh::Box(const Vector3& size, const Vector3& center) {
    CollisionMesh m;
    const Vector3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i)
        m.vertices.push_back(
            center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    // Corner index bits: x = 1, y = 2, z = 4. Each face as two triangles, clockwise from
    // outside (so the cross product of the first two edges points out).
    const int faces[6][4] = {
        {2, 6, 7, 3},  // +y
        {0, 1, 5, 4},  // -y
        {1, 3, 7, 5},  // +x
        {0, 4, 6, 2},  // -x
        {4, 5, 7, 6},  // +z
        {0, 2, 3, 1},  // -z
    };
    for (const auto& f : faces)
        m.triangles.insert(m.triangles.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
    return m;
}

namespace {

// Rings of a sphere-like surface along y: each ring a height and a radius.
CollisionMesh Revolve(const std::vector<std::pair<float, float>>& rings, int segments) {
    CollisionMesh m;
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
    // Poles are single vertices; other rings have `segments` vertices.
    std::vector<int> start(rings.size());
    for (std::size_t r = 0; r < rings.size(); ++r) {
        start[r] = static_cast<int>(m.vertices.size());
        const auto [y, radius] = rings[r];
        if (radius <= 0.0f) {
            m.vertices.push_back(Vector3(0, y, 0));
            continue;
        }
        for (int s = 0; s < segments; ++s)
            m.vertices.push_back(
                Vector3(radius * std::cos(s * step), y, radius * std::sin(s * step)));
    }
    auto at = [&](std::size_t r, int s) {
        return rings[r].second <= 0.0f ? start[r] : start[r] + (s % segments);
    };
    // Rings run from the top down; angles go counter-clockwise seen from above, so
    // (upper s, lower s, upper s+1) is clockwise seen from outside.
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            int a = at(r, s), b = at(r + 1, s), c = at(r, s + 1), d = at(r + 1, s + 1);
            if (a != c) m.triangles.insert(m.triangles.end(), {a, c, b});
            if (b != d) m.triangles.insert(m.triangles.end(), {c, d, b});
        }
    }
    return m;
}

}  // namespace

CollisionMesh CollisionMesh::Sphere(float radius, const Vector3& center, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<std::pair<float, float>> r;
    for (int i = 0; i <= rings; ++i) {
        float a = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(rings);
        r.emplace_back(radius * std::cos(a), (i == 0 || i == rings) ? 0.0f : radius * std::sin(a));
    }
    CollisionMesh m = Revolve(r, segments);
    for (Vector3& v : m.vertices) v += center;
    return m;
}

CollisionMesh CollisionMesh::Capsule(float radius, float height, int axis, const Vector3& center,
                                     int segments) {
    segments = std::max(segments, 3);
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<std::pair<float, float>> r;
    const int capRings = 3;
    for (int i = 0; i <= capRings; ++i) {
        float a = 0.5f * std::numbers::pi_v<float> * static_cast<float>(i) / capRings;
        r.emplace_back(half + radius * std::cos(a), i == 0 ? 0.0f : radius * std::sin(a));
    }
    for (int i = 0; i <= capRings; ++i) {
        float a = 0.5f * std::numbers::pi_v<float> * static_cast<float>(i) / capRings;
        r.emplace_back(-half - radius * std::sin(a), i == capRings ? 0.0f : radius * std::cos(a));
    }
    CollisionMesh m = Revolve(r, segments);
    for (Vector3& v : m.vertices) {
        // Turning y onto another axis by a cyclic swap keeps the winding.
        if (axis == 0) v = Vector3(v.y, v.z, v.x);
        if (axis == 2) v = Vector3(v.z, v.x, v.y);
        v += center;
    }
    return m;
}

}  // namespace platform
