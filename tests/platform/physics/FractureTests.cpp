/*
 * Checks that a box splits into convex pieces that fill it, and follows an exploded object through
 * its whole life. Explode hides the original and creates fragments that carry its mass and look,
 * fly apart, fade and vanish, and then runs the callback. The physics tests step frames to reach
 * each stage, so their frame counts depend on the fragments' lifetime of three seconds.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/FractureController.h"
#include "platform/physics/FractureFragment.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/MeshFracture.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"

using namespace platform;

namespace {

TEST(MeshFractureTest, VoronoiPiecesFillTheBoxAndStayInside) {
    // Centre and size, so the volume is 2 * 1 * 4 = 8, which the pieces must add up to.
    const Bounds box(Vector3(1, 2, 3), Vector3(2, 1, 4));
    const auto pieces = MeshFracture::VoronoiSplit(box, 10, 42);
    ASSERT_EQ(pieces.size(), 10u);
    float volume = 0;
    for (const FracturePiece& p : pieces) {
        volume += p.volume;
        Bounds grown = box;
        // Cut vertices may lie on the box's faces, so rounding gets a small margin; the centroids
        // below need none.
        grown.Expand(1e-3f);
        for (const Vector3& v : p.mesh.vertices) EXPECT_TRUE(grown.Contains(v));
        EXPECT_TRUE(box.Contains(p.centroid));
        // Convex and wound outwards: the centre lies behind every face.
        for (int t = 0; t < p.mesh.triangleCount(); ++t) {
            const Vector3 n = p.mesh.TriangleNormal(t);
            // A triangle without area has no normal to test.
            if (n.sqrMagnitude() == 0) continue;
            // The vector runs from a corner of the face to the centre; against an outward normal
            // its dot product is negative.
            EXPECT_LT(Vector3::Dot(n, p.centroid - p.mesh.vertices[p.mesh.triangles[t * 3]]),
                      1e-4f);
        }
    }
    EXPECT_NEAR(volume, 8.0f, 1e-3f);
    // The same seed, the same pieces.
    const auto again = MeshFracture::VoronoiSplit(box, 10, 42);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        EXPECT_EQ(again[i].centroid, pieces[i].centroid);
}

TEST_F(PhysicsTest, ExplodedBoxBreaksIntoFragmentsThatShareItsMassAndGo) {
    MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    GameObject* crate = MakeBox("Crate", Vector3(0, 0.5f, 0), Vector3::one());
    // The fragments' masses must add up to this 4 again.
    AddBody(crate, false)->mass(4.0f);
    crate->AddComponent<MeshFilter>()->sharedMesh(PrimitiveMeshes::Get(PrimitiveType::Cube));
    Material* wood = Material::OfColor(Color(0.8f, 0.5f, 0.2f, 1));
    auto* crateRenderer = crate->AddComponent<MeshRenderer>();
    crateRenderer->sharedMaterial(wood);
    Frames(5);
    FractureController* fracture = FractureController::Instance();
    ASSERT_NE(fracture, nullptr);
    EXPECT_EQ(FractureController::Instance(), fracture);
    // Counts the calls, to show that the callback comes once for the whole object and not once per
    // fragment.
    int completed = 0;
    const int made = fracture->Explode(crate, Delegate<void()>([&] { ++completed; }));
    EXPECT_EQ(made, 8);
    auto fragments = world().FindObjectsOfType<FractureFragment>();
    ASSERT_EQ(fragments.size(), 8u);
    float mass = 0;
    // These references do not keep the meshes alive; they read as none once the meshes are
    // destroyed, which the last check relies on.
    std::vector<Ref<Mesh>> meshes;
    // A set, so eight entries mean that no two fragments share a material.
    std::set<Material*> materials;
    for (FractureFragment* f : fragments) {
        mass += f->GetComponent<Rigidbody>()->mass();
        ASSERT_NE(f->mesh(), nullptr);
        meshes.emplace_back(f->mesh());
        // Drawn as its own mesh, with its own copy of the crate's material, and collided
        // with as that mesh's hull.
        EXPECT_EQ(f->GetComponent<MeshFilter>()->sharedMesh(), f->mesh());
        EXPECT_EQ(f->GetComponent<MeshCollider>()->sharedMesh(), f->mesh());
        EXPECT_EQ(f->mesh()->normals().size(), f->mesh()->vertices().size());
        auto* renderer = f->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_TRUE(renderer->hasInstancedMaterial());
        EXPECT_EQ(renderer->sharedMaterial()->color(), wood->color());
        materials.insert(renderer->sharedMaterial());
    }
    EXPECT_EQ(materials.size(), 8u);
    EXPECT_EQ(materials.count(wood), 0u);
    EXPECT_NEAR(mass, 4.0f, 1e-4f);
    // The crate itself stays in the scene; only its collider and renderer are switched off.
    EXPECT_FALSE(crate->GetComponent<Collider>()->enabled());
    EXPECT_FALSE(crateRenderer->enabled()) << "the original is hidden";

    // They fly apart.
    auto spread = [&] {
        float total = 0;
        for (FractureFragment* f : world().FindObjectsOfType<FractureFragment>())
            total += (f->transform()->position() - Vector3(0, 0.5f, 0)).magnitude();
        return total;
    };
    const float before = spread();
    Frames(10);
    EXPECT_GT(spread(), before + 1.0f);
    EXPECT_EQ(completed, 0);
    // Until the fade begins the fragments keep the opaque shader.
    for (FractureFragment* f : world().FindObjectsOfType<FractureFragment>())
        EXPECT_EQ(f->GetComponent<MeshRenderer>()->sharedMaterial()->shader()->name(), "Lit");

    // Fading in the last second of three, through each fragment's material, then gone.
    Frames(110);
    fragments = world().FindObjectsOfType<FractureFragment>();
    ASSERT_EQ(fragments.size(), 8u);
    EXPECT_LT(fragments[0]->alpha(), 1.0f);
    for (FractureFragment* f : fragments) {
        const Material* m = f->GetComponent<MeshRenderer>()->sharedMaterial();
        EXPECT_EQ(m->shader()->name(), "Transparent/Lit");
        EXPECT_GE(m->renderQueue(), 3000);
        EXPECT_FLOAT_EQ(m->color().a, f->alpha());
    }
    // The fade writes to the fragments' copies, so the crate's shared material keeps its full
    // alpha.
    EXPECT_EQ(wood->color().a, 1.0f);
    // 155 frames in all, 3.1 seconds, just past the end of the fade.
    Frames(35);
    EXPECT_TRUE(world().FindObjectsOfType<FractureFragment>().empty());
    EXPECT_EQ(completed, 1);
    for (const Ref<Mesh>& m : meshes) EXPECT_FALSE(m) << "fragment meshes go with them";
}

TEST_F(PhysicsTest, AnObjectBreaksOnceAndAGoneOneNotAtAll) {
    GameObject* crate = MakeBox("Crate", Vector3(0, 0.5f, 0), Vector3::one());
    FractureController* fracture = FractureController::Instance();
    // The crate has no rigidbody here and still breaks into 8.
    EXPECT_EQ(fracture->Explode(crate), 8);
    // The crate still exists after breaking, so a second call has to be refused; it returns 0 and
    // adds no fragments.
    EXPECT_EQ(fracture->Explode(crate), 0);
    EXPECT_EQ(world().FindObjectsOfType<FractureFragment>().size(), 8u);

    // Gone objects come in through references that read as none.
    Ref<GameObject> gone(MakeBox("Gone", Vector3(5, 0.5f, 0), Vector3::one()));
    // The object is gone as soon as this returns. Going through the reference gives null
    // afterwards, where a plain pointer would dangle.
    Object::DestroyImmediate(gone.get());
    EXPECT_EQ(fracture->Explode(gone.get()), 0);
    EXPECT_EQ(fracture->Explode(nullptr), 0);
    EXPECT_EQ(world().FindObjectsOfType<FractureFragment>().size(), 8u);
}

}  // namespace
