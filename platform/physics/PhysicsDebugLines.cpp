#include "platform/physics/PhysicsDebugLines.h"

#include <map>
#include <tuple>
#include <utility>

#include "platform/core/EngineServices.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ParticleRope.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ImmediateDraw.h"

namespace platform {
namespace {

std::vector<DebugLine>& List() {
    static std::vector<DebugLine> lines;
    return lines;
}

std::vector<PhysicsDebugLines::Drawer>& Drawers() {
    static std::vector<PhysicsDebugLines::Drawer> drawers;
    return drawers;
}

void DrawColliders(const PhysicsDebugLines::Switches& on, std::vector<DebugLine>& out) {
    if (!on.colliders) return;
    for (const Collider* c : PhysicsWorld::Instance().colliders()) {
        if (!c->isLive()) continue;
        const Pose pose = c->WorldPose();
        const CollisionMesh mesh = c->Shape().Triangles();
        const Color color =
            c->isTrigger() ? PhysicsDebugLines::kTrigger : PhysicsDebugLines::kCollider;
        // Corners by position, so meshes that split their corners per face (drawn meshes
        // do, for their normals) give each edge once.
        std::map<std::tuple<float, float, float>, int> corners;
        std::vector<int> corner(mesh.vertices.size());
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const Vector3& v = mesh.vertices[i];
            corner[i] = corners.try_emplace({v.x, v.y, v.z}, static_cast<int>(i)).first->second;
        }
        // Each edge once; an edge between two triangles of one flat face is left out, so
        // a box shows its twelve edges.
        std::map<std::pair<int, int>, std::vector<Vector3>> edges;
        for (int t = 0; t < mesh.triangleCount(); ++t) {
            const Vector3 n = mesh.TriangleNormal(t);
            for (int e = 0; e < 3; ++e) {
                int a = corner[mesh.triangles[t * 3 + e]];
                int b = corner[mesh.triangles[t * 3 + (e + 1) % 3]];
                if (a > b) std::swap(a, b);
                edges[{a, b}].push_back(n);
            }
        }
        for (const auto& [edge, normals] : edges) {
            if (normals.size() == 2 && Vector3::Dot(normals[0], normals[1]) > 0.9999f) continue;
            out.push_back({pose.ToWorld(mesh.vertices[edge.first]),
                           pose.ToWorld(mesh.vertices[edge.second]), color});
        }
    }
}

void DrawRopes(const PhysicsDebugLines::Switches& on, std::vector<DebugLine>& out) {
    World* world = World::CurrentOrNull();
    if (!on.ropes || !world) return;
    for (const ParticleRope* rope : world->FindObjectsOfType<ParticleRope>()) {
        const auto& p = rope->positions();
        for (std::size_t i = 0; i + 1 < p.size(); ++i)
            out.push_back({p[i], p[i + 1], PhysicsDebugLines::kRope});
    }
}

}  // namespace

const Color PhysicsDebugLines::kCollider = Color(0.2f, 0.9f, 0.3f);
const Color PhysicsDebugLines::kTrigger = Color(0.9f, 0.8f, 0.2f);
const Color PhysicsDebugLines::kNavMesh = Color(0.2f, 0.7f, 0.9f);
const Color PhysicsDebugLines::kLink = Color(0.9f, 0.3f, 0.9f);
const Color PhysicsDebugLines::kPath = Color(1.0f, 0.6f, 0.1f);
const Color PhysicsDebugLines::kRope = Color(0.8f, 0.5f, 0.3f);

PhysicsDebugLines::Switches& PhysicsDebugLines::switches() {
    static Switches s;
    return s;
}

const std::vector<DebugLine>& PhysicsDebugLines::lines() {
    return List();
}

void PhysicsDebugLines::AddDrawer(Drawer drawer) {
    Drawers().push_back(std::move(drawer));
}

void PhysicsDebugLines::Collect() {
    List().clear();
    if (!switches().any()) return;
    for (const Drawer& d : Drawers()) d(switches(), List());
}

namespace {
[[maybe_unused]] const bool g_drawers = [] {
    PhysicsDebugLines::AddDrawer(DrawColliders);
    PhysicsDebugLines::AddDrawer(DrawRopes);
    return true;
}();
// Last before drawing, after the rope strips and everything that moved in LateUpdate. The
// lines go to the frame's immediate shapes, over the scene (not depth tested) so what they
// outline stays visible inside solid meshes.
[[maybe_unused]] const bool g_registered = EngineServices::Register(
    30, EngineServices::Hooks{
            [] {
                PhysicsDebugLines::switches() = PhysicsDebugLines::Switches();
                List().clear();
            },
            nullptr,
            nullptr,
            [] {
                PhysicsDebugLines::Collect();
                for (const DebugLine& l : List()) ImmediateDraw::Line(l.from, l.to, l.color, false);
            },
        });
}  // namespace

}  // namespace platform
