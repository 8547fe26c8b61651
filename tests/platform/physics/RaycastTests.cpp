/*
 * Checks rays, sphere casts and overlap queries against colliders at known places, most of them in
 * a row along +z. A table sends the same ray with different masks, trigger settings and lengths,
 * and compares both the nearest hit and the full list. The other tests change a layer, transform,
 * mesh or object between queries. Moved transforms and edited meshes reach physics with a step,
 * and transforms also with SyncTransforms, so where those calls stand decides what a query sees.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/PrimitiveMeshes.h"

using namespace platform;

namespace {

// Along +z from the origin: Shell (around the origin), Near (layer 8, face at 1.5), Zone
// (a trigger sphere, surface at 3) and Wall (face at 4.5).
class RaycastTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        MakeBox("Shell", Vector3::zero(), Vector3::one());
        // Layer 8 sets this box apart from the others on layer 0, so a mask can drop it or pick it
        // alone.
        near_ = MakeBox("Near", Vector3(0, 0, 2), Vector3::one(), false, 8);
        MakeSphere("Zone", Vector3(0, 0, 3.5f), 0.5f, true);
        MakeBox("Wall", Vector3(0, 0, 5), Vector3(4, 4, 1));
    }
    // Joins the names in the order of the hits, so one string comparison checks both which
    // colliders were hit and their order.
    static std::string Names(const std::vector<RaycastHit>& hits) {
        std::string out;
        for (const auto& h : hits)
            out += (out.empty() ? "" : ",") + h.collider()->gameObject()->name();
        return out;
    }
    GameObject* near_ = nullptr;
};

struct RayCase {
    const char* name;
    int mask;
    QueryTriggerInteraction triggers;
    float maxDistance;
    const char* nearest;  // "" for no hit
    // The ray starts at the origin along +z, so this is also the z of the hit point.
    float distance;
    // What RaycastAll should find, nearest first, as Names joins it.
    const char* all;
};

// googletest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class RayTableTest : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayTableTest, FromInsideTheShell) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool found = Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, c.maxDistance,
                                        c.mask, c.triggers);
    // An empty name stands for a miss; the hit is read only when something was found.
    EXPECT_EQ(found, c.nearest[0] != '\0');
    if (found) {
        EXPECT_EQ(hit.collider()->gameObject()->name(), c.nearest);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        // Box faces and the sphere are both met head on, so the normal points straight back along
        // the ray.
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
    // The same arguments go to both queries, so each case also checks that they filter alike.
    EXPECT_EQ(Names(Physics::RaycastAll(Vector3::zero(), Vector3::forward(), c.maxDistance, c.mask,
                                        c.triggers)),
              c.all);
}

constexpr auto kGlobal = QueryTriggerInteraction::UseGlobal;
constexpr auto kIgnore = QueryTriggerInteraction::Ignore;
constexpr auto kCollide = QueryTriggerInteraction::Collide;
constexpr float kFar = Physics::kInfinity;
// Has every bit set but bit 8, which drops Near and keeps the colliders on layer 0.
constexpr int kNot8 = ~(1 << 8);

// The lengths are chosen around the faces: 2.0 reaches Near at 1.5 but not Zone at 3, and 1.0 ends
// short of Near. That last ray still leaves Shell at 0.5, so it also shows that a box is not hit
// from inside. The lambda's names become part of the test names, so they must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayTableTest,
    ::testing::Values(
        RayCase{"defaults", Physics::DefaultRaycastLayers, kGlobal, kFar, "Near", 1.5f,
                "Near,Zone,Wall"},
        RayCase{"triggersLeftOut", Physics::DefaultRaycastLayers, kIgnore, kFar, "Near", 1.5f,
                "Near,Wall"},
        RayCase{"maskSkipsNear", kNot8, kCollide, kFar, "Zone", 3.0f, "Zone,Wall"},
        RayCase{"maskAndNoTriggers", kNot8, kIgnore, kFar, "Wall", 4.5f, "Wall"},
        RayCase{"onlyLayer8", 1 << 8, kGlobal, kFar, "Near", 1.5f, "Near"},
        RayCase{"shortRay", Physics::DefaultRaycastLayers, kGlobal, 2.0f, "Near", 1.5f, "Near"},
        RayCase{"tooShort", Physics::DefaultRaycastLayers, kGlobal, 1.0f, "", 0.0f, ""},
        RayCase{"nothingMasked", 0, kCollide, kFar, "", 0.0f, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, IgnoreRaycastLayerIsLeftOutByDefault) {
    // No step is run after the change: the next ray must already go by the new layer.
    near_->layer(LayerMask::kIgnoreRaycastLayer);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Zone");
    ASSERT_TRUE(
        Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, kFar, Physics::AllLayers));
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Near");
}

TEST_F(RaycastTest, GlobalTriggerSwitchDecidesForUseGlobal) {
    // Decides only for queries that ask for UseGlobal, the default here; the second call passes
    // kCollide and finds the trigger all the same.
    Physics::queriesHitTriggers(false);
    EXPECT_EQ(Names(Physics::RaycastAll(Vector3::zero(), Vector3::forward())), "Near,Wall");
    EXPECT_EQ(Names(Physics::RaycastAll(Vector3::zero(), Vector3::forward(), kFar,
                                        Physics::DefaultRaycastLayers, kCollide)),
              "Near,Zone,Wall");
}

TEST_F(RaycastTest, HitLeadsToTheObjectAndReadsNoneOnceDestroyed) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider()->GetComponent<BoxCollider>(), near_->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.transform(), near_->transform());
    // The hit record outlives its object on purpose: read again, it must give null and not a stale
    // pointer.
    Object::DestroyImmediate(near_);
    EXPECT_EQ(hit.collider(), nullptr);
    EXPECT_EQ(hit.transform(), nullptr);
}

TEST_F(RaycastTest, MovedTransformIsSeenAfterTheNextStepOrASync) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    // Moves the box off the ray, yet the next query still finds it at its old place, because
    // nothing has passed the move on to physics.
    near_->transform()->position(Vector3(10, 0, 2));
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider()->gameObject(), near_);
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Zone");
    near_->transform()->position(Vector3(0, 0, 2));
    // A step passes the move back on just as the explicit sync did.
    Frames(1);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider()->gameObject(), near_);
}

TEST_F(PhysicsTest, TriangleMeshIsHitFromItsFrontOnly) {
    Mesh* quad = Mesh::Create("Quad");
    quad->vertices({Vector3(-1, 0, -1), Vector3(-1, 0, 1), Vector3(1, 0, 1), Vector3(1, 0, -1)});
    quad->triangles({0, 1, 2, 0, 2, 3});  // clockwise seen from above: it faces up
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<MeshCollider>()->sharedMesh(quad);

    RaycastHit hit;
    // Aims off the diagonal x = z that the two triangles share, so the ray falls clearly inside
    // one of them.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.2f, 2, 0.3f), Vector3::down(), hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_GE(hit.triangleIndex, 0);
    // From below the ray meets the back of the same triangles and passes through.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.2f, -2, 0.3f), Vector3::up()));

    // A closed triangle mesh seen from inside shows only back faces: the drawn cube of a
    // mesh filter, scaled by its object.
    GameObject* room = CreatePrimitive(PrimitiveType::Cube);
    room->transform()->position(Vector3(10, 0, 0));
    room->transform()->localScale(Vector3(4, 4, 4));
    // No mesh is assigned: the collider takes the one on the object's filter. At scale 4 the cube
    // spans x from 8 to 12.
    room->AddComponent<MeshCollider>();
    EXPECT_FALSE(Physics::Raycast(Vector3(10, 0, 0), Vector3::right()));
    // From outside the front face is met at x = 12, so the misses from within are a matter of side
    // and not of a missing shape.
    ASSERT_TRUE(Physics::Raycast(Vector3(20, 0, 0), Vector3::left(), hit));
    EXPECT_NEAR(hit.point.x, 12.0f, 1e-3f);
}

TEST_F(PhysicsTest, MeshColliderFollowsItsFiltersMeshAndItsEdits) {
    GameObject* go = CreatePrimitive(PrimitiveType::Cube);
    auto* collider = go->AddComponent<MeshCollider>();
    auto* filter = go->GetComponent<MeshFilter>();
    // With no mesh of its own set, the collider reports the filter's.
    EXPECT_EQ(collider->sharedMesh(), filter->sharedMesh());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);

    // Another mesh on the filter, and edits of it, reach physics at the next step.
    filter->sharedMesh(PrimitiveMeshes::Get(PrimitiveType::Sphere));
    Frames(1);
    // This point is about 0.64 from the axis: inside the cube's corner, but outside a sphere of
    // radius 0.5.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.45f, 5, 0.45f), Vector3::down()))
        << "the sphere leaves the cube's corner empty";
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down(), hit));
    // Looser than for the cube, since the sphere is made of flat triangles that only come near the
    // true surface.
    EXPECT_NEAR(hit.point.y, 0.5f, 0.02f);
    Mesh* own = filter->mesh();
    std::vector<Vector3> raised = own->vertices();
    for (Vector3& v : raised) v.y += 2;
    // The collider is not told of the edit; it has to notice by the next step. The top moves from
    // 0.5 to 2.5.
    own->vertices(raised);
    Frames(1);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 2.5f, 0.02f);
    // Vertices cut short of the triangles' indices: no shape, rather than reads past the end.
    own->vertices({Vector3::zero()});
    Frames(1);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down()));
    // The bounds must let go of the old shape too, not just the ray.
    EXPECT_FALSE(collider->bounds().Contains(Vector3(0, 2.5f, 0)));
}

TEST_F(RaycastTest, SphereCastSkipsWhatItStartsIn) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3::zero(), 0.25f, Vector3::forward(), hit, kFar,
                                    Physics::DefaultRaycastLayers, kIgnore));
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Near");
    // The distance is how far the sphere's centre travels: the face at 1.5 less the radius 0.25.
    // The hit point lies on the face itself.
    EXPECT_NEAR(hit.distance, 1.25f, 0.02f);
    EXPECT_NEAR(hit.point.z, 1.5f, 0.02f);
}

TEST_F(RaycastTest, OverlapsFindTouchingColliders) {
    auto names = [](const std::vector<Collider*>& cs) {
        std::string out;
        for (Collider* c : cs) out += (out.empty() ? "" : ",") + c->gameObject()->name();
        return out;
    };
    // A radius of 1.6 just passes Near's face at 1.5 and stays well short of Zone at 3.
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3::zero(), 1.6f)), "Shell,Near");
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0, 0, 3.5f), 0.1f)), "Zone");
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0, 0, 3.5f), 0.1f, Physics::AllLayers, kIgnore)),
              "");
    // The second argument is half the size: 0.6 each way from z = 4 covers 3.4 to 4.6 and reaches
    // Wall at 4.5. Taken as a full size it would end at 4.3 and miss it.
    EXPECT_EQ(names(Physics::OverlapBox(Vector3(0, 0, 4), Vector3(0.1f, 0.1f, 0.6f))), "Zone,Wall");
    EXPECT_EQ(names(Physics::OverlapBox(Vector3(0, 0, 2), Vector3::one(), Quaternion::identity(),
                                        1 << 8)),
              "Near");
}

}  // namespace
