// The navigation surface, its links and the agents' paths as debug lines.

#include <DetourNavMesh.h>

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshLink.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/PhysicsDebugLines.h"

namespace platform {
namespace {

Vector3 At(const float* v) {
    return Vector3(v[0], v[1], v[2]);
}

void DrawNavigation(const PhysicsDebugLines::Switches& on, std::vector<DebugLine>& out) {
    NavMeshWorld& world = NavMeshWorld::Instance();
    const dtNavMesh* mesh = world.navMesh();
    // The links share this switch, so they too are drawn only when there is a mesh.
    if (on.navMesh && mesh) {
        const float lift = 0.02f;  // just above the ground
        for (int t = 0; t < mesh->getMaxTiles(); ++t) {
            const dtMeshTile* tile = mesh->getTile(t);
            // Tile slots form a fixed pool, and an unused slot has no header.
            if (!tile || !tile->header) continue;
            for (int p = 0; p < tile->header->polyCount; ++p) {
                const dtPoly& poly = tile->polys[p];
                // An off-mesh connection is a two-point polygon standing for a link, not ground;
                // baked links get their own lines below.
                if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
                for (int v = 0; v < poly.vertCount; ++v) {
                    Vector3 a = At(&tile->verts[poly.verts[v] * 3]);
                    // The modulo closes the outline: in a triangle, v = 2 joins vertex 2 to (2 +
                    // 1) % 3 = 0.
                    Vector3 b = At(&tile->verts[poly.verts[(v + 1) % poly.vertCount] * 3]);
                    a.y += lift;
                    b.y += lift;
                    out.push_back({a, b, PhysicsDebugLines::kNavMesh});
                }
            }
        }
        for (const NavMeshLink* l : world.links())
            if (l->baked())
                out.push_back({l->bakedStart(), l->bakedEnd(), PhysicsDebugLines::kLink});
    }
    if (on.paths) {
        for (const NavMeshAgent* a : world.agents()) {
            // path() builds a new path on each call, so one copy serves the whole loop.
            const NavMeshPath path = a->path();
            // size() is unsigned, so size() - 1 would wrap round on an empty path; i + 1 does not.
            for (std::size_t i = 0; i + 1 < path.corners().size(); ++i)
                out.push_back({path.corners()[i], path.corners()[i + 1], PhysicsDebugLines::kPath});
        }
    }
}

// Registration happens during static initialisation, without a call from elsewhere.
[[maybe_unused]] const bool g_registered = [] {
    PhysicsDebugLines::AddDrawer(DrawNavigation);
    return true;
}();

}  // namespace
}  // namespace platform
