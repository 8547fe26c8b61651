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

namespace platform {
namespace {

// The nearest modifier that covers the object: its own, or a parent's that applies to
// children.
const NavMeshModifier* ModifierFor(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        const auto* m = t->gameObject()->GetComponent<NavMeshModifier>();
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

void NavMeshSurface::BuildNavMesh() {
    NavMeshWorld& world = NavMeshWorld::Instance();
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("NavMeshSurface: BuildNavMesh on a surface that is not enabled", this);
        return;
    }
    world.RequestBake();
    world.EnsureBaked();
}

void NavMeshSurface::Collect(NavInput& input) const {
    const float walkableCos = std::cos(agentSlope_ * std::numbers::pi_v<float> / 180.0f);
    for (const Collider* c : PhysicsWorld::Instance().colliders()) {
        if (!c->isLive() || c->isTrigger()) continue;
        const GameObject* go = c->gameObject();
        if (!((static_cast<unsigned>(layerMask_) >> go->layer()) & 1u)) continue;
        if (collectObjects_ == CollectObjects::Children && !c->transform()->IsChildOf(transform()))
            continue;
        // What physics moves is no ground.
        const Rigidbody* rb = c->attachedRigidbody();
        if (rb && !rb->isKinematic()) continue;
        if (ignoreNavMeshAgent_ && c->GetComponentInParent<NavMeshAgent>()) continue;
        if (ignoreNavMeshObstacle_ && c->GetComponentInParent<NavMeshObstacle>()) continue;
        int area = defaultArea_;
        if (const NavMeshModifier* m = ModifierFor(go)) {
            if (m->ignoreFromBuild()) continue;
            if (m->overrideArea()) area = m->area();
        }
        if (area < 0 || area > 31) {
            Debug::LogWarning("NavMeshSurface: area " + std::to_string(area) + " is not in 0..31",
                              c);
            continue;
        }
        // Area 1 is "Not Walkable": it blocks like any solid but carries no polygons.
        const unsigned char walkable = area == 1 ? 0 : NavTileBuilder::RecastArea(area);
        const Pose pose = c->WorldPose();
        const CollisionMesh tris = c->Shape().Triangles();
        for (int t = 0; t < tris.triangleCount(); ++t) {
            const Vector3 a = pose.ToWorld(tris.vertices[tris.triangles[t * 3]]);
            const Vector3 b = pose.ToWorld(tris.vertices[tris.triangles[t * 3 + 1]]);
            const Vector3 d = pose.ToWorld(tris.vertices[tris.triangles[t * 3 + 2]]);
            const Vector3 n = Vector3::Cross(b - a, d - a);
            const float len = n.magnitude();
            if (len < 1e-12f) continue;
            input.Add(a, b, d, n.y / len >= walkableCos ? walkable : 0);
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
