/*
 * Shatters an object into separate fragment objects that fly apart under physics while the
 * original is hidden. Explode measures the object's local box, has MeshFracture cut it into cells,
 * turns each cell into a flat-shaded mesh and builds a new object round it. The fragments of one
 * call share a group that carries the completion callback. Broken objects are remembered in
 * exploded_, and the explosion counter shifts the seed so that successive calls cut differently.
 */
#include "platform/physics/FractureController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/FractureFragment.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/MeshFracture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace platform {
namespace {

// The object's solid colliders as one box in its own space; a unit box without any.
Bounds LocalBounds(GameObject* target) {
    // A single box collider is exact in its own space.
    auto boxes = target->GetComponents<BoxCollider>();
    if (boxes.size() == 1 && !boxes[0]->isTrigger())
        return Bounds(boxes[0]->center(), boxes[0]->size());
    bool any = false;
    Bounds out;
    Transform* t = target->transform();
    for (Collider* c : target->GetComponentsInChildren<Collider>(true)) {
        if (c->isTrigger()) continue;
        // The collider's world box, brought into the target's space corner by corner.
        const Bounds world = c->bounds();
        const Vector3 e = world.extents();
        // The bits of i pick the signs: i = 5, binary 101, gives +x, -y, +z. The result can be
        // loose, since a world box is wider than a turned shape: a unit cube mesh turned 45
        // degrees about y comes out 2 wide in x and z.
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner =
                world.center() +
                Vector3((i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z);
            const Vector3 local = t->InverseTransformPoint(corner);
            // The first corner starts the box, so the default one's position cannot stretch it.
            if (!any) out = Bounds(local, Vector3::zero());
            out.Encapsulate(local);
            any = true;
        }
    }
    return any ? out : Bounds(Vector3::zero(), Vector3::one());
}

// A cell as a drawable mesh: flat faces (three vertices of its own per triangle, with the
// face's normal) and UVs projected along each face's main axis.
Mesh* CellMesh(const CollisionMesh& cell, std::string name) {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (int t = 0; t < cell.triangleCount(); ++t) {
        const Vector3 n = cell.TriangleNormal(t);
        const Vector3 a(std::abs(n.x), std::abs(n.y), std::abs(n.z));
        for (int k = 0; k < 3; ++k) {
            const Vector3& p = cell.vertices[cell.triangles[t * 3 + k]];
            triangles.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(p);
            normals.push_back(n);
            // Ties go to x, then y; a normal of (0, -1, 0) takes (x, z). Explode has already
            // centred the vertices, so UVs are measured from the fragment's centre, before
            // scaling.
            uv.push_back(a.x >= a.y && a.x >= a.z ? Vector2(p.z, p.y)
                         : a.y >= a.z             ? Vector2(p.x, p.z)
                                                  : Vector2(p.x, p.y));
        }
    }
    Mesh* mesh = Mesh::Create(std::move(name));
    mesh->vertices(std::move(vertices));
    mesh->normals(std::move(normals));
    mesh->uv(std::move(uv));
    mesh->triangles(std::move(triangles));
    return mesh;
}

// What the original is drawn with: its first mesh renderer's material, or the default one.
Material* SourceMaterial(GameObject* target) {
    for (MeshRenderer* r : target->GetComponentsInChildren<MeshRenderer>(true))
        if (r->sharedMaterial()) return r->sharedMaterial();
    return Material::Default();
}

}  // namespace

FractureController* FractureController::Instance() {
    World* world = World::CurrentOrNull();
    // Nothing may be created during teardown, so callers have to cope with null.
    if (!world || world->tearingDown()) return nullptr;
    if (auto* found = world->FindObjectOfType<FractureController>()) return found;
    return GameObject::Create("FractureController")->AddComponent<FractureController>();
}

void FractureController::HideRenderers(GameObject* target) {
    if (!target) return;
    for (Renderer* r : target->GetComponentsInChildren<Renderer>(true)) r->enabled(false);
}

int FractureController::Explode(GameObject* target) {
    return Explode(target, nullptr);
}

// Each return of 0 comes before the callback is stored, so onComplete is then not called.
// Otherwise it waits for the last fragment to be destroyed, well after this method returns.
int FractureController::Explode(GameObject* target, const Delegate<void()>& onComplete) {
    if (!target || !Ref<GameObject>(target)) return 0;
    // A second explosion would break the hidden original again into a second set of pieces.
    std::erase_if(exploded_, [](const Ref<GameObject>& go) { return !go; });
    for (const Ref<GameObject>& go : exploded_)
        if (go.get() == target) return 0;
    Transform* t = target->transform();
    const Bounds local = LocalBounds(target);
    std::vector<FracturePiece> pieces =
        MeshFracture::VoronoiSplit(local, fragmentCount_, seed_ + explosions_++);
    // A box too flat to give any cell is not recorded as broken, so a later call may try it again.
    if (pieces.empty()) return 0;
    exploded_.push_back(Ref<GameObject>(target));

    Rigidbody* body = target->GetComponent<Rigidbody>();
    const float mass = body ? body->mass() : defaultMass_;
    float volume = 0;
    // VoronoiSplit keeps only pieces above 1e-9 in volume, so dividing by this sum is defined.
    for (const FracturePiece& p : pieces) volume += p.volume;
    const Vector3 centre = t->TransformPoint(local.center());
    const Vector3 scale = t->lossyScale();
    const float size = Vector3::Scale(local.size(), scale).magnitude();
    // The size is the box's diagonal in world units: a unit cube at scale 2 measures about 3.46,
    // giving a default radius of about 6.93.
    const float radius = explosionRadius_ > 0 ? explosionRadius_ : 2.0f * size;
    const Vector3 inherited = body ? body->velocity() : Vector3::zero();
    Material* material = SourceMaterial(target);

    auto group = std::make_shared<FractureFragment::Group>();
    group->left = static_cast<int>(pieces.size());
    group->onComplete = onComplete;
    int index = 0;
    for (FracturePiece& piece : pieces) {
        // Each fragment's origin is its centre of volume, so its body turns about it.
        for (Vector3& v : piece.mesh.vertices) v -= piece.centroid;
        const std::string name = target->name() + " Fragment " + std::to_string(index++);
        Mesh* mesh = CellMesh(piece.mesh, name);
        GameObject* go = GameObject::Create(name);
        go->layer(target->layer());
        // Puts back the offset just taken from the vertices, so the pieces together fill the
        // original box. No parent is set, so localScale must carry the whole world scale.
        go->transform()->SetPositionAndRotation(t->TransformPoint(piece.centroid), t->rotation());
        go->transform()->localScale(scale);
        // The filter needs its mesh before the collider is added, because the collider has none of
        // its own.
        go->AddComponent<MeshFilter>()->sharedMesh(mesh);
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->sharedMaterial(material);
        renderer->material();                            // its own copy, to fade on its own
        go->AddComponent<MeshCollider>()->convex(true);  // the filter's mesh
        auto* rb = go->AddComponent<Rigidbody>();
        // With a mass of 10, a cell holding a quarter of the volume gets 2.5. Both volumes are
        // unscaled, which leaves the ratio unchanged.
        rb->mass(mass * piece.volume / volume);
        // Set before the push, which adds to it; the reverse order would overwrite the push.
        rb->velocity(inherited);
        rb->AddExplosionForce(explosionForce_, centre, radius, upwardsModifier_,
                              ForceMode::Impulse);
        // Must follow localScale, which Setup reads as the fragment's full size.
        go->AddComponent<FractureFragment>()->Setup(mesh, fragmentLifetime_, fadeDuration_, group);
    }

    // The original disappears: nothing of it collides or falls any more.
    for (Collider* c : target->GetComponentsInChildren<Collider>(true)) c->enabled(false);
    if (body) body->isKinematic(true);
    HideRenderers(target);
    return static_cast<int>(pieces.size());
}

void FractureController::Describe(TypeBuilder<FractureController>& type) {
    type.Base<Behaviour>()
        .Field("fragmentCount", &FractureController::fragmentCount_)
        .Field("explosionForce", &FractureController::explosionForce_)
        .Field("explosionRadius", &FractureController::explosionRadius_)
        .Field("upwardsModifier", &FractureController::upwardsModifier_)
        .Field("fragmentLifetime", &FractureController::fragmentLifetime_)
        .Field("fadeDuration", &FractureController::fadeDuration_)
        .Field("defaultMass", &FractureController::defaultMass_)
        .Field("seed", &FractureController::seed_);
}

VEMLAK_REGISTER_TYPE(FractureController, "FractureController", "FractureController") {
    FractureController::Describe(type);
}

}  // namespace platform
