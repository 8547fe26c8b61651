#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {

class NavMeshLink;

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

// A path from CalculatePath or an agent: its corners from start to end, and whether it
// reaches the target.
class NavMeshPath {
public:
    const std::vector<Vector3>& corners() const { return corners_; }
    NavMeshPathStatus status() const { return status_; }
    void ClearCorners() {
        corners_.clear();
        status_ = NavMeshPathStatus::PathInvalid;
    }

private:
    friend class NavMesh;
    friend class NavMeshAgent;
    std::vector<Vector3> corners_;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

// A point found on the surface: where, how far from the query, and its area as a mask.
struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0.0f;
    int mask = 0;
    bool hit = false;
};

enum class OffMeshLinkType { LinkTypeManual = 0, LinkTypeDropDown = 1, LinkTypeJumpAcross = 2 };

// The link an agent stands on, in the direction it crosses it.
struct OffMeshLinkData {
    bool valid = false;
    bool activated = false;
    Vector3 startPos;
    Vector3 endPos;
    OffMeshLinkType linkType = OffMeshLinkType::LinkTypeManual;
    Ref<NavMeshLink> link;

    NavMeshLink* offMeshLink() const { return link.get(); }
};

// How a surface is baked: the agent it is for, the voxel size and the tile size.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;  // degrees
    float voxelSize = 0.0f;    // 0: a third of the agent radius
    int tileSize = 64;         // voxels along a tile's side

    float cellSize() const { return voxelSize > 0.0f ? voxelSize : agentRadius / 3.0f; }
    friend bool operator==(const NavMeshBuildSettings&, const NavMeshBuildSettings&) = default;
};

}  // namespace platform
