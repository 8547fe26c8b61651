/*
 * Owns the one navigation mesh and everything built on it: the tile cache with the voxel layers,
 * the Detour mesh made from them, the query and the crowd. Surfaces, agents, obstacles and links
 * register here, and the world writes its slots, references and baked copies back into them. A
 * bake sorts the surfaces' triangles into tiles and rebuilds those whose hash changed. Each frame
 * Update finishes a pending bake, applies link and obstacle changes, then steps the crowd between
 * the agents' BeforeCrowd and AfterCrowd. Clear drops the Detour objects but keeps the
 * registrations.
 */
#include "platform/nav/NavMeshWorld.h"

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <set>

#include "platform/core/Debug.h"
#include "platform/core/EngineServices.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshLink.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavTileBuilder.h"

namespace platform {
namespace {

// Doubling this or kMaxPolysPerTile would leave 9 bits of salt in a 32-bit reference, and
// dtNavMesh::init refuses fewer than 10.
constexpr int kMaxTiles = 4096;  // tile-cache layers and Detour tiles
constexpr int kMaxPolysPerTile = 1024;
constexpr int kMaxObstacles = 1024;
constexpr int kQueryNodes = 4096;
// Sizes the buffer in RemoveTile and bounds the mesh layers it looks through.
constexpr int kMaxLayersPerTile = 32;

// The tile cache keeps its layers as they are: the data is small and stays in memory.
struct PlainCompressor : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize,
                        unsigned char* buffer, const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Gives each built polygon the flags of its area and each tile the links as baked; Detour
// keeps the links that start in the tile.
struct MeshProcess : dtTileCacheMeshProcess {
    std::vector<float> verts;
    std::vector<float> radii;
    std::vector<unsigned short> flags;
    std::vector<unsigned char> areas;
    std::vector<unsigned char> dirs;
    std::vector<unsigned int> ids;

    // Called by the tile cache for each tile it builds, just before Detour makes the tile's data.
    // The pointers lead into the vectors above, so these must not change during a build.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i)
            polyFlags[i] = NavTileBuilder::FlagsFor(polyAreas[i]);
        params->offMeshConCount = static_cast<int>(ids.size());
        params->offMeshConVerts = verts.data();
        params->offMeshConRad = radii.data();
        params->offMeshConFlags = flags.data();
        params->offMeshConAreas = areas.data();
        params->offMeshConDir = dirs.data();
        params->offMeshConUserID = ids.data();
    }
};

// One run of the FNV-1a step over the bytes. The hash so far is passed in, so that several blocks
// can be chained into one value.
std::uint64_t Fnv(std::uint64_t h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Rounds down rather than towards zero, or the tiles on both sides of the origin would share index
// 0: with tiles 10 wide, x = -0.5 falls in tile -1 and x = 12 in tile 1. The second index comes
// from z, not y.
std::pair<int, int> TileOf(const Vector3& p, float tileWorld) {
    return {static_cast<int>(std::floor(p.x / tileWorld)),
            static_cast<int>(std::floor(p.z / tileWorld))};
}

}  // namespace

// The tile cache keeps pointers to the allocator, the compressor and the mesh process, so they
// live here at a fixed address and must outlast it. The builder is set only while there is a mesh
// made with its settings.
struct NavMeshWorld::Detour {
    PlainCompressor compressor;
    dtTileCacheAlloc alloc;
    MeshProcess process;
    dtQueryFilter filter;
    std::optional<NavTileBuilder> builder;
};

NavMeshWorld& NavMeshWorld::Instance() {
    static NavMeshWorld instance;
    return instance;
}

NavMeshWorld::NavMeshWorld() : detour_(std::make_unique<Detour>()) {
    Reset();
}

NavMeshWorld::~NavMeshWorld() {
    Clear();
}

// Back to the state of a new world, registrations included. Clear must run before the lists are
// emptied, because it goes through them to reset the slots, references and baked flags held by the
// objects.
void NavMeshWorld::Reset() {
    Clear();
    for (NavMeshAgent* a : agents_) a->slot_ = -1;
    surfaces_.clear();
    agents_.clear();
    obstacles_.clear();
    links_.clear();
    bakePending_ = false;
    linksChanged_ = false;
    std::fill(std::begin(areaCosts_), std::end(areaCosts_), 1.0f);
    // The built-in "Jump" area costs double.
    areaCosts_[2] = 2.0f;
    settings_ = NavMeshBuildSettings();
    tileBuilds_ = 0;
}

// The crowd and the query hold pointers to the mesh, so they are freed before it. Every number
// that pointed into the freed objects is reset as well: a slot or obstacle reference left over
// would be taken for one of the next crowd or cache. The tile hashes go too, so the next bake
// rebuilds every tile.
void NavMeshWorld::Clear() {
    if (crowd_) dtFreeCrowd(crowd_);
    if (query_) dtFreeNavMeshQuery(query_);
    if (tileCache_) dtFreeTileCache(tileCache_);
    if (navMesh_) dtFreeNavMesh(navMesh_);
    crowd_ = nullptr;
    query_ = nullptr;
    tileCache_ = nullptr;
    navMesh_ = nullptr;
    crowdCapacity_ = 0;
    crowdFilterMasks_.clear();
    parked_.clear();
    tileHashes_.clear();
    detour_->builder.reset();
    for (NavMeshAgent* a : agents_) a->slot_ = -1;
    for (NavMeshObstacle* o : obstacles_) o->ref_ = 0;
    for (NavMeshLink* l : links_) l->baked_ = false;
}

// ------------------------------------------------------------------ registry

void NavMeshWorld::Register(NavMeshSurface* s) {
    if (std::find(surfaces_.begin(), surfaces_.end(), s) == surfaces_.end()) surfaces_.push_back(s);
    bakePending_ = true;
}
void NavMeshWorld::Unregister(NavMeshSurface* s) {
    std::erase(surfaces_, s);
    bakePending_ = true;
}
void NavMeshWorld::Register(NavMeshAgent* a) {
    if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
}
void NavMeshWorld::Unregister(NavMeshAgent* a) {
    std::erase(agents_, a);
}
void NavMeshWorld::Register(NavMeshObstacle* o) {
    if (std::find(obstacles_.begin(), obstacles_.end(), o) == obstacles_.end())
        obstacles_.push_back(o);
}
// The cut is undone at once, since SyncObstaclesAndLinks no longer sees an obstacle that has left
// the list. The tile cache queues a limited number of requests and answers DT_BUFFER_TOO_SMALL
// when the queue is full; working it off makes room for the second try.
void NavMeshWorld::Unregister(NavMeshObstacle* o) {
    if (o->ref_ && tileCache_) {
        if (dtStatusDetail(tileCache_->removeObstacle(o->ref_), DT_BUFFER_TOO_SMALL)) {
            ProcessTileCache();
            tileCache_->removeObstacle(o->ref_);
        }
        ProcessTileCache();
    }
    o->ref_ = 0;
    std::erase(obstacles_, o);
}
void NavMeshWorld::Register(NavMeshLink* l) {
    if (std::find(links_.begin(), links_.end(), l) == links_.end()) links_.push_back(l);
    linksChanged_ = true;
}
void NavMeshWorld::Unregister(NavMeshLink* l) {
    std::erase(links_, l);
    // A link that was never baked is in no tile, so there is nothing to rebuild.
    if (!l->baked_ || !detour_->builder || !tileCache_) return;
    // Its tile loses the link at once, so no path goes on crossing a link that is gone.
    l->baked_ = false;
    LoadLinks();
    // The baked start is used, not the present one: the link may have moved since, and the tile
    // that holds it is the one it was baked into.
    auto [tx, ty] = TileOf(l->bakedStart_, detour_->builder->tileWorldSize());
    tileCache_->buildNavMeshTilesAt(tx, ty, navMesh_);
}

// Refills the arrays of MeshProcess from the links marked as baked. This alone changes no tile; a
// link appears or vanishes when the tile it starts in is built next.
void NavMeshWorld::LoadLinks() {
    MeshProcess& p = detour_->process;
    p.verts.clear();
    p.radii.clear();
    p.flags.clear();
    p.areas.clear();
    p.dirs.clear();
    p.ids.clear();
    for (NavMeshLink* l : links_) {
        if (!l->baked_) continue;
        const Vector3 a = l->bakedStart_, b = l->bakedEnd_;
        p.verts.insert(p.verts.end(), {a.x, a.y, a.z, b.x, b.y, b.z});
        p.radii.push_back(settings_.agentRadius);
        const unsigned char area = NavTileBuilder::RecastArea(l->bakedArea_);
        p.areas.push_back(area);
        p.flags.push_back(NavTileBuilder::FlagsFor(area));
        p.dirs.push_back(l->bakedBidirectional_ ? DT_OFFMESH_CON_BIDIR : 0);
        p.ids.push_back(static_cast<unsigned int>(l->GetInstanceID()));
    }
    linksChanged_ = false;
}

// ------------------------------------------------------------------ baking

bool NavMeshWorld::Init(const NavMeshBuildSettings& settings) {
    Clear();
    settings_ = settings;
    detour_->builder.emplace(settings);
    const NavTileBuilder& b = *detour_->builder;

    dtTileCacheParams tcp;
    std::memset(&tcp, 0, sizeof(tcp));
    tcp.cs = b.cellSize();
    tcp.ch = b.cellHeight();
    // The side of a tile in voxels. Rounding to the nearest keeps a quotient such as 63.9999 from
    // being cut to 63.
    tcp.width = static_cast<int>(std::lround(b.tileWorldSize() / b.cellSize()));
    tcp.height = tcp.width;
    tcp.walkableHeight = settings.agentHeight;
    tcp.walkableRadius = settings.agentRadius;
    tcp.walkableClimb = settings.agentClimb;
    tcp.maxSimplificationError = 1.3f;
    tcp.maxTiles = kMaxTiles;
    tcp.maxObstacles = kMaxObstacles;
    tileCache_ = dtAllocTileCache();
    if (!tileCache_ || dtStatusFailed(tileCache_->init(&tcp, &detour_->alloc, &detour_->compressor,
                                                       &detour_->process))) {
        Debug::LogError("NavMesh: the tile cache could not be made");
        Clear();
        return false;
    }
    dtNavMeshParams p;
    std::memset(&p, 0, sizeof(p));
    p.tileWidth = b.tileWorldSize();
    p.tileHeight = b.tileWorldSize();
    p.maxTiles = kMaxTiles;
    p.maxPolys = kMaxPolysPerTile;
    // 4096 tiles and 1024 polygons take 22 bits of Detour's 32-bit references, leaving the
    // 10 bits of salt it needs.
    navMesh_ = dtAllocNavMesh();
    query_ = dtAllocNavMeshQuery();
    if (!navMesh_ || dtStatusFailed(navMesh_->init(&p)) || !query_ ||
        dtStatusFailed(query_->init(navMesh_, kQueryNodes))) {
        Debug::LogError("NavMesh: the navigation mesh could not be made");
        Clear();
        return false;
    }
    // Leaves room for as many agents again as there are now, and for at least 64: 40 agents give a
    // capacity of 80.
    RebuildCrowd(std::max<int>(64, static_cast<int>(agents_.size()) * 2));
    return true;
}

// Replaces the crowd with an empty one. All slots become -1 and parked ones are forgotten, so
// after this no earlier index may be used and each agent has to be added again.
void NavMeshWorld::RebuildCrowd(int capacity) {
    if (crowd_) dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    parked_.clear();
    crowdFilterMasks_.clear();
    for (NavMeshAgent* a : agents_) a->slot_ = -1;
    if (!navMesh_) return;
    // The crowd is set up for a largest radius, so an agent wider than the surface's settings has
    // to be counted in.
    float maxRadius = settings_.agentRadius;
    for (NavMeshAgent* a : agents_) maxRadius = std::max(maxRadius, a->radius());
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(capacity, maxRadius, navMesh_)) {
        Debug::LogError("NavMesh: the crowd could not be made");
        if (crowd_) dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    crowdCapacity_ = capacity;
    // Makes filter 0 the one for all areas. CrowdFilter falls back on index 0, so this must be the
    // first filter of every new crowd.
    CrowdFilter(-1);
}

bool NavMeshWorld::GrowCrowd() {
    if (!crowd_) return false;
    RebuildCrowd(crowdCapacity_ * 2);
    return crowd_ != nullptr;
}

// Called before the mesh is used. False means there is no mesh, for example because no surface is
// enabled.
bool NavMeshWorld::EnsureBaked() {
    if (bakePending_) Bake();
    return navMesh_ != nullptr;
}

void NavMeshWorld::Bake() {
    // Cleared first, so a bake that ends early is not repeated by each later call of EnsureBaked
    // but waits for the next request.
    bakePending_ = false;
    std::vector<NavMeshSurface*> live;
    for (NavMeshSurface* s : surfaces_)
        if (s->isActiveAndEnabled()) live.push_back(s);
    if (live.empty()) {
        Clear();
        return;
    }
    const NavMeshBuildSettings& wanted = live.front()->buildSettings();
    for (NavMeshSurface* s : live)
        if (!(s->buildSettings() == wanted))
            Debug::LogWarning(
                "NavMesh: surfaces with other agent settings are baked with the first one's", s);
    // Voxel and tile size are fixed when the cache and the mesh are made, so different settings
    // mean starting from nothing. With the same settings the old tiles stay and only the changed
    // ones are rebuilt below.
    if (!navMesh_ || !(wanted == settings_)) {
        if (!Init(wanted)) return;
    }
    NavInput input;
    for (NavMeshSurface* s : live) s->Collect(input);

    const NavTileBuilder& b = *detour_->builder;
    const float tw = b.tileWorldSize();
    const float border = b.borderWorldSize();
    minY_ = input.count() ? input.bounds.min().y : 0.0f;
    maxY_ = input.count() ? input.bounds.max().y : 0.0f;

    struct Bin {
        std::vector<float> tris;
        std::vector<unsigned char> areas;
    };
    std::map<std::pair<int, int>, Bin> bins;
    const int n = input.count();
    // Each triangle goes to every tile that its bounds, widened by the border, reach, as a tile
    // needs the ground just outside its edge to join its neighbours and keep clear of walls there.
    // With tiles 10 wide and a border of 1, a triangle from x = 9.5 to 12 is widened to 8.5 to 13
    // and lands in tiles 0 and 1.
    for (int t = 0; t < n; ++t) {
        const float* v = &input.triangles[static_cast<std::size_t>(t) * 9];
        const float x0 = std::min({v[0], v[3], v[6]}) - border,
                    x1 = std::max({v[0], v[3], v[6]}) + border;
        const float z0 = std::min({v[2], v[5], v[8]}) - border,
                    z1 = std::max({v[2], v[5], v[8]}) + border;
        const int tx0 = static_cast<int>(std::floor(x0 / tw)),
                  tx1 = static_cast<int>(std::floor(x1 / tw));
        const int tz0 = static_cast<int>(std::floor(z0 / tw)),
                  tz1 = static_cast<int>(std::floor(z1 / tw));
        if (static_cast<long long>(tx1 - tx0 + 1) * (tz1 - tz0 + 1) +
                static_cast<long long>(bins.size()) >
            kMaxTiles) {
            Debug::LogError(
                "NavMesh: the ground spans more tiles than the mesh holds; a larger voxel or tile "
                "size is needed");
            return;
        }
        for (int tx = tx0; tx <= tx1; ++tx)
            for (int tz = tz0; tz <= tz1; ++tz) {
                Bin& bin = bins[{tx, tz}];
                bin.tris.insert(bin.tris.end(), v, v + 9);
                bin.areas.push_back(input.areas[t]);
            }
    }

    // Links go into the tiles as they are now.
    for (NavMeshLink* l : links_) {
        const bool wantedLink = l->isActiveAndEnabled();
        l->baked_ = wantedLink;
        if (!wantedLink) continue;
        l->bakedStart_ = l->transform()->TransformPoint(l->startPoint_);
        l->bakedEnd_ = l->transform()->TransformPoint(l->endPoint_);
        l->bakedBidirectional_ = l->bidirectional_;
        l->bakedArea_ = l->area_;
    }
    // Has to come before the first RebuildTile, which reads the links through MeshProcess.
    LoadLinks();

    bool changed = false;
    std::set<std::pair<int, int>> seen;
    for (const auto& [key, bin] : bins) {
        seen.insert(key);
        std::uint64_t h = 1469598103934665603ull;
        h = Fnv(h, bin.tris.data(), bin.tris.size() * sizeof(float));
        h = Fnv(h, bin.areas.data(), bin.areas.size());
        // The height range is part of each tile's hash because every tile is built with it: a new
        // lowest or highest point anywhere rebuilds them all. The triangles are hashed in the
        // order they were collected, so another order counts as a change too.
        h = Fnv(h, &minY_, sizeof(minY_));
        h = Fnv(h, &maxY_, sizeof(maxY_));
        auto it = tileHashes_.find(key);
        if (it != tileHashes_.end() && it->second == h) continue;
        RebuildTile(key.first, key.second, bin.tris, bin.areas);
        tileHashes_[key] = h;
        changed = true;
    }
    // Tiles from an earlier bake that no triangle reaches any more are taken out; otherwise agents
    // could still walk where the ground is gone.
    for (auto it = tileHashes_.begin(); it != tileHashes_.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        RemoveTile(it->first.first, it->first.second);
        it = tileHashes_.erase(it);
        changed = true;
    }
    // An obstacle remembers the cached tiles it touches, and replaced tiles have new references.
    // All obstacles are therefore taken out here, and the sync that follows puts them into the new
    // tiles.
    if (changed) ReAddObstacles();
    SyncObstaclesAndLinks();
}

// Empties both the cache and the mesh at this place. Rebuilding replaces only the mesh layers that
// the cache still has, so if a tile went from three layers to one, layers 1 and 2 would stay
// walkable without this loop.
void NavMeshWorld::RemoveTile(int tx, int ty) {
    dtCompressedTileRef refs[kMaxLayersPerTile];
    const int n = tileCache_->getTilesAt(tx, ty, refs, kMaxLayersPerTile);
    for (int i = 0; i < n; ++i) tileCache_->removeTile(refs[i], nullptr, nullptr);
    for (int layer = 0; layer < kMaxLayersPerTile; ++layer) {
        const dtTileRef ref = navMesh_->getTileRefAt(tx, ty, layer);
        if (ref) navMesh_->removeTile(ref, nullptr, nullptr);
    }
}

// Replaces the tile whole. When the build fails or gives no layers the place stays empty, as the
// old tile is already gone.
void NavMeshWorld::RebuildTile(int tx, int ty, const std::vector<float>& tris,
                               const std::vector<unsigned char>& areas) {
    RemoveTile(tx, ty);
    std::vector<std::pair<unsigned char*, int>> layers;
    if (!detour_->builder->Build(tx, ty, minY_, maxY_, tris, areas, detour_->compressor, layers)) {
        Debug::LogError("NavMesh: tile (" + std::to_string(tx) + ", " + std::to_string(ty) +
                        ") could not be built");
        return;
    }
    for (auto& [data, size] : layers) {
        dtCompressedTileRef ref = 0;
        // With this flag the cache owns the data once it is added and frees it with the tile; when
        // adding fails the data is still ours to free.
        if (dtStatusFailed(tileCache_->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, &ref))) {
            dtFree(data);
            Debug::LogError("NavMesh: the tile cache is full");
        }
    }
    tileCache_->buildNavMeshTilesAt(tx, ty, navMesh_);
    ++tileBuilds_;
}

// Runs the cache until its queued obstacle requests are done and the touched tiles rebuilt, so
// that the mesh is up to date when this returns instead of some frames later.
void NavMeshWorld::ProcessTileCache() {
    if (!tileCache_) return;
    bool upToDate = false;
    // Each update builds one tile; the bound only guards against a tile cache that never
    // settles.
    for (int i = 0; i < 100000 && !upToDate; ++i) tileCache_->update(0.0f, navMesh_, &upToDate);
}

// Only takes the obstacles out and sets their references to 0; SyncObstaclesAndLinks adds back
// those still wanted, so it has to be called afterwards.
void NavMeshWorld::ReAddObstacles() {
    for (NavMeshObstacle* o : obstacles_) {
        if (!o->ref_) continue;
        if (dtStatusDetail(tileCache_->removeObstacle(o->ref_), DT_BUFFER_TOO_SMALL)) {
            ProcessTileCache();
            tileCache_->removeObstacle(o->ref_);
        }
        o->ref_ = 0;
    }
    ProcessTileCache();
}

// Compares each link and obstacle with what was last put into the mesh and applies the
// differences. As nothing needs to report a change, moving an object or setting a field is enough;
// when nothing differs, no tile is built.
void NavMeshWorld::SyncObstaclesAndLinks() {
    if (!tileCache_ || !detour_->builder) return;
    const float tw = detour_->builder->tileWorldSize();

    // Links: rebuild the tiles where a changed link starts, or started.
    std::set<std::pair<int, int>> tiles;
    for (NavMeshLink* l : links_) {
        const bool wanted = l->isActiveAndEnabled();
        const Vector3 start =
            wanted ? l->transform()->TransformPoint(l->startPoint_) : Vector3::zero();
        const Vector3 end = wanted ? l->transform()->TransformPoint(l->endPoint_) : Vector3::zero();
        const bool same =
            l->baked_ == wanted &&
            (!wanted || (start == l->bakedStart_ && end == l->bakedEnd_ &&
                         l->bidirectional_ == l->bakedBidirectional_ && l->area_ == l->bakedArea_));
        if (same) continue;
        // Both the old and the new start tile are needed: if the start moves from x = 4 to x = 14
        // with tiles 10 wide, tile 0 has to lose the link and tile 1 to gain it. The set builds a
        // tile only once however many links share it.
        if (l->baked_) tiles.insert(TileOf(l->bakedStart_, tw));
        l->baked_ = wanted;
        if (wanted) {
            l->bakedStart_ = start;
            l->bakedEnd_ = end;
            l->bakedBidirectional_ = l->bidirectional_;
            l->bakedArea_ = l->area_;
            tiles.insert(TileOf(start, tw));
        }
        linksChanged_ = true;
    }
    // The arrays are refilled before the tiles are built, or these would get the links as they
    // were.
    if (linksChanged_) LoadLinks();
    for (const auto& [tx, ty] : tiles) tileCache_->buildNavMeshTilesAt(tx, ty, navMesh_);

    // Obstacles: take out the ones that moved or went away, then put in what is wanted.
    bool any = false;
    for (NavMeshObstacle* o : obstacles_) {
        NavMeshObstacle::Placed want;
        const bool wanted = o->Wanted(want);
        // A placed obstacle cannot be moved in the cache, so a changed one is removed here and
        // added again below in the same pass.
        if (o->ref_ && (!wanted || !(want == o->placed_))) {
            if (dtStatusDetail(tileCache_->removeObstacle(o->ref_), DT_BUFFER_TOO_SMALL)) {
                ProcessTileCache();
                tileCache_->removeObstacle(o->ref_);
            }
            o->ref_ = 0;
            any = true;
        }
        if (wanted && !o->ref_) {
            const float c[3] = {want.center.x, want.center.y, want.center.z};
            const float h[3] = {want.halfExtents.x, want.halfExtents.y, want.halfExtents.z};
            dtObstacleRef ref = 0;
            dtStatus st = tileCache_->addBoxObstacle(c, h, want.yaw, &ref);
            if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
                ProcessTileCache();
                st = tileCache_->addBoxObstacle(c, h, want.yaw, &ref);
            }
            if (dtStatusFailed(st)) {
                Debug::LogError("NavMesh: no room for another obstacle", o);
                // The reference stays 0, so the next sync tries again.
                continue;
            }
            o->ref_ = ref;
            o->placed_ = want;
            any = true;
        }
    }
    // One run for all changes together, so a tile touched by several obstacles need not be built
    // once for each.
    if (any) ProcessTileCache();
}

// ------------------------------------------------------------------ frame

void NavMeshWorld::ParkSlot(int index, float seconds) {
    if (!crowd_ || index < 0) return;
    dtCrowdAgent* ag = crowd_->getEditableAgent(index);
    ag->state = DT_CROWDAGENT_STATE_INVALID;
    ag->params.radius = 0.0f;
    crowd_->updateAgentParameters(index, &ag->params);
    parked_.emplace_back(index, seconds);
}

// Frees a slot once its time has dropped below zero, not at zero: parked for 0.5 s with frames of
// 0.25 s it goes 0.25, 0, -0.25 and is removed in the third frame.
void NavMeshWorld::UpdateParked(float dt) {
    for (auto it = parked_.begin(); it != parked_.end();) {
        it->second -= dt;
        if (it->second < 0.0f) {
            crowd_->removeAgent(it->first);
            it = parked_.erase(it);
        } else {
            // Detour sets an agent back to walking when its off-mesh crossing ends, so the state
            // is made invalid again after each crowd update.
            crowd_->getEditableAgent(it->first)->state = DT_CROWDAGENT_STATE_INVALID;
            ++it;
        }
    }
}

// The mesh is brought up to date first, so that the agents and the crowd work on the present
// ground. The crowd then moves between the two passes over the agents, each of which finishes for
// all agents before the next step.
void NavMeshWorld::Update(float dt) {
    EnsureBaked();
    SyncObstaclesAndLinks();
    if (!crowd_) return;
    // Parked slots are still taken, so they count as well: with a capacity of 64, 60 agents and 5
    // parked slots need 65, and the crowd grows to 128. This happens before BeforeCrowd because it
    // resets every slot.
    int wanted = static_cast<int>(agents_.size() + parked_.size());
    if (wanted > crowdCapacity_) RebuildCrowd(std::max(crowdCapacity_ * 2, wanted));
    for (NavMeshAgent* a : agents_) a->BeforeCrowd(dt);
    crowd_->update(dt, nullptr);
    UpdateParked(dt);
    for (NavMeshAgent* a : agents_) a->AfterCrowd(dt);
}

// ------------------------------------------------------------------ filters and costs

const dtQueryFilter& NavMeshWorld::Filter(int areaMask) {
    dtQueryFilter& f = detour_->filter;
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    f.setExcludeFlags(0);
    for (int a = 0; a < 32; ++a) f.setAreaCost(NavTileBuilder::RecastArea(a), areaCosts_[a]);
    return f;
}

// Gives the index of the crowd filter for a mask, making it on first use; agents with the same
// mask share one. Indices belong to the present crowd, as RebuildCrowd forgets them all.
int NavMeshWorld::CrowdFilter(int areaMask) {
    if (!crowd_) return 0;
    for (std::size_t i = 0; i < crowdFilterMasks_.size(); ++i)
        if (crowdFilterMasks_[i] == areaMask) return static_cast<int>(i);
    if (crowdFilterMasks_.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        Debug::LogWarning(
            "NavMesh: more than 16 area masks among the agents; the rest walk all areas");
        return 0;
    }
    const int index = static_cast<int>(crowdFilterMasks_.size());
    crowdFilterMasks_.push_back(areaMask);
    dtQueryFilter* f = crowd_->getEditableFilter(index);
    f->setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    f->setExcludeFlags(0);
    for (int a = 0; a < 32; ++a) f->setAreaCost(NavTileBuilder::RecastArea(a), areaCosts_[a]);
    return index;
}

void NavMeshWorld::SetAreaCost(int area, float cost) {
    if (area < 0 || area > 31) throw std::out_of_range("An area is between 0 and 31");
    // Costs stay at 1 or more because the path search estimates the rest of the way by straight
    // distance; cheaper ground would make that estimate too high and the paths found no longer the
    // cheapest.
    areaCosts_[area] = std::max(cost, 1.0f);
    if (!crowd_) return;
    // The crowd's filters hold their own copies of the costs, so each one in use is updated too.
    for (std::size_t i = 0; i < crowdFilterMasks_.size(); ++i)
        crowd_->getEditableFilter(static_cast<int>(i))
            ->setAreaCost(NavTileBuilder::RecastArea(area), areaCosts_[area]);
}

float NavMeshWorld::GetAreaCost(int area) const {
    if (area < 0 || area > 31) throw std::out_of_range("An area is between 0 and 31");
    return areaCosts_[area];
}

// How far around a point to look for the surface, as half sizes of a box: radius 0.5 and height 2
// give (1, 2, 1). The lower limits keep the box from shrinking to nothing for tiny agents.
Vector3 NavMeshWorld::agentSearchExtents() const {
    const float r = std::max(settings_.agentRadius, 0.1f);
    return Vector3(r * 2.0f, std::max(settings_.agentHeight, 0.5f), r * 2.0f);
}

// Finds the link whose far end lies nearest to the point and gives its ends in the direction of
// crossing. For a two-way link from z = 0 to z = 3 and a point at z = 0.2, the start is nearer
// (0.04 against 7.84 squared), so the ends come back swapped, from 3 to 0. There is no distance
// limit, and start and end are left untouched when no link is baked.
NavMeshLink* NavMeshWorld::LinkEndingAt(const Vector3& point, Vector3& start, Vector3& end) const {
    NavMeshLink* best = nullptr;
    float bestDistance = 1e30f;
    for (NavMeshLink* l : links_) {
        if (!l->baked_) continue;
        float d = (l->bakedEnd_ - point).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = l;
            start = l->bakedStart_;
            end = l->bakedEnd_;
        }
        if (l->bakedBidirectional_) {
            d = (l->bakedStart_ - point).sqrMagnitude();
            if (d < bestDistance) {
                bestDistance = d;
                best = l;
                start = l->bakedEnd_;
                end = l->bakedStart_;
            }
        }
    }
    return best;
}

namespace {
// The initialiser does the work: it hooks the world into the engine's services, so that it is
// reset and stepped with the frame time without anyone calling it. The value itself is not read.
[[maybe_unused]] const bool g_registered =
    EngineServices::Register(10, EngineServices::Hooks{
                                     [] { NavMeshWorld::Instance().Reset(); },
                                     nullptr,
                                     [] { NavMeshWorld::Instance().Update(Time::deltaTime()); },
                                     nullptr,
                                 });
}  // namespace

}  // namespace platform
