#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/nav/NavMeshTypes.h"

struct dtTileCacheCompressor;

namespace platform {

// The triangles a bake takes in: nine floats each, with a Recast area id each (0 for
// ground nothing may walk on).
struct NavInput {
    std::vector<float> triangles;
    std::vector<unsigned char> areas;
    Bounds bounds;

    int count() const { return static_cast<int>(areas.size()); }
    void Add(const Vector3& a, const Vector3& b, const Vector3& c, unsigned char area);
};

// Recast's voxel pipeline for one tile of a tiled surface: rasterise the tile's triangles
// (with a border, so neighbours meet), filter, erode by the agent radius and split into the
// layers the tile cache keeps.
class NavTileBuilder {
public:
    explicit NavTileBuilder(const NavMeshBuildSettings& settings);

    float tileWorldSize() const { return tileWorld_; }
    float cellSize() const { return cs_; }
    float cellHeight() const { return ch_; }
    // How far beyond its edge a tile reads triangles.
    float borderWorldSize() const { return border_ * cs_; }

    // Layer blobs allocated with dtAlloc for the tile cache to own; false when Recast failed.
    bool Build(int tx, int ty, float minY, float maxY, const std::vector<float>& triangles,
               const std::vector<unsigned char>& areas, dtTileCacheCompressor& compressor,
               std::vector<std::pair<unsigned char*, int>>& layers) const;

    // Recast area ids are the engine's area numbers plus one: 0 is Recast's "no area".
    static unsigned char RecastArea(int area) { return static_cast<unsigned char>(area + 1); }
    static int EngineArea(unsigned char recastArea) { return static_cast<int>(recastArea) - 1; }
    // Polygon flags: one bit per area; areas past 15 have none and are never walked.
    static std::uint16_t FlagsFor(unsigned char recastArea);

private:
    NavMeshBuildSettings settings_;
    float cs_, ch_, tileWorld_;
    int walkableHeight_, walkableClimb_, walkableRadius_, border_;
};

}  // namespace platform
