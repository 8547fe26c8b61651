/*
 * Checks the exact geometry of generated flat grids: vertex order, winding, normals, colours and
 * texture coordinates, plus the sizes that must be refused. Create passes the fixture's
 * resolution_ as an output argument, so a test can see both the returned mesh and the quad counts.
 * Vertices run row by row from the top left, and the index and coordinate expectations all rest on
 * that order. A last test covers the mesh combiner's null result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "app/FlatMeshCreator.h"
#include "app/MeshCombiner.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "support/EngineFixture.h"

using namespace platform;
using ZarvikEngine::FlatMeshCreator;
using Params = FlatMeshCreator::MeshParameters;

namespace {

class FlatMeshCreatorTest : public EngineTest {
protected:
    Mesh* Create(const Params& p) { return FlatMeshCreator::CreateMesh(p, resolution_); }
    // Starts at a value no grid can have, so a refused request can be shown to leave the output
    // untouched.
    Vector2Int resolution_{-1, -1};
};

TEST_F(FlatMeshCreatorTest, ATwoByOneGridStartsAtTheTopLeftAndFacesBack) {
    Params p;
    p._meshSize = Vector2(2, 1);
    Mesh* mesh = Create(p);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(resolution_, Vector2Int(2, 1));
    // Two by one quads need (2 + 1) * (1 + 1) = 6 vertices, centred on the origin. Vertex k of row
    // j has index j * 3 + k.
    EXPECT_EQ(mesh->vertices(), (std::vector<Vector3>{{-1, 0.5f, 0},
                                                      {0, 0.5f, 0},
                                                      {1, 0.5f, 0},
                                                      {-1, -0.5f, 0},
                                                      {0, -0.5f, 0},
                                                      {1, -0.5f, 0}}));
    // Each quad gives two triangles: top left, top right, bottom left, then top right, bottom
    // right, bottom left. For 0, 1, 3 the edges (1, 0, 0) and (0, -1, 0) have the cross product
    // (0, 0, -1), which agrees with the normals below.
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 3, 1, 4, 3, 1, 2, 4, 2, 5, 4}));
    EXPECT_EQ(mesh->normals(), std::vector<Vector3>(6, Vector3(0, 0, -1)));
    EXPECT_EQ(mesh->colors(), std::vector<Color>(6, Color::white()));
    EXPECT_EQ(mesh->uv(), (std::vector<Vector2>{{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0}}));
}

TEST_F(FlatMeshCreatorTest, WholeQuadsReachPastTheSizeAndTexturesRepeatByTheirSize) {
    Params p;
    // A width of 2.5 with quads 1 wide is rounded up to 3 quads, giving 4 * 2 = 8 vertices. The
    // left edge stays at half the requested width, so the surplus lies wholly on the right.
    p._meshSize = Vector2(2.5f, 1);
    Mesh* mesh = Create(p);
    EXPECT_EQ(resolution_, Vector2Int(3, 1));
    // Three whole quads from the left edge at -1.25: the right edge lies at 1.75, past half
    // the size.
    EXPECT_EQ(mesh->vertices()[3], Vector3(1.75f, 0.5f, 0));
    EXPECT_EQ(mesh->vertexCount(), 8);

    Params textured;
    textured._textureSize = Vector2(0.5f, 0.5f);
    Mesh* repeated = Create(textured);
    // The coordinates are distance divided by texture size: 1 / 0.5 = 2 repeats each way.
    EXPECT_EQ(repeated->uv(), (std::vector<Vector2>{{0, 2}, {2, 2}, {0, 0}, {2, 0}}));
}

TEST_F(FlatMeshCreatorTest, OtherAxesFollowTheSameFormula) {
    Params p;
    p._meshSize = Vector2(2, 2);
    p._xAxis = Vector3(0, 0, 1);
    // The axes are deliberately 45 degrees apart rather than perpendicular, so the formula cannot
    // lean on a right angle.
    p._yAxis = Vector3(1, 0, 1).normalized();
    Mesh* mesh = Create(p);
    ASSERT_EQ(mesh->vertexCount(), 9);
    const Vector3 topLeft = -1.0f * p._xAxis + 1.0f * p._yAxis;
    for (int j = 0; j <= 2; ++j)
        for (int k = 0; k <= 2; ++k)
            EXPECT_EQ(mesh->vertices()[j * 3 + k],
                      topLeft + static_cast<float>(k) * p._xAxis - static_cast<float>(j) * p._yAxis)
                << j << "," << k;
    // The normal is the plain cross product, not rescaled: here it is (0, -0.707, 0), shorter than
    // a unit vector.
    EXPECT_EQ(mesh->normals()[0], Vector3::Cross(p._yAxis, p._xAxis));
}

TEST_F(FlatMeshCreatorTest, SizesThatMakeNoGridGiveNoneAndAnError) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Vector2 mesh, quad, texture;
    } cases[] = {
        {"quad 0", {1, 1}, {0, 1}, {1, 1}},
        {"quad below 0", {1, 1}, {1, -1}, {1, 1}},
        {"quad not a number", {1, 1}, {nan, 1}, {1, 1}},
        {"texture 0", {1, 1}, {1, 1}, {1, 0}},
        {"texture infinite", {1, 1}, {1, 1}, {inf, 1}},
        {"mesh below 0", {-3, 1}, {1, 1}, {1, 1}},
        {"mesh infinite", {inf, 1}, {1, 1}, {1, 1}},
        {"more vertices than indices reach", {1e6f, 1e6f}, {1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the count of one below belongs to this request alone.
        log_.Clear();
        Params p;
        p._meshSize = c.mesh;
        p._quadSize = c.quad;
        p._textureSize = c.texture;
        resolution_ = Vector2Int(-1, -1);
        EXPECT_EQ(Create(p), nullptr) << c.what;
        EXPECT_EQ(log_.Messages(LogType::Error).size(), 1u) << c.what;
        EXPECT_EQ(resolution_, Vector2Int(-1, -1)) << c.what;
    }
}

TEST_F(FlatMeshCreatorTest, TheCombinerDoesNothingOutsideTheEditor) {
    auto* combiner = GameObject::Create("Combined")->AddComponent<MeshCombiner>();
    EXPECT_EQ(combiner->CombineMeshObjects(), nullptr);
}

}  // namespace
