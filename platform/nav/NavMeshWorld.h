#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/nav/NavMeshTypes.h"

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtTileCache;

namespace platform {

class NavMeshAgent;
class NavMeshLink;
class NavMeshObstacle;
class NavMeshSurface;

// The running engine's navigation: one tiled Detour mesh baked from every enabled surface,
// a tile cache that carves the obstacles into it, a query object and the crowd that moves
// the agents. A bake is requested by surfaces and runs before the next query or update;
// a later bake rebuilds only the tiles whose triangles changed. Each frame, after Update,
// obstacles and links are brought up to date and the crowd steps.
class NavMeshWorld {
public:
    static NavMeshWorld& Instance();
    ~NavMeshWorld();

    void Reset();

    void Register(NavMeshSurface* s);
    void Unregister(NavMeshSurface* s);
    void Register(NavMeshAgent* a);
    void Unregister(NavMeshAgent* a);
    void Register(NavMeshObstacle* o);
    void Unregister(NavMeshObstacle* o);
    void Register(NavMeshLink* l);
    void Unregister(NavMeshLink* l);

    // A bake runs before the next query or update.
    void RequestBake() { bakePending_ = true; }
    // Bakes now what was requested. Returns whether a surface exists.
    bool EnsureBaked();
    // Bakes now: the tiles whose triangles changed (all of them after a settings change).
    void Bake();
    // Obstacles and links as they are now.
    void SyncObstaclesAndLinks();
    void Update(float dt);

    bool hasNavMesh() const { return navMesh_ != nullptr; }
    dtNavMesh* navMesh() { return navMesh_; }
    dtNavMeshQuery* query() { return query_; }
    dtCrowd* crowd() { return crowd_; }
    // A query filter for an area mask (costs included), kept until the next call.
    const dtQueryFilter& Filter(int areaMask);
    // The crowd's filter slot for an area mask.
    int CrowdFilter(int areaMask);
    const NavMeshBuildSettings& settings() const { return settings_; }
    // Half extents of the box searched for a nearby polygon around agents.
    Vector3 agentSearchExtents() const;

    void SetAreaCost(int area, float cost);
    float GetAreaCost(int area) const;

    const std::vector<NavMeshAgent*>& agents() const { return agents_; }
    const std::vector<NavMeshLink*>& links() const { return links_; }
    // The link whose baked end lies nearest to a point, with the end it came from.
    NavMeshLink* LinkEndingAt(const Vector3& point, Vector3& start, Vector3& end) const;

    // Makes the crowd twice as large; its members join the new one when next asked.
    bool GrowCrowd();
    // Crowd slots whose off-mesh animation may still run are parked until it ends.
    void ParkSlot(int index, float seconds);

    int bakedTileCount() const { return static_cast<int>(tileHashes_.size()); }
    std::int64_t tileBuilds() const { return tileBuilds_; }

private:
    NavMeshWorld();
    struct Detour;

    bool Init(const NavMeshBuildSettings& settings);
    void Clear();
    void RebuildTile(int tx, int ty, const std::vector<float>& tris,
                     const std::vector<unsigned char>& areas);
    void RemoveTile(int tx, int ty);
    void ProcessTileCache();
    void LoadLinks();
    void ReAddObstacles();
    void RebuildCrowd(int capacity);
    void UpdateParked(float dt);

    std::unique_ptr<Detour> detour_;
    dtNavMesh* navMesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtTileCache* tileCache_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    int crowdCapacity_ = 0;
    NavMeshBuildSettings settings_;
    float minY_ = 0.0f, maxY_ = 0.0f;

    std::vector<NavMeshSurface*> surfaces_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::vector<NavMeshLink*> links_;
    std::map<std::pair<int, int>, std::uint64_t> tileHashes_;
    std::int64_t tileBuilds_ = 0;
    bool bakePending_ = false;
    bool linksChanged_ = false;
    float areaCosts_[32];
    std::vector<int> crowdFilterMasks_;
    std::vector<std::pair<int, float>> parked_;
};

}  // namespace platform
