/*
 * Checks the sizes, works out how many quads cover the mesh size, then fills vertices row by row
 * from the top left and joins them into triangles. Neighbouring quads share their corner vertices,
 * so a grid of c by r quads has (c + 1) * (r + 1) of them. The mesh is created and resolution
 * written only after every check has passed; on an error resolution keeps its old value.
 */
#include "app/FlatMeshCreator.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/math/Color.h"
#include "platform/render/Mesh.h"

namespace ZarvikEngine {
namespace {

bool Positive(const platform::Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && v.x > 0.0f && v.y > 0.0f;
}

}  // namespace

platform::Mesh* FlatMeshCreator::CreateMesh(const MeshParameters& p,
                                            platform::Vector2Int& resolution) {
    const std::string tag = std::string(LOG_TAG) + "CreateMesh: ";
    if (!Positive(p._quadSize) || !Positive(p._textureSize)) {
        platform::Debug::LogError(tag + "Quad and texture sizes must be above 0");
        return nullptr;
    }
    // NaN compares false with 0, so the sign tests alone would let it through.
    if (!std::isfinite(p._meshSize.x) || !std::isfinite(p._meshSize.y) || p._meshSize.x < 0.0f ||
        p._meshSize.y < 0.0f) {
        platform::Debug::LogError(tag + "The mesh size must not be negative");
        return nullptr;
    }
    // Rounds up to whole quads: a width of 2.5 with quads of 1 gives 3 columns, running from -1.25
    // to 1.75. A size of 0 gives no quads, hence no triangles.
    const double columns = std::ceil(static_cast<double>(p._meshSize.x) / p._quadSize.x);
    const double rows = std::ceil(static_cast<double>(p._meshSize.y) / p._quadSize.y);
    // Indices are 32-bit.
    if ((columns + 1.0) * (rows + 1.0) > static_cast<double>(std::numeric_limits<int>::max())) {
        platform::Debug::LogError(tag + "Too many quads for one mesh");
        return nullptr;
    }
    const int c = static_cast<int>(columns);
    const int r = static_cast<int>(rows);
    const std::size_t count = static_cast<std::size_t>(c + 1) * static_cast<std::size_t>(r + 1);

    std::vector<platform::Vector3> vertices;
    std::vector<platform::Vector2> uv;
    vertices.reserve(count);
    uv.reserve(count);
    const platform::Vector3 topLeft =
        -0.5f * p._meshSize.x * p._xAxis + 0.5f * p._meshSize.y * p._yAxis;
    for (int j = 0; j <= r; ++j) {
        for (int k = 0; k <= c; ++k) {
            vertices.push_back(topLeft + static_cast<float>(k) * p._quadSize.x * p._xAxis -
                               static_cast<float>(j) * p._quadSize.y * p._yAxis);
            // Rows run downwards but v grows upwards, so r - j puts v = 0 on the bottom row.
            uv.emplace_back(static_cast<float>(k) * p._quadSize.x / p._textureSize.x,
                            static_cast<float>(r - j) * p._quadSize.y / p._textureSize.y);
        }
    }
    // With the default axes this is (0, 0, -1).
    std::vector<platform::Vector3> normals(count, platform::Vector3::Cross(p._yAxis, p._xAxis));
    std::vector<platform::Color> colors(count, platform::Color::white());
    std::vector<int> triangles;
    triangles.reserve(static_cast<std::size_t>(c) * static_cast<std::size_t>(r) * 6);
    for (int j = 0; j < r; ++j) {
        for (int k = 0; k < c; ++k) {
            const int v = j * (c + 1) + k;
            // With 3 columns, the first quad has corners 0 and 1 above 4 and 5, and gives
            // triangles 0, 1, 4 and 1, 5, 4.
            triangles.insert(triangles.end(), {v, v + 1, v + c + 1, v + 1, v + c + 2, v + c + 1});
        }
    }

    platform::Mesh* mesh = platform::Mesh::Create("FlatMesh");
    mesh->vertices(std::move(vertices));
    mesh->normals(std::move(normals));
    mesh->colors(std::move(colors));
    mesh->uv(std::move(uv));
    mesh->triangles(std::move(triangles));
    resolution = platform::Vector2Int(c, r);
    return mesh;
}

}  // namespace ZarvikEngine
