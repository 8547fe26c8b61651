/*
 * Turns one tile's triangles into tile cache layer blobs through Recast. The constructor converts
 * the settings from world units to voxel counts once, and Build reads those counts, so tiles from
 * one builder share a grid. Within Build each stage feeds the next: solid heightfield, compact
 * heightfield, layer set, blobs. The caller receives the blobs, while the intermediate objects are
 * freed by the time the call ends.
 */
#include "platform/nav/NavTileBuilder.h"

#include <DetourAlloc.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace platform {
namespace {

// Recast objects must go back through their own free functions; held this way, they are released
// on each early return in Build.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

}  // namespace

void NavInput::Add(const Vector3& a, const Vector3& b, const Vector3& c, unsigned char area) {
    // The first triangle seeds the bounds from its own corner, otherwise they would stretch to the
    // origin: x from 10 to 12 must not become 0 to 12.
    if (areas.empty()) bounds = Bounds(a, Vector3::zero());
    for (const Vector3* v : {&a, &b, &c}) {
        triangles.insert(triangles.end(), {v->x, v->y, v->z});
        bounds.Encapsulate(*v);
    }
    areas.push_back(area);
}

std::uint16_t NavTileBuilder::FlagsFor(unsigned char recastArea) {
    const int area = EngineArea(recastArea);
    // Id 1 is area 0 and gives bit 0; id 0 becomes area -1 and gives no flags, as does id 17 (area
    // 16).
    return (area >= 0 && area < 16) ? static_cast<std::uint16_t>(1u << area) : 0;
}

NavTileBuilder::NavTileBuilder(const NavMeshBuildSettings& settings) : settings_(settings) {
    cs_ = std::max(settings.cellSize(), 0.01f);
    ch_ = cs_ * 0.5f;
    tileWorld_ = static_cast<float>(std::clamp(settings.tileSize, 16, 128)) * cs_;
    // Height and radius round up and climb rounds down, so voxels never make the agent smaller or
    // a better climber. With cells of 0.25 (0.125 high), height 2 gives 16, climb 0.4 gives 3 and
    // radius 0.5 gives 2.
    walkableHeight_ = static_cast<int>(std::ceil(settings.agentHeight / ch_));
    walkableClimb_ = static_cast<int>(std::floor(settings.agentClimb / ch_));
    walkableRadius_ = static_cast<int>(std::ceil(settings.agentRadius / cs_));
    // Erosion also eats inwards from the grid's edge, so the border must be wider than the radius
    // to keep that loss outside the tile.
    border_ = walkableRadius_ + 3;
}

bool NavTileBuilder::Build(int tx, int ty, float minY, float maxY, const std::vector<float>& tris,
                           const std::vector<unsigned char>& areas,
                           dtTileCacheCompressor& compressor,
                           std::vector<std::pair<unsigned char*, int>>& layers) const {
    rcContext ctx(false);
    // Rounded, because the float division may land just under the whole number and truncation
    // would drop a cell.
    const int tileCells = static_cast<int>(std::lround(tileWorld_ / cs_));
    const int size = tileCells + border_ * 2;
    // Snapped down to a whole voxel so that tiles baked with a different minY still quantise
    // heights to the same steps.
    const float baseY = std::floor((minY - 1.0f) / ch_) * ch_;
    float bmin[3] = {tx * tileWorld_ - border_ * cs_, baseY, ty * tileWorld_ - border_ * cs_};
    float bmax[3] = {(tx + 1) * tileWorld_ + border_ * cs_, maxY + 1.0f,
                     (ty + 1) * tileWorld_ + border_ * cs_};

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, size, size, bmin, bmax, cs_, ch_))
        return false;
    const int count = static_cast<int>(areas.size());
    // A tile without triangles is no failure: it goes through empty and ends with no layers and
    // true.
    if (count > 0 &&
        !rcRasterizeTriangles(&ctx, tris.data(), areas.data(), count, *solid, walkableClimb_))
        return false;
    // This filter can make spans walkable again, so it has to run before the ledge filter, which
    // would otherwise be overridden.
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb_, *solid);
    rcFilterLedgeSpans(&ctx, walkableHeight_, walkableClimb_, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight_, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight_, walkableClimb_, *solid, *chf))
        return false;
    solid.reset();
    if (walkableRadius_ > 0 && !rcErodeWalkableArea(&ctx, walkableRadius_, *chf)) return false;

    std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> lset(rcAllocHeightfieldLayerSet());
    if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, border_, walkableHeight_, *lset))
        return false;

    for (int i = 0; i < lset->nlayers; ++i) {
        const rcHeightfieldLayer& layer = lset->layers[i];
        dtTileCacheLayerHeader header;
        std::memset(&header, 0, sizeof(header));
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        std::copy(layer.bmin, layer.bmin + 3, header.bmin);
        std::copy(layer.bmax, layer.bmax + 3, header.bmax);
        // The built polygons sit one voxel above the solid's top; lowering the layer by
        // that voxel puts the surface on the ground it was baked from.
        header.bmin[1] -= ch_;
        header.bmax[1] -= ch_;
        // The layers come without the border, so a side is at most 128 cells and fits the byte.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int dataSize = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas,
                                                 layer.cons, &data, &dataSize))) {
            // Frees everything in the vector, not just this call's blobs, so it should be passed
            // in empty.
            for (auto& [d, n] : layers) dtFree(d);
            layers.clear();
            return false;
        }
        layers.emplace_back(data, dataSize);
    }
    return true;
}

}  // namespace platform
