/*
 * Asks the built surface for paths and nearest points and checks how its contents change the
 * answers. Walls, islands, obstacles, added ground and marked meshes each alter what is walkable.
 * Obstacle changes are followed by one frame, while new or re-marked geometry needs UpdateNavMesh,
 * before the next query is made.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/nav/NavFixture.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/render/PrimitiveMeshes.h"

using namespace platform;

namespace {

TEST_F(NavTest, PathAroundAWallIsComplete) {
    Wall("Wall", -10, 6, 0);
    AddSurface();
    NavMeshPath path;
    ASSERT_TRUE(
        NavMesh::CalculatePath(Vector3(0, 0, -5), Vector3(0, 0, 5), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // At least a start, a bend and an end. The shortest way round x = 6 is 2 * sqrt(36 + 25),
    // about 15.6, against 10 straight through the wall.
    ASSERT_GE(path.corners().size(), 3u);
    EXPECT_NEAR((path.corners().front() - Vector3(0, 0, -5)).magnitude(), 0.0f, 0.2f);
    EXPECT_NEAR((path.corners().back() - Vector3(0, 0, 5)).magnitude(), 0.0f, 0.2f);
    // Round the wall's end at x = 6, kept off it by the agent radius.
    EXPECT_GT(Length(path), 2.0f * std::sqrt(36.0f + 25.0f) - 0.5f);
    for (const Vector3& c : path.corners()) EXPECT_LT(std::abs(c.y), 0.3f);
}

TEST_F(NavTest, UnreachableIslandGivesAPartialPath) {
    // Spans x 28 to 32, while the ground ends at 10, so nothing joins them.
    MakeBox("Island", Vector3(30, -0.5f, 0), Vector3(4, 1, 4));
    AddSurface();
    NavMeshPath path;
    ASSERT_TRUE(
        NavMesh::CalculatePath(Vector3(0, 0, 0), Vector3(30, 0, 0), NavMesh::AllAreas, path));
    // CalculatePath returns true for a partial path as well; only the status tells whether the
    // target was reached.
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners().back().x, 10.0f);
    // A target nowhere near the surface gives no path at all.
    EXPECT_FALSE(
        NavMesh::CalculatePath(Vector3(0, 0, 0), Vector3(0, 40, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    // The same path object held the partial result before, so a failed call also clears the old
    // corners.
    EXPECT_TRUE(path.corners().empty());
}

struct SampleCase {
    const char* name;
    Vector3 from;
    float maxDistance;
    // One bit for each area: 1 << 3 accepts area 3 alone, and -1, with all bits set, accepts every
    // area.
    int mask;
    bool found;
    // Compared only when found is true.
    Vector3 at;
};

// GoogleTest calls this to show the parameter, so a failure names its case.
void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << c.name;
}

class SampleTest : public NavTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SampleTest, NearestPointWithinDistance) {
    // The whole surface gets area 3, so a mask of 1 << 0 finds nothing even directly on it.
    AddSurface()->defaultArea(3);
    const SampleCase& c = GetParam();
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.from, hit, c.maxDistance, c.mask), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) return;
    EXPECT_NEAR((hit.position - c.at).magnitude(), 0.0f, 0.25f);
    EXPECT_NEAR(hit.distance, (hit.position - c.from).magnitude(), 1e-4f);
    // The hit reports the area it found as a mask, not the mask that was asked for.
    EXPECT_EQ(hit.mask, 1 << 3);
}

// The ground ends at 10, less the agent radius.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleTest,
    ::testing::Values(
        SampleCase{"onTheSurface", Vector3(2, 0, 3), 0.5f, -1, true, Vector3(2, 0, 3)},
        SampleCase{"aboveWithin", Vector3(2, 3, 3), 3.5f, -1, true, Vector3(2, 0, 3)},
        SampleCase{"aboveBeyond", Vector3(2, 3, 3), 2.5f, -1, false, Vector3()},
        SampleCase{"offTheEdgeWithin", Vector3(13, 0, 0), 4.0f, -1, true, Vector3(9.5f, 0, 0)},
        SampleCase{"offTheEdgeBeyond", Vector3(13, 0, 0), 3.0f, -1, false, Vector3()},
        SampleCase{"areaOfTheMask", Vector3(2, 0, 3), 1.0f, 1 << 3, true, Vector3(2, 0, 3)},
        SampleCase{"areaNotInTheMask", Vector3(2, 0, 3), 1.0f, 1 << 0, false, Vector3()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavTest, GateObstacleClosesAndOpensThePath) {
    Wall("WallWest", -10, -1.5f, 0);
    Wall("WallEast", 1.5f, 10, 0);
    AddSurface();
    GameObject* gateObject = GameObject::Create("Gate");
    auto* gate = gateObject->AddComponent<NavMeshObstacle>();
    gate->carving(true);
    // The opening between the walls runs from -1.5 to 1.5. A gate 3.5 wide reaches 1.75 each way
    // and overlaps both walls by 0.25.
    gate->size(Vector3(3.5f, 2, 1.5f));
    gateObject->transform()->position(Vector3(0, 1, 0));
    // Builds a fresh path on each call and reads its status, since the return value does not tell
    // partial from complete.
    auto path = [] {
        NavMeshPath p;
        NavMesh::CalculatePath(Vector3(0, 0, -5), Vector3(0, 0, 5), NavMesh::AllAreas, p);
        return p.status();
    };
    // Carving is updated as frames run, so each change to the gate is followed by one before the
    // path is asked for.
    Frames(1);
    EXPECT_EQ(path(), NavMeshPathStatus::PathPartial);
    gate->enabled(false);
    Frames(1);
    EXPECT_EQ(path(), NavMeshPathStatus::PathComplete);
    // Enabled again it closes the gap; shrunk, it leaves room to pass.
    gate->enabled(true);
    Frames(1);
    EXPECT_EQ(path(), NavMeshPathStatus::PathPartial);
    gate->size(Vector3(0.5f, 2, 0.5f));
    Frames(1);
    EXPECT_EQ(path(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavTest, TurnedObstacleCarvesAlongItsOwnAxes) {
    AddSurface();
    GameObject* bar = GameObject::Create("Bar");
    auto* obstacle = bar->AddComponent<NavMeshObstacle>();
    obstacle->carving(true);
    obstacle->size(Vector3(8, 2, 0.5f));
    bar->transform()->position(Vector3(0, 1, 0));
    // Turned 30 degrees about y, its x axis runs towards (cos 30, 0, -sin 30).
    bar->transform()->eulerAngles(Vector3(0, 30, 0));
    Frames(1);
    NavMeshHit hit;
    // 0.5236 is 30 degrees in radians. The point is (2.6, 0, -1.5), 3 along a bar that reaches 4
    // from its centre.
    const Vector3 onBar = Vector3(std::cos(0.5236f), 0, -std::sin(0.5236f)) * 3.0f;
    const Vector3 mirrored(onBar.x, 0, -onBar.z);
    EXPECT_FALSE(NavMesh::SamplePosition(onBar, hit, 0.1f, NavMesh::AllAreas));
    // A bar turned the wrong way would cover this point and leave the other free, so the pair
    // checks the direction of the turn.
    EXPECT_TRUE(NavMesh::SamplePosition(mirrored, hit, 0.1f, NavMesh::AllAreas));
}

TEST_F(NavTest, GroundAddedAtRunTimeBecomesWalkableRebuildingOnlyItsTiles) {
    // Spans x 12 to 20, leaving a gap of 2 from the ground's edge at 10.
    MakeBox("Island", Vector3(16, -0.5f, 0), Vector3(8, 1, 4));
    AddSurface();
    NavMeshPath path;
    ASSERT_TRUE(
        NavMesh::CalculatePath(Vector3(0, 0, 0), Vector3(16, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    NavMeshWorld& world = NavMeshWorld::Instance();
    // Both counts are taken before the bridge is added, so the difference later covers the update
    // alone.
    const auto tiles = world.bakedTileCount();
    const auto builds = world.tileBuilds();

    // A bridge far in +x touches only the tiles on that side.
    MakeBox("Bridge", Vector3(11, -0.5f, 0), Vector3(4, 1, 3));
    // The bridge, from x = 9 to 13, overlaps both sides by 1. The path is asked for without a
    // frame in between, so the update must be done on return.
    surface_->UpdateNavMesh();
    ASSERT_TRUE(
        NavMesh::CalculatePath(Vector3(0, 0, 0), Vector3(16, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    EXPECT_GT(world.tileBuilds(), builds);
    // Rebuilding everything would add at least as many builds as there were tiles.
    EXPECT_LT(world.tileBuilds() - builds, tiles);
}

TEST_F(NavTest, DrawnMeshesAreBakedWhenAModifierMarksThem) {
    // A drawn slab with no collider, far from the ground.
    GameObject* slab = CreatePrimitive(PrimitiveType::Cube);
    slab->transform()->position(Vector3(30, -0.5f, 0));
    slab->transform()->localScale(Vector3(4, 1, 4));
    AddSurface();
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(30, 0, 0), hit, 1.0f, NavMesh::AllAreas));

    auto* mark = slab->AddComponent<NavMeshModifier>();
    // The override goes with the area below; the slab is then found under area 3.
    mark->overrideArea(true);
    mark->area(3);
    surface_->UpdateNavMesh();
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(30, 0, 0), hit, 1.0f, 1 << 3));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
    EXPECT_EQ(hit.mask, 1 << 3);

    // Excludes the slab although its area override is still set.
    mark->ignoreFromBuild(true);
    surface_->UpdateNavMesh();
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(30, 0, 0), hit, 1.0f, NavMesh::AllAreas));
}

}  // namespace
