/*
 * Stores vertex data and triangle indices, and derives bounds and normals from them. Each data
 * setter raises the version, which tells a back-end that its uploaded copy is stale. Vertices must
 * be set before triangles, because indices are checked against the vertices present at that
 * moment.
 */
#include "platform/render/Mesh.h"

#include <stdexcept>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {

Mesh* Mesh::Create(std::string name) {
    auto mesh = std::make_unique<Mesh>();
    mesh->name(std::move(name));
    return static_cast<Mesh*>(World::Current().AdoptAsset(std::move(mesh)));
}

// Leaves the bounds as they were; setting the triangles or calling RecalculateBounds brings them
// up to date.
void Mesh::vertices(std::vector<Vector3> value) {
    vertices_ = std::move(value);
    Touch();
}
void Mesh::normals(std::vector<Vector3> value) {
    normals_ = std::move(value);
    Touch();
}
void Mesh::colors(std::vector<Color> value) {
    colors_ = std::move(value);
    Touch();
}
void Mesh::uv(std::vector<Vector2> value) {
    uv_ = std::move(value);
    Touch();
}

void Mesh::triangles(std::vector<int> value) {
    // Both checks run before anything is stored, so a throw leaves the old triangles intact. With
    // three vertices, index 2 passes and index 3 throws.
    if (value.size() % 3 != 0)
        throw std::invalid_argument("Mesh.triangles: the index count must be a multiple of 3");
    for (int i : value)
        if (i < 0 || i >= vertexCount())
            throw std::invalid_argument(
                "Mesh.triangles: some indices are referencing out of bounds vertices");
    triangles_ = std::move(value);
    RecalculateBounds();
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size());
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // Clockwise seen from the front gives a normal towards the viewer (left-handed).
        Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    // Only the sum is brought to unit length, once all triangles have added their share.
    for (Vector3& v : n) v = v.normalized();
    normals_ = std::move(n);
    Touch();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    colors_.clear();
    uv_.clear();
    triangles_.clear();
    bounds_ = Bounds();
    Touch();
}

VEMLAK_REGISTER_TYPE(Mesh, "Mesh", "platform.Mesh") {}

}  // namespace platform
