#include "platform/physics/MeshFracture.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace platform {
namespace {

// A convex solid as its faces; each face's points run so that (b - a) x (c - a) points out.
using Polygon = std::vector<Vector3>;
using Solid = std::vector<Polygon>;

Solid BoxSolid(const Bounds& b) {
    const CollisionMesh box = CollisionMesh::Box(b.size(), b.center());
    Solid solid;
    // The box's triangles come in pairs (a, b, c), (a, c, d) per face.
    for (int t = 0; t + 1 < box.triangleCount(); t += 2) {
        const int* i = &box.triangles[t * 3];
        solid.push_back(
            {box.vertices[i[0]], box.vertices[i[1]], box.vertices[i[2]], box.vertices[i[5]]});
    }
    return solid;
}

// Keeps the part of the solid where dot(n, x) <= d and closes the cut with a new face.
Solid Clip(const Solid& solid, const Vector3& n, float d) {
    Solid out;
    std::vector<Vector3> cut;
    for (const Polygon& face : solid) {
        Polygon kept;
        const std::size_t count = face.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Vector3& a = face[i];
            const Vector3& b = face[(i + 1) % count];
            const float da = Vector3::Dot(n, a) - d;
            const float db = Vector3::Dot(n, b) - d;
            if (da <= 0) kept.push_back(a);
            if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
                const Vector3 p = a + (b - a) * (da / (da - db));
                kept.push_back(p);
                cut.push_back(p);
            } else if (da == 0) {
                cut.push_back(a);
            }
        }
        if (kept.size() >= 3) out.push_back(std::move(kept));
    }
    if (cut.size() < 3) return out;
    // The cap: the cut points in order round their centre, facing along n.
    Vector3 c = Vector3::zero();
    for (const Vector3& p : cut) c += p;
    c /= static_cast<float>(cut.size());
    Vector3 u =
        Vector3::Cross(n, std::abs(n.x) < 0.9f ? Vector3::right() : Vector3::up()).normalized();
    Vector3 v = Vector3::Cross(n, u);
    std::sort(cut.begin(), cut.end(), [&](const Vector3& a, const Vector3& b) {
        return std::atan2(Vector3::Dot(a - c, v), Vector3::Dot(a - c, u)) <
               std::atan2(Vector3::Dot(b - c, v), Vector3::Dot(b - c, u));
    });
    Polygon cap;
    for (const Vector3& p : cut)
        if (cap.empty() || (p - cap.back()).sqrMagnitude() > 1e-10f) cap.push_back(p);
    if (cap.size() > 1 && (cap.front() - cap.back()).sqrMagnitude() <= 1e-10f) cap.pop_back();
    if (cap.size() >= 3) out.push_back(std::move(cap));
    return out;
}

FracturePiece ToPiece(const Solid& solid) {
    FracturePiece piece;
    Vector3 weighted = Vector3::zero();
    float volume = 0;
    // Signed tetrahedra from the origin give the volume and its centre.
    for (const Polygon& face : solid) {
        for (std::size_t i = 1; i + 1 < face.size(); ++i) {
            piece.mesh.AddTriangle(face[0], face[i], face[i + 1]);
            const float v = Vector3::Dot(face[0], Vector3::Cross(face[i], face[i + 1])) / 6.0f;
            volume += v;
            weighted += (face[0] + face[i] + face[i + 1]) * (v / 4.0f);
        }
    }
    piece.volume = std::abs(volume);
    piece.centroid = std::abs(volume) > 1e-12f ? weighted / volume : Vector3::zero();
    return piece;
}

}  // namespace

std::vector<FracturePiece> MeshFracture::VoronoiSplit(const Bounds& bounds, int pieces,
                                                      std::uint32_t seed) {
    std::vector<FracturePiece> out;
    pieces = std::clamp(pieces, 1, 64);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Vector3> seeds;
    const Vector3 lo = bounds.min(), size = bounds.size();
    for (int i = 0; i < pieces; ++i)
        seeds.push_back(lo +
                        Vector3::Scale(size, Vector3(unit(random), unit(random), unit(random))));
    const Solid box = BoxSolid(bounds);
    for (int i = 0; i < pieces; ++i) {
        Solid cell = box;
        for (int j = 0; j < pieces && !cell.empty(); ++j) {
            if (i == j) continue;
            const Vector3 n = seeds[j] - seeds[i];
            if (n.sqrMagnitude() < 1e-12f) continue;
            // Points nearer seed i than seed j.
            cell = Clip(cell, n, Vector3::Dot(n, (seeds[i] + seeds[j]) * 0.5f));
        }
        if (cell.size() < 4) continue;
        FracturePiece piece = ToPiece(cell);
        if (piece.volume > 1e-9f) out.push_back(std::move(piece));
    }
    return out;
}

}  // namespace platform
