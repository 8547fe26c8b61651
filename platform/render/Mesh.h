#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldValue.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/GpuResource.h"

namespace platform {

// Triangles over vertices with optional normals, colours and UVs, editable at run time.
// Setting the triangles recalculates the bounds, as the engine does.
class Mesh final : public Object {
public:
    Mesh() = default;
    // A new mesh owned by the running world, freed with it or by Destroy.
    static Mesh* Create(std::string name = "Mesh");

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void vertices(std::vector<Vector3> value);
    const std::vector<Vector3>& normals() const { return normals_; }
    void normals(std::vector<Vector3> value);
    const std::vector<Color>& colors() const { return colors_; }
    void colors(std::vector<Color> value);
    const std::vector<Vector2>& uv() const { return uv_; }
    void uv(std::vector<Vector2> value);
    // Three indices per triangle, clockwise seen from the front.
    const std::vector<int>& triangles() const { return triangles_; }
    // Throws std::invalid_argument for a count not a multiple of 3 or an index out of range.
    void triangles(std::vector<int> value);
    void SetTriangles(std::vector<int> value) { triangles(std::move(value)); }

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const Bounds& bounds() const { return bounds_; }
    void bounds(const Bounds& value) { bounds_ = value; }
    void RecalculateBounds();
    // Smooth normals: each vertex the normalised sum of its triangles' face normals.
    void RecalculateNormals();
    void Clear();

    // Changes with every edit, so a back-end knows when to upload again.
    std::uint64_t version() const { return version_; }
    GpuResource* gpu() const { return gpu_.get(); }
    void gpu(std::unique_ptr<GpuResource> resource) const { gpu_ = std::move(resource); }

private:
    void Touch() { ++version_; }

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    std::vector<Vector2> uv_;
    std::vector<int> triangles_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
    mutable std::unique_ptr<GpuResource> gpu_;
};

// Primitive meshes travel by name ("_mesh": "Sphere"), other meshes as references.
template <>
struct FieldCodec<Ref<Mesh>> {
    static FieldValue Encode(const Ref<Mesh>& v);
    static bool Decode(const FieldValue& f, Ref<Mesh>& out);
};

}  // namespace platform
