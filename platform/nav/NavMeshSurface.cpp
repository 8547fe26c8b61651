/*
 * Turns scene geometry into the triangles a bake works on. Enabling or disabling a surface
 * registers it with NavMeshWorld, and the world's bake calls Collect on each live surface. Collect
 * walks the colliders and then the drawn meshes, asks AreaFor whether a part belongs and with
 * which area, and adds its world-space triangles with an area code, 0 for those nobody can walk
 * on. The settings stored here are only read at a bake, so changing one leaves the present mesh as
 * it is.
 */
#include "platform/nav/NavMeshSurface.h"

#include <cmath>
#include <numbers>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/nav/NavTileBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace platform {
namespace {

// The nearest modifier that covers the object: its own, or a parent's that applies to
// children.
const NavMeshModifier* ModifierFor(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        const auto* m = t->gameObject()->GetComponent<NavMeshModifier>();
        // A modifier that is switched off, or a parent's that does not apply to children, does not
        // end the search: one further up may still cover the object.
        if (m && m->isActiveAndEnabled() && (t == go->transform() || m->applyToChildren()))
            return m;
    }
    return nullptr;
}

}  // namespace

void NavMeshSurface::defaultArea(int value) {
    defaultArea_ = value;
}

NavMeshBuildSettings NavMeshSurface::buildSettings() const {
    NavMeshBuildSettings s;
    s.agentRadius = agentRadius_;
    s.agentHeight = agentHeight_;
    s.agentClimb = agentClimb_;
    s.agentSlope = agentSlope_;
    s.voxelSize = voxelSize_;
    s.tileSize = tileSize_;
    return s;
}

void NavMeshSurface::buildSettings(const NavMeshBuildSettings& s) {
    agentRadius_ = s.agentRadius;
    agentHeight_ = s.agentHeight;
    agentClimb_ = s.agentClimb;
    agentSlope_ = s.agentSlope;
    voxelSize_ = s.voxelSize;
    tileSize_ = s.tileSize;
}

void NavMeshSurface::OnEnable() {
    NavMeshWorld::Instance().Register(this);
}

void NavMeshSurface::OnDisable() {
    NavMeshWorld::Instance().Unregister(this);
}

// Asks for a bake and runs it before returning, so queries made straight afterwards see the new
// ground. It covers every enabled surface, not just this one; a surface that is not enabled takes
// no part in a bake, hence the warning.
void NavMeshSurface::BuildNavMesh() {
    NavMeshWorld& world = NavMeshWorld::Instance();
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("NavMeshSurface: BuildNavMesh on a surface that is not enabled", this);
        return;
    }
    world.RequestBake();
    world.EnsureBaked();
}

// Each test can only rule the part out. The area is settled last, a modifier's override winning
// over the surface's default, and it means something only when the result is true.
bool NavMeshSurface::AreaFor(const Component* part, int& area) const {
    const GameObject* go = part->gameObject();
    // The mask is shifted as unsigned so that -1, every layer, brings in zeros from the left. A
    // mask of 8 takes layer 3 alone: 8 >> 3 is 1.
    if (!((static_cast<unsigned>(layerMask_) >> go->layer()) & 1u)) return false;
    if (collectObjects_ == CollectObjects::Children && !part->transform()->IsChildOf(transform()))
        return false;
    // What physics moves is no ground.
    const Rigidbody* rb = part->GetComponentInParent<Rigidbody>();
    if (rb && !rb->isKinematic()) return false;
    if (ignoreNavMeshAgent_ && part->GetComponentInParent<NavMeshAgent>()) return false;
    if (ignoreNavMeshObstacle_ && part->GetComponentInParent<NavMeshObstacle>()) return false;
    area = defaultArea_;
    if (const NavMeshModifier* m = ModifierFor(go)) {
        if (m->ignoreFromBuild()) return false;
        if (m->overrideArea()) area = m->area();
    }
    if (area < 0 || area > 31) {
        Debug::LogWarning("NavMeshSurface: area " + std::to_string(area) + " is not in 0..31",
                          part);
        return false;
    }
    return true;
}

void NavMeshSurface::Collect(NavInput& input) const {
    // The slope test compares cosines. At 45 degrees the limit is about 0.707: a flat floor has a
    // normal y of 1 and passes, a 60 degree ramp has 0.5 and does not. Ceilings have a negative y,
    // so they fail too, which makes the winding of the triangles matter.
    const float walkableCos = std::cos(agentSlope_ * std::numbers::pi_v<float> / 180.0f);
    auto add = [&](const Vector3& a, const Vector3& b, const Vector3& d, int area) {
        // Area 1 is "Not Walkable": it blocks like any solid but carries no polygons.
        const unsigned char walkable = area == 1 ? 0 : NavTileBuilder::RecastArea(area);
        const Vector3 n = Vector3::Cross(b - a, d - a);
        const float len = n.magnitude();
        // A triangle without area has no normal, and the division below would be by zero.
        if (len < 1e-12f) return;
        // Too steep triangles are still added, with area 0, because walls must block the ground
        // beside them.
        input.Add(a, b, d, n.y / len >= walkableCos ? walkable : 0);
    };
    for (const Collider* c : PhysicsWorld::Instance().colliders()) {
        int area = 0;
        if (!c->isLive() || c->isTrigger() || !AreaFor(c, area)) continue;
        const Pose pose = c->WorldPose();
        const CollisionMesh tris = c->Shape().Triangles();
        for (int t = 0; t < tris.triangleCount(); ++t)
            add(pose.ToWorld(tris.vertices[tris.triangles[t * 3]]),
                pose.ToWorld(tris.vertices[tris.triangles[t * 3 + 1]]),
                pose.ToWorld(tris.vertices[tris.triangles[t * 3 + 2]]), area);
    }
    // Drawn meshes that a modifier marks, unless a collider of their object already gave
    // its shape.
    for (const Renderer* r : Renderer::enabledRenderers()) {
        if (r->kind() != Renderer::Kind::Mesh) continue;
        const Mesh* mesh = static_cast<const MeshRenderer*>(r)->drawnMesh();
        const GameObject* go = r->gameObject();
        // Only marked meshes get this far; AreaFor then looks the modifier up again for its ignore
        // flag and area.
        if (!mesh || !ModifierFor(go)) continue;
        bool hasSolid = false;
        for (const Collider* c : go->GetComponents<Collider>())
            hasSolid = hasSolid || (c->isLive() && !c->isTrigger());
        int area = 0;
        if (hasSolid || !AreaFor(r, area)) continue;
        const Matrix4x4 m = r->transform()->localToWorldMatrix();
        // A mirroring scale turns the winding round.
        const Vector3 s = r->transform()->lossyScale();
        // An odd number of negative scales mirrors the mesh: (-1, 1, 1) does, (-1, 1, -1) does
        // not. Without the swap below a mirrored floor would have its normal pointing down and
        // count as unwalkable.
        const bool mirrored = s.x * s.y * s.z < 0;
        const auto& v = mesh->vertices();
        const auto& t = mesh->triangles();
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            const Vector3 a = m.MultiplyPoint3x4(v[t[i]]);
            const Vector3 b = m.MultiplyPoint3x4(v[t[i + 1]]);
            const Vector3 d = m.MultiplyPoint3x4(v[t[i + 2]]);
            if (mirrored)
                add(a, d, b, area);
            else
                add(a, b, d, area);
        }
    }
}

void NavMeshSurface::Describe(TypeBuilder<NavMeshSurface>& type) {
    type.Base<Behaviour>()
        .Field("defaultArea", &NavMeshSurface::defaultArea_)
        .Field("layerMask", &NavMeshSurface::layerMask_)
        .Field("collectObjects", &NavMeshSurface::collectObjects_)
        .Field("ignoreNavMeshAgent", &NavMeshSurface::ignoreNavMeshAgent_)
        .Field("ignoreNavMeshObstacle", &NavMeshSurface::ignoreNavMeshObstacle_);
    type.Field("agentRadius", &NavMeshSurface::agentRadius_)
        .Field("agentHeight", &NavMeshSurface::agentHeight_)
        .Field("agentClimb", &NavMeshSurface::agentClimb_)
        .Field("agentSlope", &NavMeshSurface::agentSlope_)
        .Field("voxelSize", &NavMeshSurface::voxelSize_)
        .Field("tileSize", &NavMeshSurface::tileSize_);
}

VEMLAK_REGISTER_TYPE(NavMeshSurface, "NavMeshSurface", "NavMeshSurface") {
    NavMeshSurface::Describe(type);
}

}  // namespace platform
