#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/nav/NavMeshTypes.h"

namespace platform {

struct NavInput;

// Walkable ground for the agents, baked from the static colliders in its scope (every
// object, or its own children) on the layers of its mask, and from the drawn meshes that a
// NavMeshModifier marks (on their object or a parent) where no collider of their object
// gives the shape. Enabling it bakes it before the
// next navigation query; BuildNavMesh and UpdateNavMesh bake again after the ground
// changed, rebuilding only the tiles whose triangles differ. Every enabled surface goes
// into one mesh, each with its default area; the first one's settings apply.
class NavMeshSurface : public Behaviour {
public:
    enum class CollectObjects { All = 0, Children = 2 };

    int defaultArea() const { return defaultArea_; }
    void defaultArea(int value);
    int layerMask() const { return layerMask_; }
    void layerMask(int value) { layerMask_ = value; }
    CollectObjects collectObjects() const { return collectObjects_; }
    void collectObjects(CollectObjects value) { collectObjects_ = value; }
    NavMeshBuildSettings buildSettings() const;
    void buildSettings(const NavMeshBuildSettings& value);

    void BuildNavMesh();
    void UpdateNavMesh() { BuildNavMesh(); }

    // This surface's triangles with their areas.
    void Collect(NavInput& input) const;

    static void Describe(TypeBuilder<NavMeshSurface>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Whether a collider or renderer in the surface's scope is baked, and with which area.
    bool AreaFor(const Component* part, int& area) const;

    int defaultArea_ = 0;
    int layerMask_ = -1;
    CollectObjects collectObjects_ = CollectObjects::All;
    bool ignoreNavMeshAgent_ = true;
    bool ignoreNavMeshObstacle_ = true;
    float agentRadius_ = 0.5f;
    float agentHeight_ = 2.0f;
    float agentClimb_ = 0.4f;
    float agentSlope_ = 45.0f;
    float voxelSize_ = 0.0f;
    int tileSize_ = 64;
};

}  // namespace platform
